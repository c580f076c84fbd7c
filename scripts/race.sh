#!/usr/bin/env bash
# Two copies of the game race each other over a realtime server.
#
#   scripts/race.sh [--logs DIR] [--game CORRIDORS] [--rematch | --emoji | --unanswered]
#                   [--outage SECONDS [--server-dir SERVER_DIR]]
#       Two headless `corridors --script` runs meet through the matchmaking screen (the remote values
#       send both to a person search; the second starts once the first has its room), load the same
#       level and race: A walks the solver's path, B waits. The server is the one CORRIDORS_REALTIME_URL
#       names, else one this script starts and stops. Prints one JSON line per copy:
#         {"player": "A", "screen": TOP_SCREEN, "result": "win"|"loss"|"tie", "mode": MODE, "level": N}
#       and exits 0 only when both copies finished their scripts. DIR keeps both copies' logs.
#       With --rematch both copies then tap the winner screen's rematch button within a second of each
#       other and go on to the next match; the JSON lines then name that match's level and room.
#       With --emoji A sends an emoji from the winner screen and the script prints the seconds until B
#       received it ("race: emoji arrived after S s"). With --unanswered A asks for a rematch that B never
#       answers: ten seconds on, A must have left the room and show the new-opponent button.
#       With --outage the server is killed once both copies have counted down, and started again
#       SECONDS later on the same store; both copies wait for their connection overlay to show and to
#       lift before A plays. The server is the one this script started, or the one in SERVER_DIR (made by
#       scripts/realtime-server.sh start) when CORRIDORS_REALTIME_URL names it.
#
# The session and message layers alone, each copy the headless peer program of the tests:
#
#   scripts/race.sh CASE --peer PEER_PROGRAM --dir SERVER_DIR
#
#   match    two peers meet, agree on mode, level and start time, and swap a hundred moves each in order
#   contend  two peers join the one open room at the same instant; exactly one gets in
#   intrude  a third client calls on the pair's room subjects; both peers refuse it and keep their order
#   restart  the server is killed and restarted mid-match; both rejoin and get the buffered moves again
#   cluster  like match, each peer on its own server of a three-server cluster
# Prints "race CASE passed" and exits 0, or the reason and both peers' output and exits 1.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# The game's own race (see the top of this file).
game_race() {
root="$(cd "$here/.." && pwd)"
logs=""
rematch=""
winner=""
outage=""
server_dir=""
game="${CORRIDORS_GAME:-$root/build/apps/game/corridors}"
usage="usage: $0 [--logs DIR] [--game CORRIDORS] [--rematch | --emoji | --unanswered] [--outage SECONDS [--server-dir SERVER_DIR]]"
while [ $# -gt 0 ]; do
  case "$1" in
    --logs) logs="$2"; shift 2 ;;
    --game) game="$2"; shift 2 ;;
    --rematch) rematch=1; shift ;;
    --emoji) winner=emoji; shift ;;
    --unanswered) winner=unanswered; shift ;;
    --outage) outage="$2"; shift 2 ;;
    --server-dir) server_dir="$2"; shift 2 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
if [ -n "$outage" ]; then
  [[ "$outage" =~ ^[0-9]+$ ]] || { echo "$usage" >&2; exit 2; }
  [ -z "${CORRIDORS_REALTIME_URL:-}" ] || [ -f "$server_dir/url" ] ||
    { echo "race: --outage against CORRIDORS_REALTIME_URL needs --server-dir with that server" >&2; exit 2; }
fi
[ -x "$game" ] || { echo "race: no game at $game (build it, or give --game)" >&2; exit 2; }
work="$(mktemp -d)"
[ -n "$logs" ] || logs="$work/logs"
rm -rf "$logs"
mkdir -p "$logs"
pids=()
own_server=""
cleanup() {
  for p in "${pids[@]:-}"; do [ -n "$p" ] && kill "$p" 2>/dev/null || true; done
  [ -n "$own_server" ] && "$here/realtime-server.sh" stop "$own_server" > /dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

url="${CORRIDORS_REALTIME_URL:-}"
if [ -z "$url" ]; then
  own_server="$work/server"
  "$here/realtime-server.sh" start "$own_server" > "$logs/server.log" 2>&1 || { cat "$logs/server.log" >&2; exit 1; }
  url="$(cat "$own_server/url")"
  server_dir="$own_server"
fi

# Remote values: no first matches against the computer, a person search that waits long enough for the
# second copy to come in, and no not-found popup while it does.
cat > "$work/remote.json" <<'JSON'
{"multiplayer_GameWith_AI": 0, "JoinAIPlayerRatio": "1,1,1,1,1,1,1,1,1,1",
 "multiplayer_opponentWaitTime": 60, "multiplayer_opponentNotFoundTimeout": 90}
JSON
# A rematch needs the two-player mode unlocked; fresh copies have not unlocked it themselves.
if [ -n "$rematch" ] || [ -n "$winner" ]; then
  sed -i 's/^{/{"multiplayer_Unlocked": 1, /' "$work/remote.json"
fi

script() {  # PLAYER: the script of one copy
  local player="$1"
  cat <<SCRIPT
# Copy $player of a two-copy race.
wait 3
expect GDPRPopup
tap btn-accept
# The remote values come in after the consent.
wait 4
open opponentFindScreen
wait 1
tap btnPlayMatch
await Gameplay
SCRIPT
  if [ -n "$outage" ]; then
    # The server goes away after the count; the overlay covers the board until the room is back.
    echo "await-overlay shown"
    echo "await-overlay hidden"
  fi
  if [ "$player" = A ]; then
    echo "play-solution"
    echo "await WinnerScreen"
    echo "expect-result win"
  else
    echo "await WinnerScreen"
    echo "expect-result loss"
  fi
  if [ -n "$rematch" ]; then
    # Input comes back some five seconds after the screen opens.
    echo "wait 6"
    echo "tap RematchButton"
    echo "await Gameplay"
    echo "wait 1"
  fi
  if [ "$winner" = emoji ]; then
    # A opens the emoji panel once input is back and sends the third face; B stays to receive it.
    if [ "$player" = A ]; then
      printf '%s\n' "wait 6" "tap ChatButton" "wait 0.5" "tap Emoji3" "wait 3"
    else
      echo "wait 12"
    fi
  elif [ "$winner" = unanswered ]; then
    # A asks; B never answers. Ten seconds on A has left the room and offers a new opponent.
    if [ "$player" = A ]; then
      printf '%s\n' "wait 6" "tap RematchButton" "wait 11" "expect-shown Canvas/WinnerScreen/MainContent/PlayButton"
    else
      echo "wait 20"
    fi
  fi
  echo "dump $work/$player-tree.json"
}

run() {  # PLAYER
  local player="$1"
  script "$player" > "$work/$player.script"
  CORRIDORS_REALTIME_URL="$url" CORRIDORS_REMOTE_CONFIG="$work/remote.json" \
    "$game" --headless --script "$work/$player.script" --data-dir "$work/data-$player" > "$logs/$player.log" 2>&1 &
  pids+=($!)
}

wait_line() {  # FILE PATTERN SECONDS
  for _ in $(seq 1 $(( $3 * 10 ))); do
    grep -q -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

run A
# Two searches at the same instant would each make a room of their own.
wait_line "$logs/A.log" "realtime: entered Room_" 40 || echo "race: copy A made no room" >&2
run B
if [ -n "$outage" ]; then
  wait_line "$logs/A.log" "the count ended" 90 && wait_line "$logs/B.log" "the count ended" 30 ||
    echo "race: the copies did not both count down" >&2
  sleep 1
  echo "race: server stopped for $outage s" >&2
  "$here/realtime-server.sh" restart "$server_dir" --down "$outage" >> "$logs/server.log" 2>&1 ||
    echo "race: the server did not come back" >&2
fi
if [ "$winner" = emoji ]; then
  # The two logs are watched side by side: the time from A's send to B's receipt, to a tenth of a second.
  if wait_line "$logs/A.log" "chat: sent emoji" 150; then
    sent="$(date +%s.%N)"
    wait_line "$logs/B.log" "message ; " 10 && echo "race: emoji arrived after $(python3 -c "import time; print(round(time.time() - $sent, 2))") s" >&2 ||
      echo "race: copy B never received the emoji" >&2
  else
    echo "race: copy A sent no emoji" >&2
  fi
fi
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
pids=()

report() {  # PLAYER
  local player="$1"
  python3 - "$player" "$logs/$player.log" "$work/$player-tree.json" <<'PY'
import json, re, sys
player, log, tree = sys.argv[1:4]
text = open(log, encoding="utf-8", errors="replace").read()
screen = ""
try:
    screens = json.load(open(tree)).get("screens", [])
    screen = screens[-1] if screens else ""
except (OSError, ValueError):
    pass
results = re.findall(r"match: result (-?\d)", text)
result = {"1": "win", "-1": "loss", "0": "tie"}.get(results[-1], "") if results else ""
level = re.findall(r"match: level (\d+) of (\w+)", text)
rooms = re.findall(r"realtime: (?:entered|rejoined) (Room_\w+)", text)
print(json.dumps({"player": player, "screen": screen, "result": result,
                  "mode": level[-1][1] if level else "", "level": int(level[-1][0]) if level else 0,
                  "room": rooms[-1] if rooms else "", "matches": len(level),
                  "rematch": "rematch starts" in text,
                  "unanswered": "rematch: no answer in time" in text,
                  "left": "realtime: left Room_" in text}))
PY
}
report A
report B
for player in A B; do
  grep -q "script $player.script passed" "$logs/$player.log" || { echo "race: copy $player did not finish its script" >&2; status=1; }
done
exit $status
}

if [ $# -eq 0 ] || [ "${1#--}" != "$1" ]; then
  game_race "$@"
  exit $?
fi

case_name="${1:-}"
shift || true
peer=""
dir=""
while [ $# -gt 0 ]; do
  case "$1" in
    --peer) peer="$2"; shift 2 ;;
    --dir) dir="$2"; shift 2 ;;
    *) echo "usage: $0 CASE --peer PEER --dir SERVER_DIR" >&2; exit 2 ;;
  esac
done
[ -n "$case_name" ] && [ -x "$peer" ] && [ -f "$dir/url" ] || { echo "usage: $0 CASE --peer PEER --dir SERVER_DIR" >&2; exit 2; }
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
url="$(cat "$dir/url")"
logs="$dir/race-$case_name"
rm -rf "$logs"
mkdir -p "$logs"
pids=()
trap 'for p in "${pids[@]:-}"; do [ -n "$p" ] && kill "$p" 2>/dev/null || true; done' EXIT

run() {  # NAME ARGS...: a peer in the background, its output in $logs/NAME.log
  local name="$1"
  shift
  "$peer" "$@" > "$logs/$name.log" 2>&1 &
  pids+=($!)
}

fail() {
  echo "race $case_name failed: $1"
  for log in "$logs"/*.log; do
    echo "---- $(basename "$log")"
    cat "$log"
  done
  exit 1
}

wait_line() {  # FILE PATTERN SECONDS
  for _ in $(seq 1 $(( $3 * 10 ))); do
    grep -q -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

wait_all() {
  local status=0
  for p in "${pids[@]}"; do wait "$p" || status=1; done
  pids=()
  return $status
}

start_pair() {  # URL_A URL_B [ARGS...]: a first, b once a has a room of its own (two searches at the same
               # instant would each make a room of their own, as the game's would without its screen's retries)
  local url_a="$1" url_b="$2"
  shift 2
  run a match --url "$url_a" "$@"
  wait_line "$logs/a.log" "realtime: entered Room_" 20 || fail "peer a made no room"
  run b match --url "$url_b" "$@"
}

expect_match() {  # both peers met, agreed on one match and received every move in order
  local agreed_a agreed_b
  grep -q "peer: received 100 moves in order" "$logs/a.log" || fail "peer a did not receive the moves in order"
  grep -q "peer: received 100 moves in order" "$logs/b.log" || fail "peer b did not receive the moves in order"
  agreed_a="$(grep "peer: agreed" "$logs/a.log" || true)"
  agreed_b="$(grep "peer: agreed" "$logs/b.log" || true)"
  [ -n "$agreed_a" ] && [ "$agreed_a" = "$agreed_b" ] || fail "the peers did not agree: '$agreed_a' and '$agreed_b'"
  [ "$(grep -c "as master" "$logs"/*.log | awk -F: '{s += $2} END {print s}')" = 1 ] || fail "not exactly one master"
}

case "$case_name" in
  match)
    start_pair "$url" "$url"
    wait_all || fail "a peer failed"
    expect_match
    ;;
  cluster)
    first="$(echo "$url" | cut -d, -f1)"
    second="$(echo "$url" | cut -d, -f2)"
    [ "$first" != "$second" ] || fail "the server is not a cluster"
    start_pair "$first" "$second"
    wait_all || fail "a peer failed"
    expect_match
    ;;
  contend)
    room="Room_$(( 10000 + RANDOM ))"
    run holder hold --url "$url" --room "$room" --seconds 8
    wait_line "$logs/holder.log" "peer: holding" 10 || fail "no room to contend for"
    at=$(( $(date +%s%3N) + 1500 ))
    run b join --url "$url" --at "$at" --seconds 1
    run c join --url "$url" --at "$at" --seconds 1
    wait_all || fail "a peer failed"
    joined="$(cat "$logs/b.log" "$logs/c.log" | grep -c "peer: joined $room" || true)"
    refused="$(cat "$logs/b.log" "$logs/c.log" | grep -c "peer: join failed" || true)"
    [ "$joined" = 1 ] && [ "$refused" = 1 ] || fail "$joined joined and $refused were refused; one of each was due"
    ;;
  intrude)
    start_pair "$url" "$url" --hold-before-moves 3
    wait_line "$logs/a.log" "peer: start in" 20 || fail "the peers did not meet"
    room="$(grep -o "met in Room_[0-9]*" "$logs/a.log" | cut -d' ' -f3)"
    "$peer" intrude --url "$url" --room "$room" > "$logs/intruder.log" 2>&1 || fail "the intruder could not send"
    wait_all || fail "a peer failed"
    expect_match
    grep -q "refused" "$logs/a.log" || fail "peer a shows no refusal of the intruder's calls"
    grep -q "refused" "$logs/b.log" || fail "peer b shows no refusal of the intruder's calls"
    ;;
  restart)
    start_pair "$url" "$url" --rejoin --hold-before-moves 1
    wait_line "$logs/a.log" "peer: sent 100 moves" 25 || fail "peer a sent no moves"
    wait_line "$logs/b.log" "peer: sent 100 moves" 25 || fail "peer b sent no moves"
    "$here/realtime-server.sh" restart "$dir" > "$logs/restart.log" 2>&1 || fail "the server did not come back"
    wait_all || fail "a peer failed"
    expect_match
    grep -q "peer: rejoined" "$logs/a.log" || grep -q "peer: rejoined" "$logs/b.log" || fail "no peer rejoined"
    ;;
  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
echo "race $case_name passed"
