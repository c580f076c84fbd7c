#!/usr/bin/env bash
# A local cloud for the end-to-end tests: moto_server (installed with pip when missing) on a free
# loopback port, made to check the signature of every request after its set-up calls, and the
# stand-in of the maker's web service that hands out the session assumed during the set-up.
#
#   scripts/cloud-server.sh start DIR   starts both and writes DIR/cloud.env (NAME=VALUE lines: the
#                                       settings the game reads, CORRIDORS_CLOUD_SETTINGS=DIR/cloud.env)
#   scripts/cloud-server.sh stop DIR    ends what start started
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
command="${1:-}"
dir="${2:-}"
[ -n "$command" ] && [ -n "$dir" ] || { echo "usage: $0 start|stop DIR" >&2; exit 2; }

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

wait_for() {  # URL: up to 30 s until it answers at all
  for _ in $(seq 1 300); do
    if python3 -c "import sys, urllib.request, urllib.error
try: urllib.request.urlopen(sys.argv[1], timeout=1)
except urllib.error.HTTPError: pass
except Exception: sys.exit(1)" "$1" 2>/dev/null; then return 0; fi
    sleep 0.1
  done
  echo "cloud-server: $1 did not answer" >&2
  return 1
}

stop() {
  for name in stand-in moto; do
    if [ -f "$dir/$name.pid" ]; then
      kill "$(cat "$dir/$name.pid")" 2>/dev/null || true
      rm -f "$dir/$name.pid"
    fi
  done
}

case "$command" in
  start)
    mkdir -p "$dir"
    stop
    if ! command -v moto_server >/dev/null 2>&1 || ! python3 -c 'import moto, boto3' 2>/dev/null; then
      python3 -m pip install --user --quiet 'moto[server]'
      export PATH="$HOME/.local/bin:$PATH"
    fi
    setup_calls="$(python3 -c "import sys; sys.path.insert(0, '$here'); import cloud_stand_in; print(cloud_stand_in.SETUP_CALLS)")"
    moto_port="$(free_port)"
    INITIAL_NO_AUTH_ACTION_COUNT="$setup_calls" moto_server -H 127.0.0.1 -p "$moto_port" >"$dir/moto.log" 2>&1 &
    echo $! >"$dir/moto.pid"
    endpoint="http://127.0.0.1:$moto_port"
    wait_for "$endpoint/moto-api/"
    python3 "$here/cloud_stand_in.py" setup "$endpoint" "$dir/made.json"

    identity="$(python3 -c 'import secrets, string; print("".join(secrets.choice(string.ascii_letters + string.digits) for _ in range(18)))')"
    web_port="$(free_port)"
    python3 - "$dir/made.json" "$dir/stand-in.json" "$identity" <<'PY'
import json, sys
made = json.load(open(sys.argv[1]))
json.dump({"identity": sys.argv[3], "session": made["session"], "address": "203.0.113.7"}, open(sys.argv[2], "w"))
PY
    python3 "$here/cloud_stand_in.py" serve "$web_port" "$dir/stand-in.json" >"$dir/stand-in.log" 2>&1 &
    echo $! >"$dir/stand-in.pid"
    wait_for "http://127.0.0.1:$web_port/myip/"

    python3 - "$dir/made.json" "$identity" "$endpoint" "$moto_port" "$web_port" >"$dir/cloud.env" <<'PY'
import json, sys
made, identity, endpoint, moto_port, web_port = json.load(open(sys.argv[1])), *sys.argv[2:]
session = made["session"]
lines = {
    "CORRIDORS_CLOUD_ENDPOINT": endpoint,
    "CORRIDORS_CLOUD_S3_ENDPOINT": "http://{bucket}.localhost:" + moto_port,
    "CORRIDORS_CLOUD_REGION": "us-west-2",
    "CORRIDORS_CLOUD_ACCESS_KEY_ID": session["AccessKeyId"],
    "CORRIDORS_CLOUD_SECRET_ACCESS_KEY": session["SecretKey"],
    "CORRIDORS_CLOUD_SESSION_TOKEN": session["SessionToken"],
    "CORRIDORS_CLOUD_WEB_SERVICE": "http://127.0.0.1:" + web_port,
    "CORRIDORS_CLOUD_APP_IDENTITY": identity,
    "CORRIDORS_CLOUD_OFFICE_ADDRESSES": "198.51.100.1,203.0.113.7",
    "CORRIDORS_CLOUD_POOL_TEST": made["pools"]["ap-southeast-1"],
    "CORRIDORS_CLOUD_POOL_LIVE": made["pools"]["us-west-2"],
    "CORRIDORS_CLOUD_BUCKET_TEST": made["buckets"]["ap-southeast-1"],
    "CORRIDORS_CLOUD_BUCKET_LIVE": made["buckets"]["us-west-2"],
    "CORRIDORS_CLOUD_TABLE": made["table"],
}
for name, value in lines.items():
    print(name + "=" + value)
PY
    echo "cloud-server: moto_server on $endpoint, web service on http://127.0.0.1:$web_port; settings in $dir/cloud.env"
    ;;
  stop)
    stop
    ;;
  *)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
