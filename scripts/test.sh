#!/usr/bin/env bash
# Sets up, builds and runs every test. Usage: scripts/test.sh [preset] (default: debug)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
bash scripts/build.sh "$preset"
ctest --preset "$preset"
