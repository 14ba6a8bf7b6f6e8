#!/usr/bin/env bash
# Installs the Debian packages the build needs, where they are missing.
set -euo pipefail
# play: the window; web: the page and the node player (./play.sh --web); test: everything the
# tests use, the browser tests' Chromium among them
need=(cmake make g++ pkg-config nlohmann-json3-dev libstb-dev fonts-dejavu-core)
web=(emscripten node-acorn nodejs python3-fonttools)
case "${1:-}" in
  web) need+=("${web[@]}") ;;
  test) need+=(libsdl2-dev "${web[@]}" libgtest-dev libbenchmark-dev libpng-dev xvfb xauth xdotool imagemagick
               chromium chromium-driver python3-selenium python3-pil) ;;
  *) need+=(libsdl2-dev) ;;
esac
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
