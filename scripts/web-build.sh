#!/usr/bin/env bash
# Builds the game for the browser into build-web/ with Debian's emscripten: the page, its
# service worker and manifest, the game's three files, each also stored gzipped and brotli'd. The libraries come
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

# The page's files, each replaced only when it changed, so an unchanged build keeps its
# precompressed copies (and the browser's cached ones) as they are.
page="$root/scripts/web/page"
put() { cmp -s "$1" "$2" || cp "$1" "$2"; }
for f in mallday.js mallday.wasm mallday.data; do put "$build/game/$f" "$build/$f"; done
# The version names this build's files (the page asks for them with ?v=, the service worker keeps
# them under it); the sizes are what the loading bar counts.
version="$(cat "$build/mallday.js" "$build/mallday.wasm" "$build/mallday.data" "$page"/* | sha256sum | cut -c1-12)"
sizes="{\"mallday.wasm\": $(stat -c %s "$build/mallday.wasm"), \"mallday.data\": $(stat -c %s "$build/mallday.data"), \"mallday.js\": $(stat -c %s "$build/mallday.js")}"
sed -e "s/@VERSION@/$version/g" -e "s/@FILE_SIZES@/$sizes/" "$page/index.html" >"$build/index.html.new"
sed -e "s/@VERSION@/$version/g" "$page/sw.js" >"$build/sw.js.new"
put "$build/index.html.new" "$build/index.html"
put "$build/sw.js.new" "$build/sw.js"
rm -f "$build/index.html.new" "$build/sw.js.new"
for f in manifest.webmanifest icon-192.png icon-512.png; do put "$page/$f" "$build/$f"; done

# Stored precompressed for nginx's gzip_static and brotli_static (scripts/web-serve.sh): gzip -9,
# and brotli at its best where Debian's brotli is installed. Each copy carries its file's time, so
# only a changed file is compressed again.
command -v brotli >/dev/null || echo "note: no brotli (Debian's brotli package): the page is stored gzipped only" >&2
for f in index.html sw.js manifest.webmanifest mallday.js mallday.wasm mallday.data; do
    if [ "$build/$f" -nt "$build/$f.gz" ] || [ ! -f "$build/$f.gz" ]; then
        gzip -9 -n -c "$build/$f" >"$build/$f.gz" && touch -r "$build/$f" "$build/$f.gz"
    fi
    if command -v brotli >/dev/null && { [ "$build/$f" -nt "$build/$f.br" ] || [ ! -f "$build/$f.br" ]; }; then
        brotli -q 11 -f -o "$build/$f.br" "$build/$f" && touch -r "$build/$f" "$build/$f.br"
    fi
done
echo "built $build/index.html (version $version)"
