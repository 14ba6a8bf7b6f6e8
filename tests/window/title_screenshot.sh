#!/usr/bin/env bash
# Plays a script to the title screen with a screenshot, then checks the picture against the assets.
#   title_screenshot.sh ESCAPE SCRIPT CHECK_PNG WORKDIR ASSETS_DIR LABEL PATH
set -u
escape=$1 script=$2 check=$3 work=$4 assets=$5 label=$6 path=$7
mkdir -p "$work"
rm -f "$work/title.png" "$work/store.json"
if ! "$escape" --headless "$script" --store "$work/store.json" --screenshot "$work/title.png"; then
  echo "the script did not pass" >&2
  exit 1
fi
[ -f "$work/title.png" ] || { echo "no screenshot was written" >&2; exit 1; }
exec "$check" "$work/title.png" "$assets" "$label" "$path"
