#!/usr/bin/env bash
# Builds the game and runs every test: the unit tests, the player scripts, the window smoke test
# under Xvfb; the web build (the node player over every script, the page in headless Chromium);
# then the game as a newcomer gets it (built by ./play.sh with no test packages,
# installed, played with its source gone); then the tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer. Installs the Debian packages it needs where they are missing.
set -euo pipefail
cd "$(dirname "$0")"
./tools/deps.sh test
jobs=$(nproc 2>/dev/null || echo 4)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

# the web build: the node player over every script, then the page in headless Chromium
./tools/web_build.sh
./tools/web_scripts.sh build/app/escape build/web_scripts
/usr/bin/python3 tests/web/page_test.py "$PWD" "$PWD/build"

./tools/fresh_install.sh build/fresh

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DESCAPE_SANITIZE=ON -DBUILD_TESTING=ON
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -LE nosanitize
