#!/usr/bin/env bash
# With no display to open (no X display, no Wayland socket) the window says so and fails at once,
# not playing on unseen.
#   no_display.sh ESCAPE WORKDIR
set -u
escape=$1 work=$2
mkdir -p "$work"
rm -f "$work"/*
# an empty runtime folder: no Wayland socket to find
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy \
  timeout 30 "$escape" --store "$work/store.json" > "$work/out" 2> "$work/err"
status=$?
cat "$work/err"
[ "$status" = 124 ] && { echo "it played on without a display until it was killed" >&2; exit 1; }
[ "$status" != 0 ] || { echo "it exited 0 without a display" >&2; exit 1; }
grep -q "no display" "$work/err" || { echo "standard error does not say there is no display" >&2; exit 1; }
echo "no display: exit $status"
