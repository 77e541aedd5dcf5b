#!/usr/bin/env bash
# Builds the game and its tests with the address, undefined-behaviour and leak sanitizers into
# build-sanitize/ and runs every test there; any sanitizer report fails its test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="${MALLDAY_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMALLDAY_SANITIZE=ON -DMALLDAY_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target mallday mallday_tests
cd "$build"
ctest --output-on-failure -j"$(nproc)" --timeout 600 "$@"
