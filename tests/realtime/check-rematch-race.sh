#!/usr/bin/env bash
# Runs scripts/race.sh --rematch against the server in SERVER_DIR: after their match both copies tap the
# winner screen's rematch button within a second and must land on the same new level in the same room.
#
#   check-rematch-race.sh CORRIDORS SERVER_DIR
set -euo pipefail

game="$1"
dir="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
logs="$dir/rematch-race"
out="$(CORRIDORS_REALTIME_URL="$(cat "$dir/url")" "$here/../../scripts/race.sh" --rematch --logs "$logs" --game "$game")" || {
  echo "$out"
  for log in "$logs"/A.log "$logs"/B.log; do [ -f "$log" ] && { echo "---- $(basename "$log")"; tail -n 40 "$log"; }; done
  echo "rematch race failed: race.sh did not finish both copies"
  exit 1
}
echo "$out"
python3 - "$out" <<'PY'
import json, sys
lines = [json.loads(l) for l in sys.argv[1].splitlines() if l.startswith("{")]
a, b = (next(l for l in lines if l["player"] == p) for p in ("A", "B"))
for side in (a, b):
    assert side["screen"] == "Gameplay" and side["rematch"] and side["matches"] == 2, side
assert a["room"] == b["room"] != "", (a, b)
assert a["level"] == b["level"] >= 1 and a["mode"] == b["mode"], (a, b)
PY
echo "rematch race passed"
