#!/usr/bin/env bash
# Sets up, builds and starts the desktop game. Arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release sugary
exec build/release/sugary "$@"
