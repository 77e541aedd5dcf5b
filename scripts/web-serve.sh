#!/usr/bin/env bash
# Serves the browser build (build-web/) on 127.0.0.1 and prints the address to open.
# Usage: web-serve.sh [PORT]   (default 8080)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MALLDAY_WEB_BUILD_DIR:-$root/build-web}"
port="${1:-8080}"
[ -f "$build/index.html" ] || { echo "no $build/index.html: run scripts/web-build.sh first" >&2; exit 1; }
echo "Mall Day: http://127.0.0.1:$port/  (add ?--scene&Sandbox for a command line)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$build"
