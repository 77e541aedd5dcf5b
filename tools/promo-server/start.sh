#!/bin/sh
# Serves the cross-promotion feed and icons on loopback with nginx, in the foreground (Ctrl-C
# stops it). The game's default server address is http://127.0.0.1:8765/CrossPromotion/.
#
#   tools/promo-server/start.sh [--port N] [--run-dir DIR]
#
# nginx is a Debian package (scripts/install-deps.sh installs it). Everything nginx writes (pid,
# logs, temporary files) stays in the run folder.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
port=8765
run_dir=""
while [ $# -gt 0 ]; do
    case "$1" in
        --port) port="$2"; shift 2 ;;
        --run-dir) run_dir="$2"; shift 2 ;;
        *) echo "usage: $0 [--port N] [--run-dir DIR]" >&2; exit 2 ;;
    esac
done
case "$port" in
    ''|*[!0-9]*) echo "--port takes a number" >&2; exit 2 ;;
esac
nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)
[ -x "$nginx_bin" ] || { echo "nginx is not installed (apt-get install nginx)" >&2; exit 1; }

[ -n "$run_dir" ] || run_dir="${TMPDIR:-/tmp}/mallday-promo-$port"
mkdir -p "$run_dir/tmp"
run_dir=$(cd "$run_dir" && pwd)

sed -e "s|@LISTEN@|127.0.0.1:$port|" -e "s|@ROOT@|$here|" "$here/nginx/cross-promotion.conf" > "$run_dir/cross-promotion.conf"
cat > "$run_dir/nginx.conf" <<CONF
worker_processes 1;
pid $run_dir/nginx.pid;
error_log $run_dir/error.log warn;
events { worker_connections 128; }
http {
    access_log $run_dir/access.log;
    client_body_temp_path $run_dir/tmp/body;
    proxy_temp_path $run_dir/tmp/proxy;
    fastcgi_temp_path $run_dir/tmp/fastcgi;
    uwsgi_temp_path $run_dir/tmp/uwsgi;
    scgi_temp_path $run_dir/tmp/scgi;
    include $run_dir/cross-promotion.conf;
}
CONF

echo "cross-promotion server on http://127.0.0.1:$port/CrossPromotion/ (files in $here, logs in $run_dir)"
exec "$nginx_bin" -p "$run_dir" -c "$run_dir/nginx.conf" -e "$run_dir/error.log" -g "daemon off;"
