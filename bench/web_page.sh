#!/usr/bin/env bash
# The browser build's figures: the download (wasm, script, data package, plain and gzip -9), page
# load to the first drawn frame of "Splash" and frames per second of "Menus", "Sandbox" and level
# 15 in headless chromium on SwiftShader (bench/web_page.mjs), and beside them the native window's
# frames per second of the same scenes on Mesa's llvmpipe under Xvfb (bench_window).
#
#   bench/web_page.sh [BUILD_WEB_DIR] [NATIVE_BUILD_DIR]
# The figures also go to BUILD_WEB_DIR/web-figures.json. MALLDAY_BENCH_LOADS (5) page loads,
# MALLDAY_BENCH_SECONDS (10) seconds of frames per scene.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
web="$(cd "${1:-$root/build-web}" && pwd)"
native="${2:-$root/build}"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

for f in mallday.wasm mallday.js mallday.data index.html; do
    [ -f "$web/$f" ] || { echo "no $web/$f: run scripts/web-build.sh first" >&2; exit 1; }
done
echo "== download (bytes)"
printf '  %-14s %10s %10s\n' file plain gzip-9
total=0 total_gz=0
for f in mallday.wasm mallday.js mallday.data index.html; do
    plain=$(stat -c %s "$web/$f")
    gz=$(gzip -9c "$web/$f" | wc -c)
    total=$((total + plain)); total_gz=$((total_gz + gz))
    printf '  %-14s %10d %10d\n' "$f" "$plain" "$gz"
done
printf '  %-14s %10d %10d\n' all "$total" "$total_gz"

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
