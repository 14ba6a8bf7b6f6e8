#!/usr/bin/env bash
# Plays every script of tests/scripts with the node player (build-web/node/escape.js) as ctest plays
# them with the native one (tests/run_script.sh: exit status, standard error), then once more beside
# the native player with the trace on, a fixed seed and a screenshot: the trace and the picture must
# be the same byte for byte.
#   tools/web_scripts.sh NATIVE_ESCAPE WORK_DIR
set -uo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
native=$(realpath "$1") work=$(realpath -m "$2")
rm -rf "$work" && mkdir -p "$work"
node_escape="$work/escape-node"
printf '#!/bin/sh\nexec node "%s" "$@"\n' "$repo/build-web/node/escape.js" > "$node_escape"
chmod +x "$node_escape"
failed=0 count=0
header() { sed -n "s/^# $1: //p" "$2" | head -1; }
for script in "$repo"/tests/scripts/*.play; do
  name=$(basename "$script" .play)
  count=$((count + 1))
  if ! (cd "$work" && "$repo/tests/run_script.sh" "$node_escape" "$script" "$work/runs" "$repo/tests" 2> "$work/$name.run.err"); then
    echo "FAIL $name under node:"; cat "$work/$name.run.err"; failed=$((failed + 1)); continue
  fi
  opts=$(header options "$script"); opts=${opts//@TESTDIR@/$repo/tests}
  case "$opts" in *--random*) ;; *) opts="--random seed:7 $opts" ;; esac
  for who in native node; do
    exe=$native; [ $who = node ] && exe=$node_escape
    store="$work/$name.$who.store.json"; rm -f "$store"*
    seed=$(header store "$script"); [ -n "$seed" ] && cp "$repo/tests/$seed" "$store"
    # shellcheck disable=SC2086
    # the script's own options first, so this picture wins; run in the work folder, where a
    # picture the script names itself lands
    (cd "$work" && "$exe" --headless "$script" --store "$store" $opts --trace --screenshot "$work/$name.$who.png" \
      > "$work/$name.$who.out" 2> /dev/null)
    echo $? > "$work/$name.$who.status"
  done
  for what in out status png; do
    if ! cmp -s "$work/$name.native.$what" "$work/$name.node.$what"; then
      echo "FAIL $name: the node player's $what differs from the native one's"
      diff "$work/$name.native.$what" "$work/$name.node.$what" 2>/dev/null | head -5
      failed=$((failed + 1)); continue 2
    fi
  done
done
echo "node player: $((count - failed)) of $count scripts as the native player plays them"
[ "$failed" -eq 0 ]
