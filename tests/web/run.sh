#!/usr/bin/env bash
# Runs the browser tests against build-web/ (scripts/web-build.sh makes it): installs
# playwright-core from npm the first time, then node's test runner over tests/web/*.test.mjs.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here"
[ -d node_modules/playwright-core ] || npm install --no-audit --no-fund
node --test
