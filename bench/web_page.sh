#!/usr/bin/env bash
# The browser build's figures: the download (plain, gzip -9 and brotli), then in headless chromium
# on SwiftShader through the shipped nginx site (bench/web_page.mjs) the bytes as sent, page load
# to the first drawn frame of "Splash" on loopback and at 10 Mbit/s with 100 ms latency, frames per
# second of "Menus", "Sandbox" and level 15, the level on a phone-sized page beside the desktop
# one, and the native window's frames per second of the same scenes on Mesa's llvmpipe under Xvfb
# (bench_window).
#
#   bench/web_page.sh [BUILD_WEB_DIR] [NATIVE_BUILD_DIR]
# The figures also go to BUILD_WEB_DIR/web-figures.json. MALLDAY_BENCH_LOADS (5) page loads,
# MALLDAY_BENCH_SECONDS (10) seconds of frames per scene, MALLDAY_BENCH_THROTTLED_LOADS (3) loads
# on the slow link.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
web="$(cd "${1:-$root/build-web}" && pwd)"
native="${2:-$root/build}"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

for f in mallday.wasm mallday.js mallday.data index.html sw.js; do
    [ -f "$web/$f" ] || { echo "no $web/$f: run scripts/web-build.sh first" >&2; exit 1; }
done
echo "== download (bytes): plain, and the stored copies nginx sends (scripts/web-build.sh)"
printf '  %-22s %10s %10s %10s\n' file plain gzip-9 brotli
total=0 total_gz=0 total_br=0
for f in mallday.wasm mallday.js mallday.data index.html sw.js manifest.webmanifest; do
    plain=$(stat -c %s "$web/$f")
    gz=$(stat -c %s "$web/$f.gz" 2>/dev/null || gzip -9c "$web/$f" | wc -c)
    br=$(stat -c %s "$web/$f.br" 2>/dev/null || echo "$gz")
    total=$((total + plain)); total_gz=$((total_gz + gz)); total_br=$((total_br + br))
    printf '  %-22s %10d %10d %10d\n' "$f" "$plain" "$gz" "$br"
done
printf '  %-22s %10d %10d %10d\n' all "$total" "$total_gz" "$total_br"

echo "== the page in headless chromium"
(cd "$root/tests/web" && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund >&2; })
MALLDAY_WEB_BUILD_DIR="$web" MALLDAY_BENCH_OUT="$web/web-figures.json" node "$root/bench/web_page.mjs"

echo "== the native window on llvmpipe (Xvfb)"
if [ -x "$native/bench_window" ]; then
    SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" "$native/bench_window" \
        --benchmark_filter='BM_(MenusWindow|SandboxWindow|LevelWindow/15)/' --benchmark_min_time=5 2>/dev/null \
        | grep -E '^(BM_|Benchmark|-)' || true
else
    echo "  no $native/bench_window: build the native game for these"
fi
