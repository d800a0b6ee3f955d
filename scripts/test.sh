#!/usr/bin/env bash
# Installs what is missing, builds Orvia with its tests and benchmarks, and
# runs every test (the browser checks need Chromium and fail without it).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh"
cd "$root/build"
ctest --output-on-failure -j "$(nproc)" "$@"
