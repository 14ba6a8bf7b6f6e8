#!/usr/bin/env bash
# How much of what a player must read Tesseract reads, on five screens (the title, the level
# select, level 2's first room, its options panel, level 1's first room), each drawn by
# --screenshot at a size; and whether it reads an instance name. A benchmark, not a test.
# One fixed reading for every screen and size: `tesseract PNG - --psm 11` (sparse text, the
# default English model and its own binarization), on the screenshot as drawn, nothing done to it.
#   tools/ocr.sh [ESCAPE] [WxH ...]   (default build/app/escape at 1066x600 1600x900 889x500)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
escape=$(realpath "${1:-$here/../build/app/escape}")
shift || true
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(1066x600 1600x900 889x500)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# the words a player must read on each screen
declare -A words=(
  [title]="Room Escape Play More games"
  [levelselect]="Choose a level Level Play Level Locked"
  [level2]="the room Options shelf drawer box lamp lamp torch battery cloth oil can bag dark both lamps need a bulb"
  [level2_options]="Options Close Sound on Walkthrough Level select Menu"
  [level1]="the first room Options corner shelf work table door stick hammer small key"
)
# names of clips that must never be read
names="storPanel optionsPanel ophide pos1 pos2 pos3 lev15 levl1 levl2 play_btn more_btn closeOp page3 mpage1 bg1"

for size in "${sizes[@]}"; do
  found=0 wanted=0 leaked=""
  for screen in title levelselect level2 level2_options level1; do
    png="$work/$screen-$size.png"
    shot=(--screenshot "$png")
    [ "$size" != stage ] && shot+=(--screenshot-size "$size")
    "$escape" --headless "$here/screens/$screen.play" --store "$work/$screen-$size.json" "${shot[@]}" > /dev/null
    tesseract "$png" - --psm 11 2> /dev/null | tr -c 'A-Za-z0-9_\n' ' ' | tr ' ' '\n' | sed '/^$/d' > "$work/read"
    # each expected word counts once for each time it is expected, against the words read
    cp "$work/read" "$work/left"
    n=0 got=0
    for w in ${words[$screen]}; do
      n=$((n + 1))
      if grep -qixF -- "$w" "$work/left"; then
        got=$((got + 1))
        awk -v w="$w" 'BEGIN { IGNORECASE = 1 } !done && tolower($0) == tolower(w) { done = 1; next } { print }' "$work/left" > "$work/left2"
        mv "$work/left2" "$work/left"
      fi
    done
    for name in $names; do grep -qxF -- "$name" "$work/read" && leaked+=" $name($screen)"; done
    printf '  %-15s %-9s %2d of %2d\n' "$screen" "$size" "$got" "$n"
    found=$((found + got)) wanted=$((wanted + n))
  done
  awk -v f="$found" -v w="$wanted" -v s="$size" -v l="${leaked:- none}" \
    'BEGIN { printf "%s: %d of %d words read (%.0f %%); instance names read:%s\n", s, f, w, f * 100 / w, l }'
done
