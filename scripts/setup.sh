#!/usr/bin/env bash
# Installs every Debian package that building, testing and playing Sugary Glen needs.
# Safe to run again: it installs only what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libtinyxml2-dev rapidjson-dev libjansson-dev libsqlite3-dev zlib1g-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev librsvg2-common
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  default-jdk-headless
  xvfb xauth xdotool
  sox lame python3-matplotlib
  tiled libqt5svg5
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "setup: these packages are missing and installing them needs root: ${missing[*]}" >&2
  echo "setup: run 'sudo bash scripts/setup.sh' once, then try again." >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
