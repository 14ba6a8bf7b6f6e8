#!/usr/bin/env bash
# The window's --frames takes a count from 0 to a day of frames; anything else exits 2 before a
# window opens, saying so.
#   bad_frames.sh ESCAPE
set -u
escape=$1
for v in 1e19 99999999999999999999 9223372036854775807 2592001 -1 abc "" 12x; do
  err=$("$escape" --frames "$v" 2>&1 >/dev/null)
  status=$?
  [ "$status" = 2 ] || { echo "--frames '$v' exited $status, expected 2" >&2; exit 1; }
  grep -qF -- "--frames takes a count from 0 to 2592000, not $v" <<< "$err" || { echo "--frames '$v': $err" >&2; exit 1; }
done
echo "every bad --frames was refused"
