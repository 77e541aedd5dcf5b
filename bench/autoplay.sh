#!/usr/bin/env bash
# Benchmarks of the autopilot: all 27 levels headless (game seconds, real seconds, the ratio,
# peak memory), the same in a window under Xvfb on llvmpipe (frames per second), and a soak of
# every level over several seeds with the sanitizer build (levels won, crashes, leaks); and the
# by-sight pilot headless over MALLDAY_SIGHT_SEEDS seeds (levels won, its speed).
#
#   bench/autoplay.sh [headless|window|soak|by-sight|all] [BUILD_DIR] [SANITIZE_BUILD_DIR]
#   MALLDAY_SOAK_RUNS=20 bench/autoplay.sh soak
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
what="${1:-all}"
build="${2:-$root/build}"
sanitize="${3:-$root/build-sanitize}"
runs="${MALLDAY_SOAK_RUNS:-20}"

headless() {
    local data; data="$(mktemp -d)"
    echo "== all 27 levels headless"
    /usr/bin/time -f "process: %e s wall, %M KB peak resident" "$build/mallday" --headless --autoplay --data-dir "$data" 2>&1 \
        | grep -v '^\[' | tail -2
    rm -rf "$data"
}

window() {
    local data; data="$(mktemp -d)"
    echo "== all 27 levels in a window (Xvfb, llvmpipe)"
    LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" "$build/mallday" --autoplay --data-dir "$data" 2>/dev/null | tail -1
    rm -rf "$data"
}

by_sight() {
    echo "== all 27 levels headless by sight, seeds 1..${MALLDAY_SIGHT_SEEDS:-3}"
    for seed in $(seq 1 "${MALLDAY_SIGHT_SEEDS:-3}"); do
        local data; data="$(mktemp -d)"
        "$build/mallday" --headless --autoplay --by-sight --seed "$seed" --data-dir "$data" 2>/dev/null | tail -1
        rm -rf "$data"
    done
}

soak() {
    local data; data="$(mktemp -d)"
    echo "== soak: all 27 levels x $runs runs, sanitizer build (pauses and resumes come with each seed)"
    # Mesa's software driver stays loaded so blocks it still holds at exit are told by name.
    local gl; gl="$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -1)"
    LD_PRELOAD="${gl:-}" ASAN_OPTIONS="detect_leaks=1:verify_asan_link_order=0" UBSAN_OPTIONS="print_stacktrace=1" \
        LSAN_OPTIONS="suppressions=$root/scripts/sanitizers/lsan.supp:print_suppressions=0" "$sanitize/mallday" --headless --autoplay --levels "${MALLDAY_SOAK_LEVELS:-0-26}" --runs "$runs" --seed 7 \
        --data-dir "$data" > "$data/lines.txt" 2> "$data/err.txt"
    local code=$?
    tail -1 "$data/lines.txt"
    echo "exit code $code; levels not complete: $(grep -c -v ': complete,' <(grep 'level ' "$data/lines.txt"))"
    grep 'level ' "$data/lines.txt" | grep -v ': complete,' | head -20
    echo "sanitizer reports: $(grep -c -E 'ERROR: (Address|Leak)Sanitizer|runtime error' "$data/err.txt")"
    grep -E -A12 'ERROR: (Address|Leak)Sanitizer' "$data/err.txt" | head -40
    rm -rf "$data"
}

case "$what" in
    headless) headless ;;
    window) window ;;
    window-short)  # two short levels, for the frame rate alone
        data="$(mktemp -d)"
        LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" "$build/mallday" --autoplay --levels "${MALLDAY_WINDOW_LEVELS:-0-1}" \
            --data-dir "$data" 2>/dev/null | tail -3
        rm -rf "$data" ;;
    soak) soak ;;
    by-sight) by_sight ;;
    all) headless; window; by_sight; soak ;;
    *) echo "usage: $0 [headless|window|soak|by-sight|all] [BUILD_DIR] [SANITIZE_BUILD_DIR]"; exit 2 ;;
esac
