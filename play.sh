#!/usr/bin/env bash
# Builds the game and opens it in a window. Installs the Debian packages it needs where missing.
# Extra words are passed on: ./play.sh --headless SCRIPT plays a script without a window. Paths in
# them are read from the folder you stand in, so this script never leaves it.
set -euo pipefail
repo=$(cd "$(dirname "$0")" && pwd)
# standard output is the game's (a script's print and trace lines): what the installing and the
# build say goes to standard error
"$repo/tools/deps.sh" play >&2
cmake -S "$repo" -B "$repo/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF > /dev/null
cmake --build "$repo/build" -j"$(nproc 2>/dev/null || echo 4)" --target escape >&2
exec "$repo/build/app/escape" "$@"
