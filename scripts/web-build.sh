#!/usr/bin/env bash
# Builds the game for the browser into build-web/ with Debian's emscripten. The libraries come
# from Debian's own source packages, built once per machine into a cache outside the checkout
# ($MALLDAY_WEB_DEPS, by default ~/.cache/mallday/web-deps) so that later builds only compile the
# game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MALLDAY_WEB_BUILD_DIR:-$root/build-web}"
deps_cache="${MALLDAY_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/mallday/web-deps}"
jobs="${MALLDAY_JOBS:-$(( $(nproc) < 5 ? $(nproc) : 5 ))}"

"$root/scripts/install-deps.sh" "$root/scripts/web/packages.txt"
for tool in emcc emcmake node pyftsubset; do
    command -v "$tool" >/dev/null || { echo "error: $tool is missing after installing scripts/web/packages.txt" >&2; exit 1; }
done
# Debian's emcc runs its JavaScript tools with whatever node comes first on the path; they need
# Debian's node modules, which another Node does not look in.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

deps="$("$root/scripts/web/build-deps.sh" "$deps_cache" "$jobs")"

emcmake cmake -S "$root" -B "$build/game" -DMALLDAY_WEB=ON -DMALLDAY_WEB_DEPS="$deps" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/game" -j"$jobs" --target mallday
cp "$build/game/mallday.js" "$build/game/mallday.wasm" "$build/game/mallday.data" "$build/"
cp "$root/scripts/web/index.html" "$build/index.html"
echo "built $build/index.html"
