#!/usr/bin/env bash
# Installs what building, running and testing TAVIR need, and only what is
# missing. Safe to run again.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libsfml-dev fonts-liberation
  libgtest-dev libbenchmark-dev valgrind libpng-dev
  xvfb xauth xdotool imagemagick x11-utils libx11-dev libxtst-dev libxres-dev libxdamage-dev
  libcli11-dev nlohmann-json3-dev libplplot-dev plplot-driver-cairo parallel jq
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo)
else
  echo "setup: cannot install ${missing[*]}: run as root or with sudo" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
