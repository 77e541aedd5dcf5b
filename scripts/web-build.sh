#!/usr/bin/env bash
# Builds the game for the browser into build-web/ with Debian's emscripten. The libraries come
# from Debian's own source packages, built once into the deps folder (build-web/deps, or
# $MALLDAY_WEB_DEPS) so that later builds only compile the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MALLDAY_WEB_BUILD_DIR:-$root/build-web}"
deps="${MALLDAY_WEB_DEPS:-$build/deps}"
jobs="${MALLDAY_JOBS:-$(( $(nproc) < 5 ? $(nproc) : 5 ))}"

"$root/scripts/install-deps.sh" "$root/scripts/web/packages.txt"
# Debian's emcc runs its JavaScript tools with whatever node comes first on the path; they need
# Debian's node modules, which another Node does not look in.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

"$root/scripts/web/build-deps.sh" "$deps" "$jobs"

emcmake cmake -S "$root" -B "$build/game" -DMALLDAY_WEB=ON -DMALLDAY_WEB_DEPS="$deps" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/game" -j"$jobs" --target mallday
cp "$build/game/mallday.js" "$build/game/mallday.wasm" "$build/game/mallday.data" "$build/"
cp "$root/scripts/web/index.html" "$build/index.html"
echo "built $build/index.html"
