#!/usr/bin/env bash
# The game as a newcomer gets it, in WORK (emptied first):
#  1. a copy of the source, configured with GoogleTest and Google Benchmark unfindable, is built
#     by its ./play.sh and plays a short script given by paths relative to the user's folder, whose
#     standard output holds only what the script prints;
#  2. it is installed to a prefix as a packager would, without its debug information; the copy
#     and its build are deleted, and the installed game plays the script again; the player's manual
#     is installed beside it; the executable moved away from its data says so, naming
#     ESCAPE_DATA_DIR, and plays only when ESCAPE_DATA_DIR shows the way.
#   tools/fresh_install.sh WORK
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
work=$(cd "$1" && pwd)
fail() { echo "fresh install: $*" >&2; exit 1; }
rm -rf "${work:?}"/*
mkdir -p "$work/src" "$work/user" "$work/alone"
tar -C "$repo" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$work/src" -xf -

# the user's folder: a script and a store of their own, which only these relative paths reach
cd "$work/user"
printf '# a store the user keeps here\nframes 100\nwait 1000\nexpect root label playPage\nexpect store selectCnt 5\nprint root\n' \
  > short.play
echo '{"selectCnt": 5}' > my.store.json
play() {  # play ESCAPE...: the short script from here, with the user's store
  "$@" --headless short.play --store my.store.json || fail "$* --headless short.play exited $?"
}

cmake -S "$work/src" -B "$work/src/build" --no-warn-unused-cli -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON > /dev/null
play ../src/play.sh > play.out
# standard output is the script's: the one line print writes, none of the build's
[ "$(wc -l < play.out)" = 1 ] && grep -q '^short.play:6: root: frame ' play.out ||
  fail "./play.sh --headless wrote more than the script's output on standard output: $(head -5 play.out)"
echo "fresh install: ./play.sh built the game without the test packages and played from the user's folder"

cmake --install "$work/src/build" --strip --prefix "$work/prefix" > /dev/null
[ -x "$work/prefix/bin/escape" ] || fail "no bin/escape under the prefix"
[ -f "$work/prefix/share/escape/settings.json" ] || fail "no share/escape/settings.json under the prefix"
cmp -s "$work/src/docs/player.md" "$work/prefix/share/doc/escape/player.md" || fail "no share/doc/escape/player.md under the prefix"
# what a packager ships: the executable without the debug information of the build
sections=$(readelf -S "$work/prefix/bin/escape")
grep -q '\.debug_' <<< "$sections" && fail "the installed bin/escape keeps its debug information"
echo "fresh install: installed with --strip, $(du -sh "$work/prefix" | cut -f1) in all"
rm -rf "$work/src"
env -u ESCAPE_DATA_DIR "$work/prefix/bin/escape" --help > /dev/null
play env -u ESCAPE_DATA_DIR "$work/prefix/bin/escape" > /dev/null
echo "fresh install: the installed game played with its source deleted"

mv "$work/prefix/bin/escape" "$work/alone/escape"
if env -u ESCAPE_DATA_DIR "$work/alone/escape" --headless short.play --store my.store.json 2> alone.err; then
  fail "the executable away from its data played: it reads data from somewhere it should not"
fi
grep -q "$work/share/escape" alone.err || fail "the error does not say where the data was looked for: $(cat alone.err)"
grep -q "ESCAPE_DATA_DIR" alone.err || fail "the error does not name ESCAPE_DATA_DIR: $(cat alone.err)"
ESCAPE_DATA_DIR="$work/prefix/share/escape" play "$work/alone/escape" > /dev/null
echo "fresh install: away from its data, the executable played from ESCAPE_DATA_DIR"
