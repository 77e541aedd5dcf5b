#!/usr/bin/env bash
# Builds the game and its tests with the address, undefined-behaviour and leak sanitizers into
# build-sanitize/ and runs every test there; any sanitizer report fails its test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="${MALLDAY_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
# -O1 with line tables only: half the compile time of -O2 -g under the sanitizers, and reports
# still name the function and line.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1" -DMALLDAY_SANITIZE=ON -DMALLDAY_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target mallday mallday_tests
cd "$build"
ctest --output-on-failure -j"$(nproc)" --timeout 600 "$@"
