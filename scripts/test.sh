#!/usr/bin/env bash
# Builds everything and runs every test (unit, scene and end-to-end).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"
cd "${MALLDAY_BUILD_DIR:-$root/build}"
ctest --output-on-failure -j"$(nproc)" --timeout 300
# The fuzz targets, built with clang and libFuzzer in their own folder, each run a few seconds on
# its corpus so an input that once crashed a reader keeps being tried.
export MALLDAY_FUZZ_BUILD_DIR="${MALLDAY_FUZZ_SMOKE_DIR:-$root/build-fuzz-smoke}"
MALLDAY_FUZZ_OPT=-O0 "$root/scripts/build-fuzz.sh"
cd "$MALLDAY_FUZZ_BUILD_DIR"
ctest --output-on-failure -j"$(nproc)" --timeout 120
