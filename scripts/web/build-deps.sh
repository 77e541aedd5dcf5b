#!/usr/bin/env bash
# Builds the libraries of the browser build from Debian's source packages into DEPS/prefix:
# SDL2, Bullet, Recast/Detour as static emscripten libraries, and SQLite's single-file source.
# Each library is built once per source version (a stamp in DEPS/stamps); later runs do nothing.
# Usage: build-deps.sh DEPS JOBS
set -euo pipefail
deps="$1"
jobs="${2:-2}"
mkdir -p "$deps/src" "$deps/stamps" "$deps/prefix"
deps="$(cd "$deps" && pwd)"
prefix="$deps/prefix"

# apt-get source needs a deb-src line for the archive apt already uses; add one beside it when
# there is none (the same addresses and suites, so the sources match the installed packages).
ensure_source_lines() {
    apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:' && return 0
    local sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    local list=/etc/apt/sources.list.d/mallday-src.sources legacy=/etc/apt/sources.list.d/mallday-src.list
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed -e 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
            | "${sudo_cmd[@]}" tee "$list" >/dev/null
    else
        grep -h -E '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null \
            | sed -e 's/^deb /deb-src /' | sort -u | "${sudo_cmd[@]}" tee "$legacy" >/dev/null
    fi
    "${sudo_cmd[@]}" apt-get update -qq
}

# Unpacks the source package NAME once; prints its folder.
unpack() {
    local name="$1" version dir
    version="$(apt-cache showsrc "$name" | sed -n 's/^Version: //p' | head -1)"
    dir="$(ls -d "$deps/src/$name-"*/ 2>/dev/null | head -1 || true)"
    if [ -z "$dir" ]; then
        (cd "$deps/src" && apt-get source -qq "$name=$version" >&2)
        dir="$(ls -d "$deps/src/$name-"*/ | head -1)"
    fi
    echo "${dir%/}"
}

stamped() { [ -f "$deps/stamps/$1" ]; }
stamp() { touch "$deps/stamps/$1"; }

cmake_lib() {  # NAME SOURCE-DIR cmake-options...
    local name="$1" src="$2"
    shift 2
    emcmake cmake -S "$src" -B "$deps/build/$name" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build-$name.log" 2>&1
    cmake --build "$deps/build/$name" -j"$jobs" >>"$deps/build-$name.log" 2>&1
    cmake --install "$deps/build/$name" >>"$deps/build-$name.log" 2>&1
}

if stamped sdl2 && stamped bullet && stamped recast && stamped sqlite; then exit 0; fi
ensure_source_lines
started=$SECONDS

if ! stamped sdl2; then
    echo "building SDL2 for the browser" >&2
    cmake_lib sdl2 "$(unpack libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
    stamp sdl2
fi
if ! stamped bullet; then
    echo "building Bullet for the browser" >&2
    cmake_lib bullet "$(unpack bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
        -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
        -DBUILD_BULLET3=OFF -DUSE_GLUT=OFF -DINSTALL_LIBS=ON -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
    stamp bullet
fi
if ! stamped recast; then
    echo "building Recast/Detour for the browser" >&2
    cmake_lib recast "$(unpack recastnavigation)" -DRECASTNAVIGATION_DEMO=OFF \
        -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
    stamp recast
fi
if ! stamped sqlite; then
    # The single-file source is made from the source tree by its own (native) build.
    echo "making SQLite's single-file source" >&2
    src="$(unpack sqlite3)"
    mkdir -p "$deps/build/sqlite"
    (cd "$deps/build/sqlite" && "$src/configure" --disable-tcl >"$deps/build-sqlite.log" 2>&1 \
        && make sqlite3.c >>"$deps/build-sqlite.log" 2>&1)
    mkdir -p "$prefix/sqlite"
    cp "$deps/build/sqlite/sqlite3.c" "$deps/build/sqlite/sqlite3.h" "$prefix/sqlite/"
    stamp sqlite
fi
echo "libraries built in $((SECONDS - started)) s" >&2
