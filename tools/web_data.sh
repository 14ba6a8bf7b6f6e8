#!/usr/bin/env bash
# The page's copy of the game's data: everything under share/escape (links followed), the music the
# settings name, and every font cut down to the characters the game can draw (fontTools' subsetter,
# from python3-fonttools, when the machine has it). Replaces OUT only when its contents change, so the
# page relinks only then.
#   tools/web_data.sh SHARE_ESCAPE OUT STAMP
set -euo pipefail
src=$1 out=$2 stamp=$3
tmp=$(mktemp -d "${out%/}.new.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
cp -rL "$src/." "$tmp/"
# the music the settings name, when it lies outside the folder, comes along under music/ (the
# page's settings then name it there); a name that leads nowhere stays, and the page says so
/usr/bin/python3 - "$src" "$tmp" <<'PY'
import json, os, shutil, sys
src, out = sys.argv[1], sys.argv[2]
path = os.path.join(out, 'settings.json')
with open(path, encoding='utf-8') as f:
    settings = json.load(f)
music = settings.get('music') if isinstance(settings, dict) else None
if isinstance(music, str) and music:
    file = os.path.normpath(os.path.join(src, music))
    inside = os.path.commonpath([os.path.abspath(src), os.path.abspath(file)]) == os.path.abspath(src)
    if not inside and os.path.isfile(file):
        os.makedirs(os.path.join(out, 'music'), exist_ok=True)
        shutil.copyfile(file, os.path.join(out, 'music', os.path.basename(file)))
        settings['music'] = 'music/' + os.path.basename(file)
        with open(path, 'w', encoding='utf-8') as f:
            json.dump(settings, f, indent=2)
PY
fonts=$(find "$tmp" -name '*.ttf' -o -name '*.otf')
if [ -n "$fonts" ]; then
  # Debian's python3-fonttools has the module, and the command only where the fonttools package is
  subset=$(command -v pyftsubset || true)
  if [ -z "$subset" ] && /usr/bin/python3 -c 'import fontTools.subset' 2> /dev/null; then
    subset="/usr/bin/python3 -m fontTools.subset"
  fi
  if [ -n "$subset" ]; then
    # every text the clips hold, and printable ASCII for the numbers and names the game writes
    chars="$tmp/.chars"
    /usr/bin/python3 - "$tmp" > "$chars" <<'PY'
import json, pathlib, sys
seen = set(chr(c) for c in range(0x20, 0x7f))
def walk(v):
    if isinstance(v, str): seen.update(v)
    elif isinstance(v, dict): [walk(x) for x in v.values()]
    elif isinstance(v, list): [walk(x) for x in v]
for p in pathlib.Path(sys.argv[1]).rglob('*.json'):
    walk(json.loads(p.read_text(encoding='utf-8')))
print(''.join(sorted(seen)))
PY
    for f in $fonts; do
      $subset "$f" --text-file="$chars" --output-file="$f.cut" --layout-features='*' --no-hinting --desubroutinize --drop-tables+=FFTM
      mv "$f.cut" "$f"
    done
    rm -f "$chars"
  else
    echo "web_data: no font subsetter (python3-fonttools): fonts go whole" >&2
  fi
fi
if [ -d "$out" ] && diff -r -q "$tmp" "$out" > /dev/null; then exit 0; fi
rm -rf "$out"
mv "$tmp" "$out"
trap - EXIT
touch "$stamp"
