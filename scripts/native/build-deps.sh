#!/usr/bin/env bash
# Builds a library of the desktop game from Debian's own source package, the way the browser's
# libraries are made (scripts/web/build-deps.sh): the set lands in a folder of CACHE named after
# what makes it (the Debian source version, the compiler, this recipe and its patches), a
# machine builds it once, and every checkout shares it. Prints that folder; its prefix/ holds
# lib/ and include/.
#
# bullet: made for speed, thread-safe with Bullet's own task scheduler, so the multithreaded
#   world and solver exist, and with SSE when "sse" is asked for (Debian's build turns it on only
#   for Windows and macOS, so the SIMD constraint solver and the aligned vector maths are left out
#   on Linux). Headers in include/bullet/.
# recast: Recast, Detour and DetourCrowd, with the crowd patched to keep each agent's steering
#   corners while its corridor holds (detourcrowd-keep-corners.patch beside this file). Headers in
#   include/recastnavigation/.
# Usage: build-deps.sh CACHE JOBS bullet [sse] | build-deps.sh CACHE JOBS recast
set -euo pipefail
cache="$1"
jobs="${2:-2}"
library="${3:-bullet}"
simd="${4:-}"
here="$(cd "$(dirname "$0")" && pwd)"
recipe="$here/$(basename "$0")"
crowd_patch="$here/detourcrowd-keep-corners.patch"
case "$library" in
    bullet) package=bullet ;;
    recast) package=recastnavigation ;;
    *) echo "error: no recipe for library '$library' (bullet or recast)" >&2; exit 2 ;;
esac
mkdir -p "$cache/src"
cache="$(cd "$cache" && pwd)"
# Always the system's compiler, whatever CC and CXX say: the clang fuzz build links the same set.
cxx=c++

# apt-get source needs a deb-src line for the archive apt already uses; add one beside it when
# there is none (the same addresses and suites, so the sources match the installed packages).
ensure_source_lines() {
    apt-cache showsrc "$package" 2>/dev/null | grep -q '^Package:' && return 0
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
    apt-cache showsrc "$package" 2>/dev/null | grep -q '^Package:' \
        || { echo "error: apt knows no source packages even after adding deb-src lines" >&2; exit 1; }
}

ensure_source_lines
version="$(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -V | tail -1)"
[ -n "$version" ] || { echo "error: no Debian source package $package" >&2; exit 1; }
key="$(printf '%s\n' "$library" "$version" "$("$cxx" --version | head -1)" "$(uname -m)" "$simd" \
        | cat - "$recipe" "$crowd_patch" | sha256sum | cut -c1-12)"
deps="$cache/$key"
prefix="$deps/prefix"
mkdir -p "$deps"
# One build of a set at a time: a second checkout waits, then finds it made.
exec 9>"$deps/lock"
flock 9
if [ -f "$deps/done" ]; then echo "$deps"; exit 0; fi
started=$SECONDS

where="$cache/src/$package/$version"
if [ ! -f "$where/.unpacked" ]; then
    rm -rf "$where" && mkdir -p "$where"
    (cd "$where" && apt-get source -qq "$package=$version" >&2) \
        || { echo "error: apt-get source $package=$version failed" >&2; exit 1; }
    touch "$where/.unpacked"
fi
# The unpacked source stays as Debian ships it; the build patches a copy.
rm -rf "$deps/build" "$prefix"
mkdir -p "$deps/build" "$prefix/lib"
src="$deps/build/$package"
cp -r "$(ls -d "$where/$package-"*/ | head -1)" "$src"

build_bullet() {
    local scalar islands log="$deps/build-bullet.log"
    mkdir -p "$prefix/include/bullet"

    # SSE on 64-bit Linux as on macOS: the same branch of btScalar.h (always-inline maths, 16-byte
    # aligned vectors, BT_USE_SSE), which also compiles the SSE2 rows of the constraint solver.
    if [ "$simd" = sse ]; then
        scalar="$src/src/LinearMath/btScalar.h"
        sed -i -e 's/#if (defined (__APPLE__) && (!defined (BT_USE_DOUBLE_PRECISION)))/#if ((defined (__APPLE__) || (defined (__linux__) \&\& defined (__x86_64__))) \&\& (!defined (BT_USE_DOUBLE_PRECISION)))/' "$scalar"
        grep -q 'defined (__linux__) && defined (__x86_64__)' "$scalar" \
            || { echo "error: btScalar.h of bullet $version no longer has the line this recipe patches" >&2; exit 1; }
    fi

    # The multithreaded islands look up the island of a joint between two bodies of which neither
    # is dynamic (kinematic limbs of a ragdoll) at index -1, past the start of their table; the
    # single-threaded world leaves such joints out, and so does this.
    islands="$src/src/BulletDynamics/Dynamics/btSimulationIslandManagerMt.cpp"
    sed -i -e 's/if (Island\* island = getIsland(islandId))/if (Island* island = islandId >= 0 ? getIsland(islandId) : NULL)/' "$islands"
    [ "$(grep -c 'islandId >= 0 ? getIsland(islandId) : NULL' "$islands")" = 2 ] \
        || { echo "error: btSimulationIslandManagerMt.cpp of bullet $version no longer has the lines this recipe patches" >&2; exit 1; }

    echo "building bullet $version for the desktop (multithreaded${simd:+, $simd})" >&2
    # Position-independent, so the static libraries link into any executable of the build.
    if ! { CC=cc CXX=c++ cmake -S "$src" -B "$deps/build/out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
               -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DUSE_DOUBLE_PRECISION=OFF \
               -DBULLET2_MULTITHREADING=ON -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
               -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
               -DBUILD_BULLET3=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON \
               -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
           && cmake --build "$deps/build/out" -j"$jobs" --target BulletDynamics BulletCollision LinearMath; } >"$log" 2>&1; then
        tail -30 "$log" >&2
        echo "error: building bullet failed; the whole log is $log" >&2
        exit 1
    fi
    for lib in BulletDynamics BulletCollision LinearMath; do
        cp "$(find "$deps/build/out" -name "lib$lib.a" | head -1)" "$prefix/lib/"
    done
    (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
    # What code compiled against these headers must define as well (the thread-safe build's locks).
    echo "BT_THREADSAFE=1" > "$prefix/definitions.txt"
}

# The crowd as Detour ships it finds every walking agent's corners (the straight path along its
# corridor) in every update, the largest part of a crowd update; the patch keeps them while the
# corridor and the agent's place along it still give the same ones.
build_recast() {
    patch -s -p1 -d "$src" < "$crowd_patch" \
        || { echo "error: detourcrowd-keep-corners.patch no longer applies to recastnavigation $version" >&2; exit 1; }
    local log="$deps/build-recast.log"
    echo "building recastnavigation $version for the desktop (the crowd keeps its corners)" >&2
    if ! { CC=cc CXX=c++ cmake -S "$src" -B "$deps/build/out" -DCMAKE_BUILD_TYPE=Release \
               -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
               -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF \
           && cmake --build "$deps/build/out" -j"$jobs" --target Recast Detour DetourCrowd; } >"$log" 2>&1; then
        tail -30 "$log" >&2
        echo "error: building recastnavigation failed; the whole log is $log" >&2
        exit 1
    fi
    mkdir -p "$prefix/include/recastnavigation"
    for lib in Recast Detour DetourCrowd; do
        cp "$(find "$deps/build/out" -name "lib$lib.a" | head -1)" "$prefix/lib/"
        cp "$src/$lib/Include/"*.h "$prefix/include/recastnavigation/"
    done
}

"build_$library"
rm -rf "$deps/build"
touch "$deps/done"
echo "$library built in $((SECONDS - started)) s into $deps" >&2
echo "$deps"
