#!/usr/bin/env bash
# Runs scripts/race.sh with a winner-screen case against the server in SERVER_DIR:
#   emoji       an emoji A sends from the winner screen shows on B within a second
#   unanswered  a rematch A asks for and B never answers: ten seconds on A has left the room and offers
#               a new opponent
#
#   check-winner-race.sh CORRIDORS SERVER_DIR emoji|unanswered
set -euo pipefail

game="$1"
dir="$2"
case_name="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
logs="$dir/$case_name-race"
errors="$(mktemp)"
trap 'rm -f "$errors"' EXIT
out="$(CORRIDORS_REALTIME_URL="$(cat "$dir/url")" "$here/../../scripts/race.sh" "--$case_name" --logs "$logs" --game "$game" 2> "$errors")" || {
  echo "$out"
  cat "$errors"
  for log in "$logs"/A.log "$logs"/B.log; do [ -f "$log" ] && { echo "---- $(basename "$log")"; tail -n 40 "$log"; }; done
  echo "$case_name race failed: race.sh did not finish both copies"
  exit 1
}
echo "$out"
cat "$errors"
python3 - "$case_name" "$out" "$(cat "$errors")" <<'PY'
import json, re, sys
case, out, errors = sys.argv[1:4]
lines = [json.loads(l) for l in out.splitlines() if l.startswith("{")]
a, b = (next(l for l in lines if l["player"] == p) for p in ("A", "B"))
assert a["result"] == "win" and b["result"] == "loss", (a, b)
if case == "emoji":
    arrived = re.findall(r"emoji arrived after ([0-9.]+) s", errors)
    assert arrived and float(arrived[-1]) <= 1.0, errors
else:
    assert a["unanswered"] and a["left"] and a["screen"] == "WinnerScreen", a
PY
echo "$case_name race passed"
