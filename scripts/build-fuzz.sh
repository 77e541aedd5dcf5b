#!/usr/bin/env bash
# Builds the fuzz targets (or the ones named) with clang and libFuzzer into build-fuzz/.
# MALLDAY_FUZZ_OPT picks the optimisation (-O1 by default, for long runs; the test script's short
# runs use -O0 in build-fuzz-smoke/, which compiles in about half the time).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="${MALLDAY_FUZZ_BUILD_DIR:-$root/build-fuzz}"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DMALLDAY_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="${MALLDAY_FUZZ_OPT:--O1} -gline-tables-only" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j"${MALLDAY_JOBS:-$(nproc)}" "${targets[@]}"
