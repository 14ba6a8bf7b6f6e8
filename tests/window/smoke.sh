#!/usr/bin/env bash
# The window under a virtual X server: it opens, plays from the preloader to the title screen,
# and closes cleanly, both by itself (--frames) and when told to stop (as closing the window does).
#   smoke.sh XVFB_RUN ESCAPE WORKDIR
set -u
xvfb=$1 escape=$2 work=$3
mkdir -p "$work"
rm -f "$work"/*
# 1. 160 frames: the preloader's 100 and its 1000 ms reach the title screen, which starts the music;
#    SDL's file driver stands in for a sound card, so the tone can be seen in what it wrote. --trace
#    prints the device log, which tells how far the game came.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" timeout 60 "$xvfb" -a -s "-screen 0 1280x720x24" \
  "$escape" --frames 160 --store "$work/store.json" --trace > "$work/frames.out" 2> "$work/frames.err"
status=$?
cat "$work/frames.out" "$work/frames.err"
[ "$status" = 0 ] || { echo "escape --frames 160 exited $status" >&2; exit 1; }
grep -qx "sound: play bgSound" "$work/frames.out" || { echo "the title screen's music never started" >&2; exit 1; }
[ "$(tr -d '\000' < "$work/audio.raw" | wc -c)" -gt 0 ] || { echo "the music was not heard" >&2; exit 1; }

# 2. no frame limit: once the title screen shows, a quit request (what closing the window sends)
#    ends it with status 0
SDL_AUDIODRIVER=dummy timeout 60 "$xvfb" -a -s "-screen 0 1280x720x24" bash -c '
  "$1" --store "$2" --trace > "$3" & pid=$!
  for _ in $(seq 300); do grep -q "sound: play bgSound" "$3" && break; kill -0 "$pid" || break; sleep 0.1; done
  kill -0 "$pid" || exit 3
  kill -TERM "$pid"
  wait "$pid"' _ "$escape" "$work/store2.json" "$work/close.out" 2> "$work/close.err"
status=$?
cat "$work/close.out" "$work/close.err"
[ "$status" = 0 ] || { echo "escape asked to close exited $status" >&2; exit 1; }
grep -qx "sound: play bgSound" "$work/close.out" || { echo "it was closed before the title screen showed" >&2; exit 1; }
echo "the window opened, played and closed"
