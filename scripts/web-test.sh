#!/usr/bin/env bash
# Builds the browser build and runs its tests in headless chromium: the page tests of tests/web,
# then the screens flow of tests/e2e through the in-page driver (tools/automation/mallday-web).
# Installs what it needs (emscripten, chromium, fonttools from Debian; playwright-core from npm as
# tests/web/package-lock.json pins it). .ci/run runs it after the native tests, whose
# build/mallday draws the "Menus" picture the browser's is compared with. The first run on a
# machine also builds the libraries (docs/web.md has the times).
# `scripts/web-test.sh --level N` also plays level N to its end in the browser (slow: SwiftShader
# draws every stepped frame).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
step=""
trap 'echo "error: the browser tests failed at: $step" >&2' ERR
started=$SECONDS

step="building the browser build (scripts/web-build.sh)"
"$root/scripts/web-build.sh"
step="the page tests (tests/web/run.sh)"
"$root/tests/web/run.sh"
step="the screens flow through the in-page driver"
python3 "$root/tests/e2e/test_screens_flow.py" "$root/tools/automation/mallday-web"
if [ "${1:-}" = "--level" ]; then
    step="level ${2:-0} through the in-page driver"
    python3 "$root/tests/e2e/level_routes.py" "$root/tools/automation/mallday-web" "${2:-0}"
fi
echo "browser tests passed in $((SECONDS - started)) s"
