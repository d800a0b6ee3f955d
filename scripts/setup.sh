#!/usr/bin/env bash
# Installs the Debian packages Orvia needs when any is missing, then configures
# and builds one build folder. Called by run.sh, test.sh and bench.sh:
#   setup.sh [--program] [<build folder> [-D<option>=<value> ...] [-- <target> ...]]
# The folder defaults to build/; the options serve its first configuration;
# targets after "--" are built instead of everything.
# --program installs only what building and running the program needs: no
# test libraries and no browser.
# CXX, when set, chooses the compiler of a folder configured for the first
# time; clang++ brings clang and its sanitizer runtimes with it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

program_only=false
if [ "${1:-}" = --program ]; then
  program_only=true
  shift
fi

packages=(
  cmake ninja-build ccache pkg-config g++
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  libsqlcipher-dev libjs-chart.js fonts-dejavu-core
  # The desktop's opener for reports and pages, and the file-type reader it asks.
  xdg-utils file
)
# Tests, benchmarks, the browser checks of the pages, and bench.sh's table.
$program_only || packages+=(libgtest-dev libgmock-dev googletest libbenchmark-dev chromium python3)
case "$(basename "${CXX:-g++}")" in
  clang++*) packages+=(clang libclang-rt-dev) ;;
esac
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
options=()
while (($#)) && [ "$1" != -- ]; do
  options+=("$1")
  shift
done
(($# == 0)) || shift
targets=()
(($# == 0)) || targets=(--target "$@")
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE= "${options[@]}"
fi
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
