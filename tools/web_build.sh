#!/usr/bin/env bash
# Builds the web build into build-web (emscripten's toolchain, configured apart from build/):
# build-web/node/escape.js, the headless player under node, and build-web/web/, the page.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
# emscripten's optimizer needs acorn, which Debian's node-acorn puts here
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S "$repo" -B "$repo/build-web" -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF > /dev/null
cmake --build "$repo/build-web" -j"$(nproc 2>/dev/null || echo 4)"
