#!/usr/bin/env bash
# Installs what is missing, builds the program and its maintenance command
# orvia-tools optimised (Release) in build-run/, without tests or benchmarks,
# and starts Orvia. Arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-run"
bash "$root/scripts/setup.sh" --program "$build" -DCMAKE_BUILD_TYPE=Release -DORVIA_TESTS=OFF -DORVIA_BENCH=OFF
exec "$build/bin/orvia" "$@"
