#!/usr/bin/env bash
# Runs one fuzz target for a while: scripts/fuzz.sh TARGET MINUTES (targets: scene, nav_cache,
# config, driver, wav). Builds the fuzz targets with clang into build-fuzz/ first. New inputs are
# kept in build-fuzz/corpus/TARGET; a crashing input is written to build-fuzz/crashes/TARGET/ and
# belongs in fuzz/corpus/TARGET/ once fixed, so the CTest smoke run keeps trying it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
target="${1:?usage: scripts/fuzz.sh TARGET MINUTES}"
minutes="${2:?usage: scripts/fuzz.sh TARGET MINUTES}"
build="${MALLDAY_FUZZ_BUILD_DIR:-$root/build-fuzz}"
case "$target" in scene|nav_cache|config|driver|wav) ;; *) echo "unknown fuzz target $target" >&2; exit 2 ;; esac
"$root/scripts/build-fuzz.sh" "fuzz_$target"
seeds=("$root/fuzz/corpus/$target")
case "$target" in
    scene) seeds+=("$root/assets/scenes" "$root/assets/templates") ;;
    config) seeds+=("$root/assets/config") ;;
    wav) seeds+=("$root/assets/audio") ;;
esac
mkdir -p "$build/corpus/$target" "$build/crashes/$target"
exec "$build/fuzz/fuzz_$target" -max_total_time=$((minutes * 60)) -timeout=20 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$build/crashes/$target/" "$build/corpus/$target" "${seeds[@]}"
