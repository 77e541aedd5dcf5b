#!/usr/bin/env bash
# Serves the browser build (build-web/) on 127.0.0.1 with nginx and prints the address to open:
# the files go out precompressed (brotli or gzip, as stored by scripts/web-build.sh) with their
# types, encodings and cache headers (scripts/web/nginx-site.conf). Ctrl-C stops it.
#
#   scripts/web-serve.sh [PORT]           (default 8080)
#   scripts/web-serve.sh --plain [PORT]   python's server, for a quick look: no compression
#
# Everything nginx writes (pid, logs, temporary files) goes to a run folder
# (MALLDAY_WEB_RUN_DIR, by default $TMPDIR/mallday-web-PORT).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MALLDAY_WEB_BUILD_DIR:-$root/build-web}"
plain=0
if [ "${1:-}" = "--plain" ]; then plain=1; shift; fi
port="${1:-8080}"
case "$port" in ''|*[!0-9]*) echo "usage: $0 [--plain] [PORT]" >&2; exit 2 ;; esac
[ -f "$build/index.html" ] || { echo "no $build/index.html: run scripts/web-build.sh first" >&2; exit 1; }
build="$(cd "$build" && pwd)"

if [ "$plain" = 1 ]; then
    echo "Mall Day: http://127.0.0.1:$port/  (python's server: it sends no compression, 4 MB more than nginx)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$build"
fi

nginx_bin="$(command -v nginx || echo /usr/sbin/nginx)"
[ -x "$nginx_bin" ] || { echo "error: no nginx (scripts/install-deps.sh installs it)" >&2; exit 1; }
run_dir="${MALLDAY_WEB_RUN_DIR:-${TMPDIR:-/tmp}/mallday-web-$port}"
mkdir -p "$run_dir/tmp"
run_dir="$(cd "$run_dir" && pwd)"

# Brotli where Debian's module is installed (libnginx-mod-http-brotli-static), else gzip only.
brotli_module=/usr/lib/nginx/modules/ngx_http_brotli_static_module.so
load_brotli="" brotli_line="# no brotli module: gzip only"
if [ -f "$brotli_module" ]; then
    load_brotli="load_module $brotli_module;"
    brotli_line="brotli_static on;"
else
    echo "note: no nginx brotli module (libnginx-mod-http-brotli-static): gzip only" >&2
fi
sed -e "s|@LISTEN@|127.0.0.1:$port|" -e "s|@ROOT@|$build|" -e "s|@BROTLI@|$brotli_line|" \
    "$root/scripts/web/nginx-site.conf" >"$run_dir/site.conf"
cat >"$run_dir/nginx.conf" <<CONF
$load_brotli
worker_processes 1;
pid $run_dir/nginx.pid;
error_log $run_dir/error.log warn;
events { worker_connections 256; }
http {
    access_log $run_dir/access.log;
    sendfile on;
    client_body_temp_path $run_dir/tmp/body;
    proxy_temp_path $run_dir/tmp/proxy;
    fastcgi_temp_path $run_dir/tmp/fastcgi;
    uwsgi_temp_path $run_dir/tmp/uwsgi;
    scgi_temp_path $run_dir/tmp/scgi;
    include $run_dir/site.conf;
}
CONF
echo "Mall Day: http://127.0.0.1:$port/  (add ?--scene&Sandbox for a command line; logs in $run_dir)"
exec "$nginx_bin" -p "$run_dir" -c "$run_dir/nginx.conf" -e "$run_dir/error.log" -g "daemon off;"
