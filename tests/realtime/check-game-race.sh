#!/usr/bin/env bash
# Runs scripts/race.sh (two headless copies of the game) against the server in SERVER_DIR and checks
# what they did: the same level, the count ended within a frame of the start time on both copies, A
# won and B lost on the winner screen, and A's rank rose by one.
#
#   check-game-race.sh CORRIDORS SERVER_DIR
set -euo pipefail

game="$1"
dir="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
logs="$dir/game-race"
fail() {
  echo "game race failed: $1"
  for log in "$logs"/A.log "$logs"/B.log; do
    [ -f "$log" ] && { echo "---- $(basename "$log")"; tail -n 60 "$log"; }
  done
  exit 1
}
out="$(CORRIDORS_REALTIME_URL="$(cat "$dir/url")" "$here/../../scripts/race.sh" --logs "$logs" --game "$game")" ||
  { echo "$out"; fail "race.sh did not finish both copies"; }
echo "$out"
python3 - "$out" <<'PY' || fail "the copies' results are not a win for A and a loss for B on one level"
import json, sys
lines = [json.loads(l) for l in sys.argv[1].splitlines() if l.startswith("{")]
a, b = (next(l for l in lines if l["player"] == p) for p in ("A", "B"))
assert a["screen"] == b["screen"] == "WinnerScreen", (a, b)
assert (a["result"], b["result"]) == ("win", "loss"), (a, b)
assert a["mode"] == b["mode"] and a["level"] == b["level"] and a["level"] >= 1, (a, b)
PY
for player in A B; do
  late="$(grep -o "the count ended -\?[0-9.]* s after" "$logs/$player.log" | grep -o -- "-\?[0-9.]*" | head -1)"
  [ -n "$late" ] || fail "copy $player did not count to the room's start time"
  # A frame, with room for one slow frame of a busy machine.
  python3 -c "import sys; sys.exit(0 if 0 <= float('$late') < 0.05 else 1)" ||
    fail "copy $player ended its count $late s after the start time"
done
grep -q "match: result 1, rank 0 -> 1" "$logs/A.log" || fail "A's rank did not rise by one"
echo "game race passed"
