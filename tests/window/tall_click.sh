#!/usr/bin/env bash
# The window made tall under a virtual X server: the stage keeps its shape, centred between black
# bars, and a click on the more-games button where it now stands opens the more-games panel.
#   tall_click.sh XVFB_RUN ESCAPE WORKDIR      (needs xdotool and ImageMagick's import)
set -u
xvfb=$1 escape=$2 work=$3
for tool in xdotool import convert; do
  command -v "$tool" > /dev/null || { echo "$tool is missing: tools/deps.sh test installs it" >&2; exit 1; }
done
mkdir -p "$work"
rm -f "$work"/*
SDL_AUDIODRIVER=dummy timeout 90 "$xvfb" -a -s "-screen 0 1280x1000x24" bash -c '
  set -u
  escape=$1 work=$2
  "$escape" --store "$work/store.json" --trace > "$work/out" 2> "$work/err" & pid=$!
  trap "kill $pid 2>/dev/null; wait $pid" EXIT
  for _ in $(seq 300); do grep -q "sound: play bgSound" "$work/out" && break; kill -0 $pid || break; sleep 0.1; done
  grep -q "sound: play bgSound" "$work/out" || { echo "the title screen never showed" >&2; exit 1; }
  win=$(xdotool search --sync --name "^Escape\$" | head -1)
  # 1066 x 600 in 600 x 900: scaled by 600/1066 to 600 x 338, from y 281
  xdotool windowsize "$win" 600 900
  for _ in $(seq 50); do
    [ "$(xdotool getwindowgeometry "$win" | sed -n "s/.*Geometry: //p")" = 600x900 ] && break; sleep 0.1
  done
  sleep 1
  # the colour of the window pixel X,Y in the picture PNG, as #RRGGBB
  colour() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o "#[0-9A-Fa-f]\{6\}" | head -1; }
  expect() {  # PNG X Y COLOUR WHAT
    got=$(colour "$1" "$2" "$3")
    [ "${got^^}" = "${4^^}" ] || { echo "$5: window pixel $2,$3 is $got, not $4" >&2; exit 1; }
  }
  import -window "$win" "$work/before.png"
  expect "$work/before.png" 300 100 "#000000" "the bar above the stage"
  expect "$work/before.png" 300 800 "#000000" "the bar below the stage"
  expect "$work/before.png" 300 300 "#1C2430" "the title'"'"'s background at the stage'"'"'s top"
  # more_btn stands at 433..633 x 330..390 on the stage: its centre 533,360 is window 300,484
  xdotool mousemove --window "$win" 300 484 click 1
  sleep 2
  import -window "$win" "$work/after.png"
  # the panel'"'"'s lower cover stands from stage y 430 down: stage 533,500 is window 300,563; its
  # #2a3a5a is filled as a tint close to the page'"'"'s #1c2430
  expect "$work/after.png" 300 563 "#202B3E" "the more-games panel"
  expect "$work/after.png" 300 100 "#000000" "the bar above the stage"
' _ "$escape" "$work"
status=$?
cat "$work/err" 2> /dev/null
[ "$status" = 0 ] || { echo "the tall window did not open the more-games panel (status $status)" >&2; exit 1; }
echo "the tall window keeps the stage's shape and its button opens the more-games panel"
