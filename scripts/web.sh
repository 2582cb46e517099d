#!/usr/bin/env bash
# Sets up what is missing, builds the game for the browser into build/web/ and serves it on
# http://127.0.0.1:8080/ (the address is printed; Ctrl-C stops the server).
#
# Usage: scripts/web.sh [--build-only] [--listen ADDR] [--help]
#   --build-only   build the page and stop
#   --listen ADDR  serve on ADDR instead of 127.0.0.1 (0.0.0.0: a phone on the same network)
#   PORT=N         serve on port N (default 8080)
#   SUGARY_JOBS=N  parallel build jobs; SUGARY_WEB_CACHE: where the built libraries are kept
#                  (default ~/.cache/sugary-web)
# The page: build/web/page/index.html (?host=succeed|fail|never&hostDelay=SECONDS choose how
# the substitute host answers). Exit codes: 0 built (and served until stopped), 1 set-up or
# build failed, 2 bad arguments.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; }
build_only=0
listen=127.0.0.1
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=1 ;;
    --listen)
      [ $# -ge 2 ] && [ -n "$2" ] || { echo "web: --listen needs an address" >&2; exit 2; }
      listen=$2
      shift ;;
    --listen=*) listen=${1#--listen=} ;;
    -h|--help) usage; exit 0 ;;
    *) echo "web: unknown argument '$1' (try --help)" >&2; exit 2 ;;
  esac
  shift
done
port=${PORT:-8080}
if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "web: PORT must be a port number, not '$port'" >&2
  exit 2
fi

bash scripts/web-setup.sh || exit 1
export NODE_PATH=/usr/share/nodejs  # emcc's optimiser needs Debian's acorn
prefix=$(bash scripts/web-libs.sh) || exit 1

build=build/web/cmake
mkdir -p build/web
if [ ! -f "$build/CMakeCache.txt" ] || ! grep -q "SUGARY_WEB_PREFIX:PATH=$prefix\$" "$build/CMakeCache.txt"; then
  emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUGARY_WERROR=OFF \
    -DSUGARY_WEB_PREFIX="$prefix" >"build/web/configure.log" 2>&1 || {
    tail -n 30 build/web/configure.log >&2
    echo "web: configuring the browser build failed (build/web/configure.log)" >&2
    exit 1
  }
fi
cmake --build "$build" -j "${SUGARY_JOBS:-$(nproc)}" --target sugary-web || {
  echo "web: the browser build failed" >&2
  exit 1
}
rm -rf build/web/page
cp -r "$build/page" build/web/page
echo "web: built build/web/page/index.html"
[ "$build_only" -eq 1 ] && exit 0

echo "web: serving on http://$listen:$port/ (Ctrl-C stops)"
exec python3 tools/web/serve.py --root build/web/page --listen "$listen" --port "$port"
