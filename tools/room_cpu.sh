#!/usr/bin/env bash
# CPU the window spends a frame in level 1's first room, where the roaming figures and the level's
# clock move, under a virtual X server: the game is clicked from the title into the room (a store
# of {"selectCnt": 1} puts tile 1 on the level select), then its CPU is read over 10 s there.
# With a size the virtual screen and the window take it (xdotool), and the stage is drawn at the
# rectangle it fits in there.
#   tools/room_cpu.sh [ESCAPE] [WxH]  (default build/app/escape, the stage's 1066x600; needs xvfb-run
#                                      and xdotool; about 20 s)
set -euo pipefail
escape=$(realpath "${1:-$(dirname "$0")/../build/app/escape}")
size=${2:-1066x600}
[[ $size =~ ^([0-9]+)x([0-9]+)$ ]] || { echo "room_cpu.sh: the size is WxH, not $size" >&2; exit 2; }
ww=${BASH_REMATCH[1]} wh=${BASH_REMATCH[2]}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo '{"selectCnt": 1}' > "$work/store.json"
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 $((ww > 1280 ? ww : 1280))x$((wh > 800 ? wh : 800))x24" bash -c '
  set -eu
  escape=$1 work=$2 ww=$3 wh=$4
  "$escape" --store "$work/store.json" --trace > "$work/out" & pid=$!
  trap "kill $pid 2>/dev/null; wait $pid 2>/dev/null || true" EXIT
  for _ in $(seq 300); do grep -q "sound: play bgSound" "$work/out" && break; sleep 0.1; done
  grep -q "sound: play bgSound" "$work/out" || { echo "the title screen never showed" >&2; exit 1; }
  win=$(xdotool search --sync --name "^Escape\$" | head -1)
  xdotool windowsize "$win" "$ww" "$wh"
  for _ in $(seq 50); do
    [ "$(xdotool getwindowgeometry "$win" | sed -n "s/.*Geometry: //p")" = "${ww}x${wh}" ] && break; sleep 0.1
  done
  sleep 1
  # a stage point in the window: the 1066 x 600 stage fitted and centred in it
  at() { awk -v x="$1" -v y="$2" -v w="$ww" -v h="$wh" "BEGIN { s = w / 1066; if (h / 600 < s) s = h / 600
    printf \"%d %d\", (w - 1066 * s) / 2 + x * s, (h - 600 * s) / 2 + y * s }"; }
  xdotool mousemove --window "$win" $(at 533 265) click 1   # root.play_btn
  sleep 1
  xdotool mousemove --window "$win" $(at 363 285) click 1   # the level select'"'"'s tile 1
  sleep 3
  xdotool mousemove --window "$win" $(at 1000 590)          # rest the pointer where nothing is
  # user + system time of the whole process, threads that have ended included (as time counts it)
  ticks() { awk "{ print \$14 + \$15 }" "/proc/$pid/stat"; }
  hz=$(getconf CLK_TCK)
  t0=$(ticks); s0=$(date +%s.%N)
  sleep 10
  t1=$(ticks); s1=$(date +%s.%N)
  kill -0 "$pid"
  awk -v t="$((t1 - t0))" -v hz="$hz" -v s0="$s0" -v s1="$s1" -v ww="$ww" -v wh="$wh" "BEGIN {
    cpu = t / hz; frames = (s1 - s0) * 30
    printf \"level 1, first room at %dx%d: %.2f s CPU in %.1f s: %.3f ms a frame (%.1f %% of a core)\\n\", ww, wh, cpu, s1 - s0, cpu * 1000 / frames, cpu * 100 / (s1 - s0) }"
' _ "$escape" "$work" "$ww" "$wh"
