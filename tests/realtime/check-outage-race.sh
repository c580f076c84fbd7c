#!/usr/bin/env bash
# Runs scripts/race.sh --outage 10 against the server in SERVER_DIR: once both copies have counted down,
# the server is killed and comes back ten seconds later on its store. Both copies must show their
# connection overlay, get back into the room, lift the overlay and finish the match: A wins, B loses.
#
#   check-outage-race.sh CORRIDORS SERVER_DIR
set -euo pipefail

game="$1"
dir="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
logs="$dir/outage-race"
fail() {
  echo "outage race failed: $1"
  for log in "$logs"/A.log "$logs"/B.log; do
    [ -f "$log" ] && { echo "---- $(basename "$log")"; tail -n 60 "$log"; }
  done
  exit 1
}
out="$(CORRIDORS_REALTIME_URL="$(cat "$dir/url")" "$here/../../scripts/race.sh" --outage 10 --server-dir "$dir" \
  --logs "$logs" --game "$game")" || { echo "$out"; fail "race.sh did not finish both copies"; }
echo "$out"
python3 - "$out" <<'PY' || fail "the copies' results are not a win for A and a loss for B on one level"
import json, sys
lines = [json.loads(l) for l in sys.argv[1].splitlines() if l.startswith("{")]
a, b = (next(l for l in lines if l["player"] == p) for p in ("A", "B"))
assert a["screen"] == b["screen"] == "WinnerScreen", (a, b)
assert (a["result"], b["result"]) == ("win", "loss"), (a, b)
assert a["mode"] == b["mode"] and a["level"] == b["level"] and a["room"] == b["room"], (a, b)
PY
for player in A B; do
  grep -q "match: the link stalled" "$logs/$player.log" || fail "copy $player never saw its link stall"
  grep -Eq "realtime: (rejoined Room_|link back)" "$logs/$player.log" || fail "copy $player did not get back into the room"
done
echo "outage race passed"
