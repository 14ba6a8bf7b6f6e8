#!/usr/bin/env bash
# The README's pictures are what the game draws now: each is made again by --screenshot from its
# script and compared with the one in docs/ pixel for pixel.
#   doc_pictures.sh ESCAPE COMPARE SCREENS_DIR DOCS_DIR WORKDIR
#   (with --update as a sixth word it writes the pictures into DOCS_DIR instead)
set -u
escape=$1 compare=$2 screens=$3 docs=$4 work=$5 update=${6:-}
mkdir -p "$work"
status=0
for name in levelselect level2; do
  rm -f "$work/$name.png" "$work/$name.store.json"
  if ! "$escape" --headless "$screens/$name.play" --random fixed:0 --store "$work/$name.store.json" \
      --screenshot "$work/$name.png" > /dev/null; then
    echo "$name: the script did not pass" >&2; status=1; continue
  fi
  if [ "$update" = --update ]; then cp "$work/$name.png" "$docs/$name.png"; continue; fi
  "$compare" "$docs/$name.png" "$work/$name.png" ||
    { echo "docs/$name.png is not what the game draws now (tests/window/doc_pictures.sh ... --update makes it again)" >&2; status=1; }
done
exit $status
