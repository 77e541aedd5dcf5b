#!/usr/bin/env bash
# Builds the game and its tests with the address, undefined-behaviour and leak sanitizers into
# build-sanitize/ and runs the tests there (arguments go to ctest, e.g. -E '^e2e\.'); any
# sanitizer report fails its test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="${MALLDAY_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
# -O1 with line tables only: half the compile time of -O2 -g under the sanitizers, and reports
# still name the function and line.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1" -DMALLDAY_SANITIZE=ON -DMALLDAY_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target mallday mallday_tests fuzz_replays
cd "$build"

export ASAN_OPTIONS=detect_leaks=1:strict_init_order=1:detect_stack_use_after_return=1:verify_asan_link_order=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$root/scripts/sanitizers/lsan.supp:print_suppressions=0"
# Mesa's software GL driver is loaded and unloaded with each GL context; once it is unloaded, the
# blocks its globals still hold look leaked, from frames with no names. Loading it up front keeps
# it to the end, so those blocks stay reachable and only real leaks are told.
for driver in /usr/lib/*/dri/swrast_dri.so /usr/lib64/dri/swrast_dri.so /usr/lib/dri/swrast_dri.so; do
    if [ -e "$driver" ]; then
        export LD_PRELOAD="$driver"
        break
    fi
done
ctest --output-on-failure -j"$(nproc)" --timeout 600 "$@"
