#!/usr/bin/env bash
# Installs what the browser build needs beyond the desktop set-up: Debian's Emscripten, the
# host tools that make SQLite's single source file, Chromium for the browser test, and a
# deb-src entry so that the libraries' sources come from Debian's own source packages.
# Safe to run again: it installs only what is missing.
set -euo pipefail

PACKAGES=(emscripten node-acorn tcl chromium cmake ninja-build make pkg-config python3 dpkg-dev xz-utils
  rapidjson-dev fonts-dejavu-core)

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "web-setup: installing packages needs root; run 'bash scripts/web-setup.sh' as root once" >&2
    exit 1
  fi
  as_root=(sudo)
  if [ -n "${CI:-}" ] || ! [ -t 0 ]; then as_root=(sudo -n); fi
fi

# A deb-src twin of every Debian deb entry, so that `apt-get source` finds the libraries.
src_list=/etc/apt/sources.list.d/sugary-deb-src.sources
need_update=0
if [ ! -f "$src_list" ] && [ -f /etc/apt/sources.list.d/debian.sources ]; then
  echo "web-setup: adding Debian's source packages ($src_list)"
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
    "${as_root[@]}" tee "$src_list" >/dev/null
  need_update=1
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ] || [ "$need_update" -eq 1 ]; then
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "web-setup: installing ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
