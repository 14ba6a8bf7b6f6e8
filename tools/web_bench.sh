#!/usr/bin/env bash
# The page's figures, measured in headless Chromium on this machine (not a timed test): the page's
# files gzipped, the preloader's first frame after the navigation, and level 1's first room's
# median frame cost (escape.frameStats()) in a page of WxH CSS pixels (default the stage's own
# 1066x600; the stage is drawn at the size it is shown). Builds build/ and build-web/ first.
#   tools/web_bench.sh [WxH]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON > /dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 4)" --target escape escape_web_presses > /dev/null
./tools/web_build.sh > /dev/null
total=0
for f in build-web/web/*; do
  n=$(gzip -9c "$f" | wc -c)
  total=$((total + n))
  printf '%-28s %8d bytes, %7d gzipped\n' "$(basename "$f")" "$(stat -c %s "$f")" "$n"
done
printf 'the page gzipped: %d KB (target at most 600 KB)\n' $((total / 1024))
/usr/bin/python3 - "$repo" "${1:-1066x600}" <<'PY'
import os, statistics, subprocess, sys, time
repo = sys.argv[1]
width, height = (int(v) for v in sys.argv[2].split('x'))
sys.path.insert(0, os.path.join(repo, 'tests', 'web'))
import browser
presses = os.path.join(repo, 'build', 'tests', 'escape_web_presses')
script = os.path.join(repo, 'build', 'web_bench.play')
with open(script, 'w') as f:
    f.write('frames 100\nwait 1000\npress root.play_btn\nwait 500\npress root.nextlevel\nwait 2000\n'
            'press root.nextlevel\nwait 2000\npress root..levl1\nwait 1000\n')
steps = [l.split() for l in subprocess.run([presses, script], check=True, capture_output=True, text=True).stdout.splitlines()]
firsts = []
with browser.served(os.path.join(repo, 'build-web', 'web')) as url, browser.chromium(width, height) as d:
    for _ in range(5):
        d.get(url)
        firsts.append(browser.wait_for(d, 'return window.escape && window.escape.firstFrameMs'))
    # into level 1 as the browser tests play: waits on the game's clock, presses once they reach
    browser.play(d, steps)
    d.execute_script('escape.frameStats(true)')
    time.sleep(10)
    stats = d.execute_script('return escape.frameStats()')
print('preloader first frame after navigation: median %.0f ms of %d loads (target within 1000 ms)'
      % (statistics.median(firsts), len(firsts)))
print('level 1 first room in a %dx%d page: %d frames, median %.3f ms, p95 %.3f ms a frame (target median at most 1 ms)'
      % (width, height, stats['frames'], stats['medianMs'], stats['p95Ms']))
PY
