#!/usr/bin/env bash
# escape --help and -h print every option to standard output, and name the player's document, and
# exit 0; a wrong option is an error on standard error with exit 2.
#   usage.sh ESCAPE WORKDIR
set -u
escape=$1 work=$2
mkdir -p "$work"
fail() { echo "$*" >&2; exit 1; }
for word in --help -h; do
  "$escape" "$word" > "$work/out" 2> "$work/err"
  status=$?
  [ "$status" = 0 ] || fail "escape $word exited $status"
  [ -s "$work/err" ] && fail "escape $word wrote to standard error: $(cat "$work/err")"
  for option in --store --fullscreen --frames --headless --random --arch --settings --assets --trace --screenshot --help; do
    grep -qE -- "^ +(-h, )?$option .*[a-z]" "$work/out" || fail "escape $word does not say what $option does"
  done
  grep -q "docs/player.md" "$work/out" || fail "escape $word does not point to the player's document"
done
"$escape" --help --store "$work/store.json" > "$work/out" 2> /dev/null
[ $? = 0 ] && grep -q -- --headless "$work/out" || fail "--help after another option is not help"
for bad in "--bogus" "--frames" "--headless --bogus"; do
  # shellcheck disable=SC2086
  "$escape" $bad > "$work/out" 2> "$work/err"
  status=$?
  [ "$status" = 2 ] || fail "escape $bad exited $status, not 2"
  [ -s "$work/out" ] && fail "escape $bad wrote to standard output: $(cat "$work/out")"
  [ -s "$work/err" ] || fail "escape $bad said nothing on standard error"
done
echo "the usage is on standard output, the errors on standard error"
