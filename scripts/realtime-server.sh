#!/usr/bin/env bash
# A realtime server for the end-to-end tests and for trying two-player play by hand: nats-server with
# JetStream (installed through install-deps.sh when missing) on loopback, on free ports, with its store
# in DIR; or a cluster of three such servers.
#
#   scripts/realtime-server.sh start DIR [--cluster]  starts it and writes DIR/url: the value of the setting
#                                                    CORRIDORS_REALTIME_URL (the cluster's three addresses
#                                                    joined by commas), also as DIR/realtime.env
#   scripts/realtime-server.sh restart DIR [--down S] kills the server(s) hard and starts them again on the
#                                                    same ports and store, as a crashed server comes back;
#                                                    with --down, S seconds after the kill
#   scripts/realtime-server.sh stop DIR              ends what start started and removes DIR's store
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
command="${1:-}"
dir="${2:-}"
cluster="no"
[ "${3:-}" = "--cluster" ] && cluster="yes"
down="0"
[ "${3:-}" = "--down" ] && down="${4:-0}"
[[ "$down" =~ ^[0-9]+$ ]] || { echo "realtime-server: --down takes whole seconds, not $down" >&2; exit 2; }
[ -n "$command" ] && [ -n "$dir" ] || { echo "usage: $0 start|restart|stop DIR [--cluster]" >&2; exit 2; }

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

healthy() {  # MONITOR_PORT: the server answers and its JetStream is ready
  python3 -c "import sys, urllib.request
try:
    body = urllib.request.urlopen('http://127.0.0.1:%s/healthz' % sys.argv[1], timeout=1).read()
    sys.exit(0 if b'ok' in body else 1)
except Exception:
    sys.exit(1)" "$1" 2>/dev/null
}

write_config() {  # INDEX: DIR/server-INDEX.conf from DIR/ports
  local i="$1" client monitor route routes=""
  read -r client monitor route < <(sed -n "${i}p" "$dir/ports")
  {
    echo "server_name: corridors-$i"
    echo "listen: 127.0.0.1:$client"
    echo "http: 127.0.0.1:$monitor"
    echo "jetstream { store_dir: \"$dir/store-$i\" }"
    if [ "$(wc -l < "$dir/ports")" -gt 1 ]; then
      while read -r _ _ other; do routes="$routes nats://127.0.0.1:$other"; done < "$dir/ports"
      echo "cluster { name: corridors, listen: 127.0.0.1:$route, routes: [$(echo $routes | sed 's/ /, /g')] }"
    fi
  } > "$dir/server-$i.conf"
}

start_servers() {
  local count i monitor
  count="$(wc -l < "$dir/ports")"
  for i in $(seq 1 "$count"); do
    write_config "$i"
    nats-server -c "$dir/server-$i.conf" > "$dir/server-$i.log" 2>&1 &
    echo $! > "$dir/server-$i.pid"
  done
  for i in $(seq 1 "$count"); do
    monitor="$(sed -n "${i}p" "$dir/ports" | cut -d' ' -f2)"
    for _ in $(seq 1 300); do
      healthy "$monitor" && break
      sleep 0.1
    done
    healthy "$monitor" || { echo "realtime-server: server $i did not come up (see $dir/server-$i.log)" >&2; return 1; }
  done
}

kill_servers() {  # SIGNAL
  local pidfile pid
  for pidfile in "$dir"/server-*.pid; do
    [ -f "$pidfile" ] || continue
    pid="$(cat "$pidfile")"
    kill "-$1" "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    rm -f "$pidfile"
  done
}

case "$command" in
  start)
    "$here/install-deps.sh"
    kill_servers TERM 2>/dev/null || true
    rm -rf "$dir"
    mkdir -p "$dir"
    servers=1
    [ "$cluster" = "yes" ] && servers=3
    urls=""
    for _ in $(seq 1 "$servers"); do
      client="$(free_port)"
      echo "$client $(free_port) $(free_port)" >> "$dir/ports"
      urls="${urls:+$urls,}nats://127.0.0.1:$client"
    done
    start_servers
    echo "$urls" > "$dir/url"
    echo "CORRIDORS_REALTIME_URL=$urls" > "$dir/realtime.env"
    echo "realtime server at $urls"
    ;;
  restart)
    [ -f "$dir/ports" ] || { echo "realtime-server: nothing started in $dir" >&2; exit 1; }
    kill_servers KILL
    sleep "$down"
    start_servers
    echo "realtime server back at $(cat "$dir/url")"
    ;;
  stop)
    kill_servers TERM
    rm -rf "$dir"
    ;;
  *)
    echo "usage: $0 start|restart|stop DIR [--cluster|--down SECONDS]" >&2
    exit 2
    ;;
esac
