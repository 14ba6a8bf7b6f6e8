#!/usr/bin/env bash
# Builds the game and opens it in a window. Installs the Debian packages it needs where missing.
# Extra words are passed on: ./play.sh --headless SCRIPT plays a script without a window. Paths in
# them are read from the folder you stand in, so this script never leaves it. ./play.sh --web
# [--port N] builds the page instead and serves it at http://127.0.0.1:N/ (default 8000).
set -euo pipefail
repo=$(cd "$(dirname "$0")" && pwd)
# ./play.sh --web [--port N]: the page, built into build-web/web and served at http://127.0.0.1:N/
if [ "${1:-}" = --web ]; then
  port=8000
  if [ "${2:-}" = --port ]; then
    port=${3:?"--port needs a number"}
  elif [ $# -gt 1 ]; then
    echo "usage: ./play.sh --web [--port N]" >&2; exit 2
  fi
  "$repo/tools/deps.sh" web
  "$repo/tools/web_build.sh"
  echo "the game in a browser: http://127.0.0.1:$port/ (Ctrl-C stops serving)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$repo/build-web/web"
fi
# standard output is the game's (a script's print and trace lines): what the installing and the
# build say goes to standard error
"$repo/tools/deps.sh" play >&2
cmake -S "$repo" -B "$repo/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF > /dev/null
cmake --build "$repo/build" -j"$(nproc 2>/dev/null || echo 4)" --target escape >&2
exec "$repo/build/app/escape" "$@"
