#!/usr/bin/env bash
# Installs what is missing, and only that. Safe to run again.
#   scripts/setup.sh          what building and running the programs and the lab need
#   scripts/setup.sh --tests  that, and what the tests and benchmarks need as well
# Packages that bring a service (munge, slurmctld, slurmd: the Slurm tests
# start their own) are installed without starting it, and left disabled.
set -euo pipefail

usage() {
  echo "usage: scripts/setup.sh [--tests]" >&2
  exit 2
}
tests=false
case "${1:-}" in
  "") ;;
  --tests) tests=true ;;
  *) usage ;;
esac
(($# <= 1)) || usage

# Building and running: the compiler and build tools, SFML, the font, the
# lab's libraries (libpng decodes each PNG plot before it takes its name), GNU
# parallel for sharded runs, and the virtual display with
# its tools that scripts/run.sh takes a screenshot with when there is no
# display; emscripten (with Node.js) for the browser pages, and Chromium,
# which takes the pages' screenshots headless.
packages=(
  g++ cmake ninja-build pkg-config
  libsfml-dev libx11-dev libglx-dev fonts-liberation
  libcli11-dev nlohmann-json3-dev libplplot-dev plplot-driver-cairo libcairo2-dev libglib2.0-dev libfontconfig-dev libpng-dev parallel
  xvfb xauth xdotool imagemagick x11-utils
  emscripten chromium
)
# Testing and benchmarks: GoogleTest, Google Benchmark, Valgrind, the X
# libraries the window tests drive a display with, jq and Python to read the
# lab's files, pgrep and ps (procps, which a minimal Debian lacks) to find a
# run's workers, a one-node Slurm cluster with munge (and ss, from
# iproute2, to find free ports for it), and Chromium's driver with Selenium
# and Pillow for the pages' tests.
test_packages=(
  libgtest-dev libbenchmark-dev valgrind binutils clang jq python3 python3-mpmath procps
  libxtst-dev libxres-dev libxdamage-dev
  munge slurmctld slurmd slurm-client iproute2
  chromium-driver python3-selenium python3-pil
)
# The services those packages bring.
services=(munge slurmctld slurmd)

$tests && packages+=("${test_packages[@]}")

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

# While installing, invoke-rc.d asks /usr/sbin/policy-rc.d whether it may
# start a service; status 101 says no. One already there is left as it is;
# one made here is removed afterwards.
policy=/usr/sbin/policy-rc.d
if [[ ! -e $policy ]]; then
  trap '"${as_root[@]}" rm -f "$policy"' EXIT
  printf '#!/bin/sh\n# Made by TAVIR scripts/setup.sh while it installs: start no service.\nexit 101\n' |
    "${as_root[@]}" tee "$policy" >/dev/null
  "${as_root[@]}" chmod 755 "$policy"
fi

echo "setup: installing ${missing[*]}"
# No question is asked (there may be no one to answer it); sudo would drop an
# exported variable, so it is given on apt-get's command line.
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

# Nothing starts at boot: the packages enable their services when installed.
for service in "${services[@]}"; do
  [[ -e /lib/systemd/system/$service.service || -e /etc/init.d/$service ]] || continue
  if command -v systemctl >/dev/null 2>&1; then
    "${as_root[@]}" systemctl disable --quiet "$service.service" 2>/dev/null || true
  fi
  if [[ -e /etc/init.d/$service ]]; then
    "${as_root[@]}" update-rc.d -f "$service" remove >/dev/null 2>&1 || true
  fi
done
