#!/usr/bin/env bash
# Installs what the browser build needs (Debian's emscripten and chromium) and cross-builds the
# C and C++ libraries the game links from Debian's own source packages into a cache folder,
# once per machine: emscripten's ports would download their sources, which this build never
# does. A library already built (its stamp present) is skipped, so a second run does nothing.
#
#   scripts/web/build-libs.sh          prints the cache folder's prefix on its last line
#
# The cache is CRASHWAY_WEB_DEPS, else $XDG_CACHE_HOME/crashway/web-deps, else
# ~/.cache/crashway/web-deps: outside the build folder, so `make clean` keeps it.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
cache="${CRASHWAY_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/crashway/web-deps}"
prefix="$cache/prefix"
work="$cache/work"
jobs="${JOBS:-$(nproc)}"
# Bumped whenever a library's build below changes, so the cache is built again.
recipe=2

bash "$here/../install-deps.sh" emscripten chromium dpkg-dev tcl >&2
# emcc's link step loads Debian's acorn from the system's node folder.
export NODE_PATH=/usr/share/nodejs
mkdir -p "$prefix" "$work"

done_stamp() { echo "$prefix/.built-$1-$recipe"; }

# `apt-get source` needs deb-src lines: the same archives and suites as the configured deb ones.
ensure_source_lists() {
  if apt-get indextargets --format '$(IDENTIFIER)' 2>/dev/null | grep -qx 'Sources'; then return; fi
  local list=/etc/apt/sources.list.d/crashway-deb-src.sources
  local sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  python3 "$here/deb_src_entries.py" | "${sudo_cmd[@]}" tee "$list" >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
}

# Unpacks a Debian source package into the work folder once; prints its folder.
source_of() {
  local package="$1"
  local dir
  dir="$(find "$work/src" -maxdepth 1 -type d -name "$2-*" 2>/dev/null | head -n1)"
  if [ -z "$dir" ]; then
    ensure_source_lists
    mkdir -p "$work/src"
    (cd "$work/src" && apt-get source -qq "$package" >&2)
    dir="$(find "$work/src" -maxdepth 1 -type d -name "$2-*" | head -n1)"
  fi
  echo "$dir"
}

# Configures, builds and installs one CMake project into the prefix.
cmake_build() {
  local name="$1" source="$2"
  shift 2
  local build="$work/build-$name"
  rm -rf "$build"
  emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="-sUSE_SDL=0" -DCMAKE_CXX_FLAGS="-sUSE_SDL=0" "$@" >&2
  cmake --build "$build" -j "$jobs" >&2
  cmake --install "$build" >&2
}

build_sdl2() {
  cmake_build sdl2 "$(source_of libsdl2 libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF
}

build_freetype() {
  cmake_build freetype "$(source_of freetype freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sdl2_ttf() {
  cmake_build sdl2_ttf "$(source_of libsdl2-ttf libsdl2-ttf)" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_INSTALL=ON
}

build_bullet() {
  cmake_build bullet "$(source_of bullet bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=ON -DUSE_DOUBLE_PRECISION=OFF
}

# The amalgamation the source tree makes, compiled alone: one thread, no extensions, no WAL
# (which needs shared memory).
build_sqlite() {
  local source build
  source="$(source_of sqlite3 sqlite3)"
  build="$work/build-sqlite"
  rm -rf "$build" && mkdir -p "$build"
  (cd "$build" && "$source/configure" --disable-tcl >&2 && make sqlite3.c >&2)
  emcc -O2 -c "$build/sqlite3.c" -o "$build/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_OMIT_WAL
  mkdir -p "$prefix/lib" "$prefix/include"
  emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
  cp "$build/sqlite3.h" "$prefix/include/"
}

# GoogleTest from the sources libgtest-dev ships, for the unit tests that run in node.
build_gtest() {
  cmake_build gtest /usr/src/googletest -Dgtest_disable_pthreads=ON -DCMAKE_CXX_FLAGS="-sUSE_SDL=0 -fexceptions"
}

# Header-only libraries come from Debian's packages, under the prefix so that the cross build
# never looks into the host's include folder (its C library headers are not emscripten's).
build_headers() {
  mkdir -p "$prefix/include"
  for dir in glm nlohmann stb; do ln -sfn "/usr/include/$dir" "$prefix/include/$dir"; done
}

# stb is headers only, yet Debian's package carries the implementation in a library: so here.
build_stb() {
  local build="$work/build-stb"
  mkdir -p "$build" "$prefix/lib"
  local part objects=()
  for part in image image_write; do
    printf '#define STB_%s_IMPLEMENTATION\n#include <stb_%s.h>\n' "${part^^}" "$part" >"$build/stb_$part.c"
    emcc -O2 -c "$build/stb_$part.c" -I/usr/include/stb -o "$build/stb_$part.o"
    objects+=("$build/stb_$part.o")
  done
  rm -f "$prefix/lib/libstb.a"
  emar rcs "$prefix/lib/libstb.a" "${objects[@]}"
}

for lib in headers stb sdl2 freetype sdl2_ttf bullet sqlite gtest; do
  if [ ! -e "$(done_stamp "$lib")" ]; then
    echo "cross-building $lib into $prefix" >&2
    "build_$lib"
    touch "$(done_stamp "$lib")"
  fi
done
echo "$prefix"
