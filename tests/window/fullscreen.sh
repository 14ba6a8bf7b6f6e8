#!/usr/bin/env bash
# Full screen under a virtual X server of 1600x720, with the least of a window manager to honour
# the request: F11 fills the screen, the stage keeps its shape in it (scaled by 1.2 to 1279x720,
# from x 160, black bars left and right) and a click where a button now stands presses it; Alt+Enter
# brings the window back to its own size; --fullscreen starts in full screen.
#   fullscreen.sh XVFB_RUN ESCAPE WM WORKDIR      (needs xdotool and ImageMagick's import)
set -u
xvfb=$1 escape=$2 wm=$3 work=$4
for tool in xdotool import convert; do
  command -v "$tool" > /dev/null || { echo "$tool is missing: tools/deps.sh test installs it" >&2; exit 1; }
done
mkdir -p "$work"
rm -f "$work"/*
SDL_AUDIODRIVER=dummy timeout 120 "$xvfb" -a -s "-screen 0 1600x720x24" bash -c '
  set -u
  escape=$1 wm=$2 work=$3
  fail() { echo "$*" >&2; exit 1; }
  "$wm" > "$work/wm.out" & wmpid=$!
  pids=$wmpid
  trap "kill \$pids 2>/dev/null; wait" EXIT
  for _ in $(seq 100); do grep -q ready "$work/wm.out" && break; sleep 0.1; done
  grep -q ready "$work/wm.out" || fail "the window manager did not start"
  start() {  # start NAME ARGS...: the window on its title screen; sets win
    "$escape" --store "$work/store.json" --trace "${@:2}" > "$work/$1.out" 2> "$work/$1.err" & pid=$!
    pids="$wmpid $pid"
    for _ in $(seq 300); do grep -q "sound: play bgSound" "$work/$1.out" && break; kill -0 $pid || break; sleep 0.1; done
    grep -q "sound: play bgSound" "$work/$1.out" || fail "$1: the title screen never showed: $(cat "$work/$1.err")"
    win=$(xdotool search --sync --name "^Escape\$" | head -1)
  }
  size() { xdotool getwindowgeometry "$win" | sed -n "s/.*Geometry: //p"; }
  becomes() {  # becomes WxH WHAT
    for _ in $(seq 50); do [ "$(size)" = "$1" ] && break; sleep 0.1; done
    [ "$(size)" = "$1" ] || fail "$2: the window is $(size), not $1"
    sleep 0.5  # its picture drawn at the new size
  }
  colour() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o "#[0-9A-Fa-f]\{6\}" | head -1; }
  black() { [ "$(colour "$1" "$2" "$3")" = "#000000" ]; }

  start keys
  becomes 1066x600 "at start"
  xdotool key F11
  becomes 1600x720 "after F11"
  import -window "$win" "$work/full.png"
  for x in 0 80 159 1440 1520 1599; do
    black "$work/full.png" $x 360 || fail "full screen: x $x, a bar beside the stage, is $(colour "$work/full.png" $x 360)"
  done
  for p in "161 360" "800 2" "800 717" "1437 360"; do
    # shellcheck disable=SC2086
    black "$work/full.png" $p && fail "full screen: $p, on the stage, is black"
  done
  # more_btn stands at 433..633 x 330..390 on the stage: its centre is the screen point 800,432;
  # the more-games panel then covers stage 533,500, the screen point 800,600
  before=$(colour "$work/full.png" 800 600)
  xdotool mousemove 800 432 click 1
  sleep 2
  import -window "$win" "$work/pressed.png"
  [ "$(colour "$work/pressed.png" 800 600)" != "$before" ] || fail "full screen: the click on more_btn opened nothing"
  black "$work/pressed.png" 80 360 || fail "full screen: the bar went after the press"
  xdotool key alt+Return
  becomes 1066x600 "after Alt+Enter"
  xdotool key alt+Return
  becomes 1600x720 "after Alt+Enter again"
  kill $pid; wait $pid

  start flag --fullscreen
  becomes 1600x720 "with --fullscreen"
  xdotool key F11
  becomes 1066x600 "with --fullscreen, after F11"
  kill $pid; wait $pid
' _ "$escape" "$wm" "$work"
status=$?
cat "$work"/*.err 2> /dev/null
[ "$status" = 0 ] || { echo "full screen failed (status $status)" >&2; exit 1; }
echo "F11 and Alt+Enter toggle full screen, --fullscreen starts in it, and the stage keeps its shape there"
