#!/usr/bin/env bash
# Builds the browser build and runs its tests in headless chromium: the page tests of tests/web,
# then the screens flow of tests/e2e through the in-page driver (tools/automation/mallday-web).
# Not part of .ci/run: the first run builds the libraries from source (about 7 minutes here).
# `scripts/web-test.sh --level N` also plays level N to its end in the browser (slow: SwiftShader
# draws every stepped frame).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/web-build.sh"
"$root/tests/web/run.sh"
python3 "$root/tests/e2e/test_screens_flow.py" "$root/tools/automation/mallday-web"
if [ "${1:-}" = "--level" ]; then
    python3 "$root/tests/e2e/level_routes.py" "$root/tools/automation/mallday-web" "${2:-0}"
fi
