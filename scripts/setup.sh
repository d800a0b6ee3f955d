#!/usr/bin/env bash
# Installs the Debian packages Orvia needs when any is missing, then configures
# and builds one build folder. Called by run.sh and test.sh:
#   setup.sh [<build folder> [-D<option>=<value> ...]]
# The folder defaults to build/; the options serve its first configuration.
# CXX, when set, chooses the compiler of a folder configured for the first time.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(
  cmake ninja-build ccache pkg-config g++
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  libsqlcipher-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  chromium libjs-chart.js fonts-dejavu-core
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# ccache shares results between clones in different folders, and between the
# build folders of one clone.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_COMPILERCHECK=content

build="${1:-$root/build}"
(($# == 0)) || shift
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE= "$@"
fi
cmake --build "$build" -j "$(nproc)"
