#!/usr/bin/env bash
# CPU the window spends a frame in level 1's first room, where the roaming figures and the level's
# clock move, under a virtual X server: the game is clicked from the title into the room (a store
# of {"selectCnt": 1} puts tile 1 on the level select), then its CPU is read over 10 s there.
#   tools/room_cpu.sh [ESCAPE]        (default build/app/escape; needs xvfb-run and xdotool; about 20 s)
set -euo pipefail
escape=$(realpath "${1:-$(dirname "$0")/../build/app/escape}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo '{"selectCnt": 1}' > "$work/store.json"
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -eu
  escape=$1 work=$2
  "$escape" --store "$work/store.json" --trace > "$work/out" & pid=$!
  trap "kill $pid 2>/dev/null; wait $pid 2>/dev/null || true" EXIT
  for _ in $(seq 300); do grep -q "sound: play bgSound" "$work/out" && break; sleep 0.1; done
  grep -q "sound: play bgSound" "$work/out" || { echo "the title screen never showed" >&2; exit 1; }
  win=$(xdotool search --sync --name "^Escape\$" | head -1)
  # the stage is 1066 x 600 and the window opens at that size: stage points are window points
  xdotool mousemove --window "$win" 533 265 click 1   # root.play_btn
  sleep 1
  xdotool mousemove --window "$win" 363 285 click 1   # the level select'"'"'s tile 1
  sleep 3
  xdotool mousemove --window "$win" 1000 590          # rest the pointer where nothing is
  # user + system time of the whole process, threads that have ended included (as time counts it)
  ticks() { awk "{ print \$14 + \$15 }" "/proc/$pid/stat"; }
  hz=$(getconf CLK_TCK)
  t0=$(ticks); s0=$(date +%s.%N)
  sleep 10
  t1=$(ticks); s1=$(date +%s.%N)
  kill -0 "$pid"
  awk -v t="$((t1 - t0))" -v hz="$hz" -v s0="$s0" -v s1="$s1" "BEGIN {
    cpu = t / hz; frames = (s1 - s0) * 30
    printf \"level 1, first room: %.2f s CPU in %.1f s: %.3f ms a frame (%.1f %% of a core)\\n\", cpu, s1 - s0, cpu * 1000 / frames, cpu * 100 / (s1 - s0) }"
' _ "$escape" "$work"
