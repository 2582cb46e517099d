#!/usr/bin/env bash
# Builds the libraries the browser build links, for WebAssembly, from Debian's own source
# packages: zlib, freetype, SDL2 with SDL2_image, SDL2_ttf and SDL2_mixer, tinyxml2, Jansson
# and SQLite, all static and compiled for threads (the life timer runs on a thread of its own).
# RapidJSON is headers only; its Debian headers are copied in.
#
# They go into one prefix in a cache outside the clone, keyed by the compiler's version and
# every source package's version, so a clone builds them once per machine and a new version
# of any of them builds a fresh prefix. Prints the prefix on standard output.
#
# Usage: scripts/web-libs.sh     (SUGARY_WEB_CACHE overrides ~/.cache/sugary-web;
#                                 SUGARY_JOBS limits parallel jobs)
set -euo pipefail
cd "$(dirname "$0")/.."

export NODE_PATH=/usr/share/nodejs  # emcc's optimiser needs Debian's acorn
SOURCES=(zlib freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer tinyxml2 jansson sqlite3)
jobs="${SUGARY_JOBS:-$(nproc)}"
cache="${SUGARY_WEB_CACHE:-$HOME/.cache/sugary-web}"
# Raised when the way the libraries are built changes, so an old prefix is not reused.
recipe=2

say() { echo "web-libs: $*" >&2; }

source_version() {
  apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ { print $2; exit }'
}

key="emcc-$(emcc -dumpversion)-r$recipe"
for name in "${SOURCES[@]}"; do
  version=$(source_version "$name")
  if [ -z "$version" ]; then
    say "no Debian source package '$name' (is the deb-src entry in place? run scripts/web-setup.sh)"
    exit 1
  fi
  key="$key-$name-$version"
done
key_hash=$(printf '%s' "$key" | sha1sum | cut -c1-12)
prefix="$cache/libs-$key_hash"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

say "building the libraries into $prefix (once per set of versions)"
work="$cache/work-$key_hash"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
printf '%s\n' "$key" >"$prefix/versions.txt"

# Every library is compiled for threads and for size, like the game.
export CFLAGS="-pthread -O2"
export CXXFLAGS="-pthread -O2"
cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_C_FLAGS="$CFLAGS" -DCMAKE_CXX_FLAGS="$CXXFLAGS")

# Fetches NAME's original tarball and unpacks it; prints the source folder.
unpack() {
  local name=$1 tarball dir
  (cd "$work/src" && apt-get source --download-only -qq "$name" >/dev/null 2>&1) || {
    say "apt-get source $name failed"
    exit 1
  }
  tarball=$(ls "$work/src/${name}_"*.orig.tar.* 2>/dev/null | head -n1)
  [ -n "$tarball" ] || { say "no original tarball for $name"; exit 1; }
  dir="$work/$name"
  mkdir -p "$dir"
  tar -xf "$tarball" -C "$dir" --strip-components=1
  echo "$dir"
}

cmake_lib() {
  local name=$1 dir
  shift
  dir=$(unpack "$name")
  say "$name"
  emcmake cmake -S "$dir" -B "$dir/build" "${cmake_common[@]}" "$@" >"$work/$name.log" 2>&1 &&
    cmake --build "$dir/build" -j "$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$dir/build" >>"$work/$name.log" 2>&1 || {
    say "$name failed; the last lines of $work/$name.log:"
    tail -n 30 "$work/$name.log" >&2
    exit 1
  }
}

# zlib's CMake file does not work under emcmake; its own configure does.
dir=$(unpack zlib)
say zlib
(cd "$dir" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a &&
  emmake make install) >"$work/zlib.log" 2>&1 || { tail -n 30 "$work/zlib.log" >&2; exit 1; }

# Against the zlib above: left to itself, freetype compiles a second copy of zlib into itself.
cmake_lib freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON
cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF
cmake_lib libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
cmake_lib libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
  -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_SAMPLES=OFF
cmake_lib tinyxml2 -Dtinyxml2_BUILD_TESTING=OFF
cmake_lib jansson -DJANSSON_BUILD_DOCS=OFF -DJANSSON_EXAMPLES=OFF -DJANSSON_WITHOUT_TESTS=ON

# SQLite: its single source file is made from the source tree with the host's compiler and
# tclsh, then compiled for WebAssembly.
dir=$(unpack sqlite3)
say sqlite3
(cd "$dir" && mkdir -p host && cd host && ../configure >/dev/null && make sqlite3.c >/dev/null &&
  emcc $CFLAGS -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=1 -c sqlite3.c -o sqlite3.o &&
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$prefix/include/") \
  >"$work/sqlite3.log" 2>&1 || { tail -n 30 "$work/sqlite3.log" >&2; exit 1; }

# RapidJSON: headers only, from Debian's rapidjson-dev.
if [ -d /usr/include/rapidjson ]; then
  cp -r /usr/include/rapidjson "$prefix/include/"
else
  say "RapidJSON's headers are missing (Debian package rapidjson-dev)"
  exit 1
fi

rm -rf "$work"
touch "$prefix/.complete"
say "done"
echo "$prefix"
