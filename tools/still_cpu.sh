#!/usr/bin/env bash
# CPU the window spends a frame on the still title screen, under a virtual X server: the CPU of a
# 900-frame run less that of a 300-frame run (both pass the preloader), over the 600 frames between.
#   tools/still_cpu.sh [ESCAPE]        (default build/app/escape; needs xvfb-run; takes about 40 s)
set -euo pipefail
escape=$(realpath "${1:-$(dirname "$0")/../build/app/escape}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpu() {  # user + system seconds of one run of the window, not of the X server
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
    TIMEFORMAT="%U %S"
    { time "$1" --frames "$2" --store "$3" > /dev/null; } 2>&1 | tail -1' _ "$escape" "$1" "$work/store$1.json" |
    awk '{ print $1 + $2 }'
}
short=$(cpu 300)
long=$(cpu 900)
awk -v s="$short" -v l="$long" 'BEGIN { printf "300 frames %.3f s, 900 frames %.3f s CPU: %.3f ms a still frame\n", s, l, (l - s) * 1000 / 600 }'
