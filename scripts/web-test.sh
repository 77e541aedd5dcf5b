#!/usr/bin/env bash
# Builds the browser build and runs its tests in headless chromium: the page tests of tests/web,
# then the screens flow of tests/e2e through the in-page driver (tools/automation/mallday-web).
# Not part of .ci/run: the first run builds the libraries from source (about 7 minutes here).
# Then one level is played to its end in the browser: level index 1 (a short drive, about 15 s
# here), or `--level N` for another (the first, index 0, takes about 3 minutes).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/web-build.sh"
"$root/tests/web/run.sh"
python3 "$root/tests/e2e/test_screens_flow.py" "$root/tools/automation/mallday-web"
level=1
if [ "${1:-}" = "--level" ]; then level="${2:?--level needs a level index}"; fi
python3 "$root/tests/e2e/level_routes.py" "$root/tools/automation/mallday-web" "$level"
