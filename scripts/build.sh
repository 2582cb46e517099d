#!/usr/bin/env bash
# Configures and builds one preset (default: debug), optionally only some targets.
# Usage: scripts/build.sh [preset] [target...]   (SUGARY_JOBS=N limits parallel jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
shift || true
if [ ! -f "build/$preset/CMakeCache.txt" ]; then
  cmake --preset "$preset" >/dev/null
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build --preset "$preset" -j "${SUGARY_JOBS:-$(nproc)}" "${targets[@]}"
