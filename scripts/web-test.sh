#!/usr/bin/env bash
# Builds the browser build (twice: the second build, with nothing changed, must not link again)
# and runs its tests in headless chromium: the page tests of tests/web,
# then the screens flow of tests/e2e through the in-page driver (tools/automation/mallday-web),
# then one level played to its end in the browser: level index 1 (a short drive, about 15 s
# here), or `--level N` for another (the first, index 0, takes about 3 minutes).
# Installs what it needs (emscripten, chromium, fonttools from Debian; playwright-core from npm as
# tests/web/package-lock.json pins it). .ci/run runs it after the native tests, whose
# build/mallday draws the "Menus" picture the browser's is compared with. The first run on a
# machine also builds the libraries (docs/web.md has the times).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
level=1
if [ "${1:-}" = "--level" ]; then level="${2:?--level needs a level index}"; fi
step=""
trap 'echo "error: the browser tests failed at: $step" >&2' ERR
started=$SECONDS

step="building the browser build (scripts/web-build.sh)"
"$root/scripts/web-build.sh"
build="${MALLDAY_WEB_BUILD_DIR:-$root/build-web}"
step="building again with nothing changed, which must not link again"
linked="$(stat -c %Y.%s "$build/game/mallday.wasm")"
"$root/scripts/web-build.sh" >/dev/null
[ "$(stat -c %Y.%s "$build/game/mallday.wasm")" = "$linked" ] || false
step="the page tests (tests/web/run.sh)"
"$root/tests/web/run.sh"
step="the screens flow through the in-page driver"
python3 "$root/tests/e2e/test_screens_flow.py" "$root/tools/automation/mallday-web"
step="level $level through the in-page driver"
python3 "$root/tests/e2e/level_routes.py" "$root/tools/automation/mallday-web" "$level"
echo "browser tests passed in $((SECONDS - started)) s"
