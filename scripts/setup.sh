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
  sox lame python3-matplotlib python3-distributed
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

# As root the packages are installed directly, otherwise through sudo. At a terminal sudo may
# ask for the password once; without one (CI, no stdin) it must not wait for an answer.
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup: these packages are missing and installing them needs root: ${missing[*]}" >&2
    echo "setup: run 'bash scripts/setup.sh' as root once, then try again." >&2
    exit 1
  fi
  as_root=(sudo)
  if [ -n "${CI:-}" ] || ! [ -t 0 ]; then
    as_root=(sudo -n)
    if ! sudo -n true 2>/dev/null; then
      echo "setup: these packages are missing and sudo needs a password: ${missing[*]}" >&2
      echo "setup: run 'sudo bash scripts/setup.sh' once at a terminal, then try again." >&2
      exit 1
    fi
  fi
fi

echo "setup: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
