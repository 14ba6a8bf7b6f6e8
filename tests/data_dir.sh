#!/usr/bin/env bash
# A copy of the executable away from its data: the player and the window stop (exit 2) naming the
# folder they looked in and ESCAPE_DATA_DIR; ESCAPE_DATA_DIR naming a folder without the data is
# said as such; with ESCAPE_DATA_DIR showing the way, or --assets and --settings given, it plays.
#   data_dir.sh ESCAPE DATA_DIR TESTDIR WORKDIR
set -u
escape=$1 data=$2 testdir=$3 work=$4
rm -rf "$work"
mkdir -p "$work/bin"
cp "$escape" "$work/bin/escape"
moved=$work/bin/escape
fail() { echo "$*" >&2; exit 1; }
printf 'frames 100\nwait 1000\nexpect root label playPage\n' > "$work/title.play"
run() {  # run NAME ENV... -- ARGS...: NAME.err, NAME.status
  local name=$1; shift
  local envs=()
  while [ "$1" != -- ]; do envs+=("$1"); shift; done
  shift
  env -u ESCAPE_DATA_DIR "${envs[@]}" "$moved" "$@" > /dev/null 2> "$work/$name.err"
  echo $? > "$work/$name.status"
}
refused() {  # refused NAME TEXT...: exit 2, standard error holding every TEXT
  local name=$1; shift
  [ "$(cat "$work/$name.status")" = 2 ] || fail "$name: exited $(cat "$work/$name.status"), not 2: $(cat "$work/$name.err")"
  for text in "$@"; do
    grep -qF -- "$text" "$work/$name.err" || fail "$name: standard error lacks \"$text\": $(cat "$work/$name.err")"
  done
}

run player -- --headless "$work/title.play" --store "$work/store.json"
refused player "no game data at $work/share/escape" "beside the executable $moved" "set ESCAPE_DATA_DIR to"
# the window says it before it looks for a display
run window DISPLAY= WAYLAND_DISPLAY= -- --frames 1 --store "$work/store.json"
refused window "no game data at $work/share/escape" "ESCAPE_DATA_DIR"
run wrong ESCAPE_DATA_DIR="$work" -- --headless "$work/title.play" --store "$work/store.json"
refused wrong "ESCAPE_DATA_DIR is $work, which has no assets/ and settings.json"
run shown ESCAPE_DATA_DIR="$data" -- --headless "$work/title.play" --store "$work/store.json"
[ "$(cat "$work/shown.status")" = 0 ] || fail "with ESCAPE_DATA_DIR the copy exited $(cat "$work/shown.status"): $(cat "$work/shown.err")"
run given -- --headless "$work/title.play" --store "$work/store.json" --assets "$data/assets" --settings "$data/settings.json"
[ "$(cat "$work/given.status")" = 0 ] || fail "with --assets and --settings the copy exited $(cat "$work/given.status"): $(cat "$work/given.err")"
echo "away from its data the executable names ESCAPE_DATA_DIR, and plays when shown the way"
