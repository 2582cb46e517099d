#!/usr/bin/env bash
# Installs what is missing (scripts/setup.sh), then configures and builds one preset
# (default: debug): the game, sugary-lab, the tests and the benchmarks, or only the targets
# named.
# Usage: scripts/build.sh [preset] [target...]   (SUGARY_JOBS=N limits parallel jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
shift || true
bash scripts/setup.sh
if [ ! -f "build/$preset/CMakeCache.txt" ]; then
  cmake --preset "$preset" >/dev/null
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build --preset "$preset" -j "${SUGARY_JOBS:-$(nproc)}" "${targets[@]}"
