#!/usr/bin/env bash
# Sets up, builds and starts the desktop game. Arguments go to the game (try --help).
# Builds the headless lab (build/release/sugary-lab) beside it; `bash scripts/build.sh
# release` builds everything, the tests and the benchmarks too.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release sugary sugary-lab
exec build/release/sugary "$@"
