#!/usr/bin/env bash
# Builds the game and opens it in a window. Installs the Debian packages it needs where missing.
# Extra words are passed on: ./play.sh --headless SCRIPT plays a script without a window.
set -euo pipefail
cd "$(dirname "$0")"
./tools/deps.sh play
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 4)" --target escape
exec ./build/app/escape "$@"
