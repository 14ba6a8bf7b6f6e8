#!/usr/bin/env bash
# Installs the Debian packages the build needs, where they are missing.
set -euo pipefail
need=(cmake make g++ pkg-config nlohmann-json3-dev libsdl2-dev libpng-dev libstb-dev fonts-dejavu-core)
if [ "${1:-}" = test ]; then
  need+=(libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick)
fi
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
