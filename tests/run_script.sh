#!/usr/bin/env bash
# Runs one player script as a test. Header lines of the script set the run:
#   # options: --arch ARM --random fixed:0.3     extra options for escape --headless; @TESTDIR@
#                                                 stands for the tests folder
#   # assets: test                                play against tests/assets (with the settings
#                                                 tests/player/settings.json) instead of the game's
#   # store: FILE                                 start from a copy of tests/FILE as the store
#   # exit: N                                     the exit status expected (default 0)
#   # stderr: TEXT                                a text that standard error must contain
set -u
escape=$1 script=$2 work=$3 testdir=$4
# the folder in the name keeps scripts of the same name in two folders apart
name=$(basename "$(dirname "$script")").$(basename "$script" .play)
mkdir -p "$work"
store="$work/$name.store.json"
rm -f "$store" "$store".*
header() { sed -n "s/^# $1: //p" "$script" | head -1; }
opts=$(header options)
opts=${opts//@TESTDIR@/$testdir}
want_exit=$(header exit); want_exit=${want_exit:-0}
want_err=$(header stderr)
# the script's own --settings comes later and wins
[ "$(header assets)" = test ] && opts="--settings $testdir/player/settings.json $opts --assets $testdir/assets"
seed=$(header store); [ -n "$seed" ] && cp "$testdir/$seed" "$store"
# shellcheck disable=SC2086
"$escape" --headless "$script" --store "$store" $opts 2> "$work/$name.err"
status=$?
cat "$work/$name.err" >&2
if [ "$status" != "$want_exit" ]; then
  echo "exit status $status, expected $want_exit" >&2
  exit 1
fi
if [ -n "$want_err" ] && ! grep -qF -- "$want_err" "$work/$name.err"; then
  echo "standard error lacks: $want_err" >&2
  exit 1
fi
exit 0
