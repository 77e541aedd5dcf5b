#!/usr/bin/env bash
# Runs the browser tests against build-web/ (scripts/web-build.sh makes it): installs
# playwright-core from npm as package-lock.json pins it when it is missing or another version,
# then node's test runner over tests/web/*.test.mjs in Debian's chromium.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here"
build="${MALLDAY_WEB_BUILD_DIR:-$here/../../build-web}"
[ -f "$build/index.html" ] || { echo "error: no $build/index.html: run scripts/web-build.sh first" >&2; exit 1; }
browser="${MALLDAY_CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}"
[ -x "$browser" ] || { echo "error: no chromium (Debian's package chromium, or set MALLDAY_CHROMIUM)" >&2; exit 1; }

pinned="$(node -p 'require("./package-lock.json").packages["node_modules/playwright-core"].version')"
installed="$(node -p 'try { require("./node_modules/playwright-core/package.json").version } catch { "" }')"
if [ "$installed" != "$pinned" ]; then
    npm ci --no-audit --no-fund >&2 || {
        echo "error: npm ci could not install playwright-core $pinned from tests/web/package-lock.json" \
             "(is the npm registry reachable?)" >&2
        exit 1
    }
fi
node --test
