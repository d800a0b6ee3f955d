#!/usr/bin/env bash
# Installs what is missing, builds Orvia and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh"
exec "$root/build/bin/orvia"
