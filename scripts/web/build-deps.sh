#!/usr/bin/env bash
# Builds the libraries of the browser build from Debian's source packages: SDL2, Bullet and
# Recast/Detour as static emscripten libraries, and SQLite's single-file source. They land in a
# folder of CACHE named after what makes them (the Debian source versions, the emscripten version
# and this recipe), so a machine builds each set once, a new source version or recipe builds
# afresh beside the old, and two checkouts share one set. Prints that folder.
# Usage: build-deps.sh CACHE JOBS
set -euo pipefail
cache="$1"
jobs="${2:-2}"
recipe="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
# The crowd's patch the desktop build applies as well, so walkers walk alike in both.
crowd_patch="$(cd "$(dirname "$0")/../native" && pwd)/detourcrowd-keep-corners.patch"
mkdir -p "$cache/src"
cache="$(cd "$cache" && pwd)"

# apt-get source needs a deb-src line for the archive apt already uses; add one beside it when
# there is none (the same addresses and suites, so the sources match the installed packages).
ensure_source_lines() {
    apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:' && return 0
    echo "adding deb-src lines for Debian's source packages" >&2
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
    apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:' \
        || { echo "error: apt knows no source packages even after adding deb-src lines" >&2; exit 1; }
}

source_version() { apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -1; }

ensure_source_lines
declare -A version
for name in libsdl2 bullet recastnavigation sqlite3; do
    version[$name]="$(source_version "$name")"
    [ -n "${version[$name]}" ] || { echo "error: no Debian source package $name" >&2; exit 1; }
done
key="$(printf '%s\n' "${version[libsdl2]}" "${version[bullet]}" "${version[recastnavigation]}" \
        "${version[sqlite3]}" "$(emcc --version | head -1)" | cat - "$recipe" "$crowd_patch" | sha256sum | cut -c1-12)"
deps="$cache/$key"
prefix="$deps/prefix"
mkdir -p "$deps/stamps" "$prefix"
# One build of a set at a time: a second checkout waits, then finds it made.
exec 9>"$deps/lock"
flock 9
if [ -f "$deps/done" ]; then echo "$deps"; exit 0; fi
started=$SECONDS
# One line per stage on standard error, with the seconds since the libraries' build began, so a
# long first build shows where it is.
# (Descriptor 8 is the script's standard error, also inside a step whose output goes to its log.)
exec 8>&2
stage() { echo "web libraries [$((SECONDS - started)) s]: $*" >&8; }

# Unpacks source package NAME at its version once (kept beside the sets that use it); prints its
# folder.
unpack() {
    local name="$1" where="$cache/src/$1/${version[$1]}"
    if [ ! -f "$where/.unpacked" ]; then
        stage "fetching and unpacking Debian's source of $name ${version[$name]}"
        rm -rf "$where" && mkdir -p "$where"
        (cd "$where" && apt-get source -qq "$name=${version[$name]}" >&2) \
            || { echo "error: apt-get source $name=${version[$name]} failed" >&2; exit 1; }
        touch "$where/.unpacked"
    fi
    ls -d "$where/$name-"*/ | head -1 | sed 's:/$::'
}

stamped() { [ -f "$deps/stamps/$1" ]; }
stamp() { touch "$deps/stamps/$1"; }

# NAME SOURCE-DIR TARGETS cmake-options...: configures and builds TARGETS (empty: everything)
# with emcmake, as Release unless the options say otherwise; the log is DEPS/build-NAME.log.
cmake_lib() {
    local name="$1" src="$2" targets="$3"
    shift 3
    local log="$deps/build-$name.log"
    stage "$name: configuring (emcmake; the log is $log)"
    if ! { emcmake cmake -S "$src" -B "$deps/build/$name" -DCMAKE_BUILD_TYPE=Release \
               -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" \
           && stage "$name: compiling with $jobs jobs" \
           && cmake --build "$deps/build/$name" -j"$jobs" ${targets:+--target $targets}; } >"$log" 2>&1; then
        tail -30 "$log" >&2
        echo "error: building $name failed; the whole log is $log" >&2
        exit 1
    fi
}

if ! stamped sdl2; then
    # Only what the game uses: video (with its events) and audio. Without the renderer, the
    # joystick and the rest, less to compile and less for the page to download.
    cmake_lib sdl2 "$(unpack libsdl2)" "" -DCMAKE_BUILD_TYPE=MinSizeRel -DSDL_SHARED=OFF -DSDL_STATIC=ON \
        -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF \
        -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF \
        -DSDL_FILESYSTEM=OFF
    stage "sdl2: installing into $prefix"
    cmake --install "$deps/build/sdl2" >>"$deps/build-sdl2.log" 2>&1
    stamp sdl2
fi
if ! stamped bullet; then
    # The three libraries the physics uses; their headers as Bullet installs them.
    src="$(unpack bullet)"
    cmake_lib bullet "$src" "BulletDynamics BulletCollision LinearMath" -DBUILD_BULLET2_DEMOS=OFF \
        -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
        -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DUSE_GLUT=OFF -DINSTALL_LIBS=ON -DBUILD_ENET=OFF \
        -DBUILD_CLSOCKET=OFF
    stage "bullet: installing into $prefix"
    mkdir -p "$prefix/lib" "$prefix/include/bullet"
    for lib in BulletDynamics BulletCollision LinearMath; do
        cp "$(find "$deps/build/bullet" -name "lib$lib.a" | head -1)" "$prefix/lib/"
    done
    (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
    stamp bullet
fi
if ! stamped recast; then
    # Patched in a copy: the unpacked source stays as Debian ships it.
    rm -rf "$deps/build/recast-src" && mkdir -p "$deps/build"
    cp -r "$(unpack recastnavigation)" "$deps/build/recast-src"
    src="$deps/build/recast-src"
    patch -s -p1 -d "$src" < "$crowd_patch" \
        || { echo "error: detourcrowd-keep-corners.patch no longer applies to recastnavigation" >&2; exit 1; }
    cmake_lib recast "$src" "Recast Detour DetourCrowd" -DRECASTNAVIGATION_DEMO=OFF \
        -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
    stage "recast: installing into $prefix"
    mkdir -p "$prefix/lib" "$prefix/include/recastnavigation"
    for lib in Recast Detour DetourCrowd; do
        cp "$(find "$deps/build/recast" -name "lib$lib.a" | head -1)" "$prefix/lib/"
        cp "$src/$lib/Include/"*.h "$prefix/include/recastnavigation/"
    done
    stamp recast
fi
if ! stamped sqlite; then
    # The single-file source is made from the source tree by its own (native) build.
    stage "sqlite: making the single-file source (a native configure and make)"
    src="$(unpack sqlite3)"
    mkdir -p "$deps/build/sqlite"
    if ! (cd "$deps/build/sqlite" && "$src/configure" --disable-tcl && make sqlite3.c) >"$deps/build-sqlite.log" 2>&1; then
        tail -30 "$deps/build-sqlite.log" >&2
        echo "error: making sqlite3.c failed; the whole log is $deps/build-sqlite.log" >&2
        exit 1
    fi
    mkdir -p "$prefix/sqlite"
    cp "$deps/build/sqlite/sqlite3.c" "$deps/build/sqlite/sqlite3.h" "$prefix/sqlite/"
    stamp sqlite
fi
# The object files are not needed once the libraries are in the prefix.
rm -rf "$deps/build"
touch "$deps/done"
stage "done: the libraries are in $deps"
echo "$deps"
