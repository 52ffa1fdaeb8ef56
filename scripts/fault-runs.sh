#!/usr/bin/env bash
# The start-up survives a game server that is down, in the real client in the
# window and the local server: a new device's first run makes the account,
# then the server is stopped and the client started.
#
#   down:   the title's box names the address it tried, with Retry; one log
#           line holds the address and the error, and no token; no request
#           goes out after the transport's own attempts until Retry is tapped
#   retry:  the server is started while the box is up; Retry reaches the lobby
#   lobby:  the server goes away in the lobby: START's request ends in the
#           error box; once it is back, the box's Restart reaches the lobby again
#
#   scripts/fault-runs.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to build/release, OUT_DIR to fault-shots. Needs xvfb-run
# and sqlite3. Writes fault-down.png, fault-retry.png, fault-lobby.png and
# fault-back.png with their widget lists, checks every list with check-widgets.py, prints one line per row and
# exits non-zero when a row does not hold.
set -euo pipefail
SHOTS_NAME=fault SHOTS_PORT=9462 SHOTS_BUILD=${1:-} SHOTS_OUT=${2:-}
SHOTS_PORT_OVERRIDE=${FAULT_SHOTS_PORT:-} SHOTS_KEEP=${FAULT_SHOTS_KEEP:-}
# shellcheck source=lib/window-shots.sh
. "$(dirname "$0")/lib/window-shots.sh"

failed=0
row() {  # name, holds (0/1), detail
  if [ "$2" = 1 ]; then echo "PASS  $1: $3"; else echo "FAIL  $1: $3"; failed=1; fi
}
holds() { if "$@"; then echo 1; else echo 0; fi; }
address="http://127.0.0.1:$port/"
box="Popup/UIMessageBoxGame(Clone)"

start_server() {
  "$build/tools/server/tamrel_server" --config "$work/server.json" --data "$work/server" --port "$port" \
    --https-port "$https" >>"$work/server.log" 2>&1 &
  server_pid=$!
}
stop_server() {
  kill "$server_pid" && wait "$server_pid" 2>/dev/null || true
  server_pid=
}

# ---- down: the server is away for the whole run ----
stop_server
client --window --frames 2400 --screenshot "$out/fault-down.png" --screenshot-frame 2300 >"$work/down.log" 2>&1 || true
list="$out/fault-down.widgets.txt"
shown=$(grep -c "^text	$box/.*	.*127\.0\.0\.1:$port/" "$list" || true)
row "down: the box names the address" "$(holds [ "$shown" -ge 1 ])" \
  "$(grep "^text	$box/.*127\.0\.0\.1:$port/" "$list" | cut -f4 | head -1)"
row "down: the box offers Retry" "$(holds grep -q "^text	$box/.*	Retry$" "$list")" "$(grep -c "^button	$box/" "$list") button(s)"
lines=$(grep -c "\[StartupRetry\] the server at $address cannot be reached: " "$work/down.log" || true)
row "down: one log line with the address and the error" "$(holds [ "$lines" = 1 ])" \
  "$(grep "\[StartupRetry\]" "$work/down.log" | head -1)"
row "down: no token in the log" "$(holds [ "$(grep -ciE 'accessToken|idToken|refreshToken|eyJ' "$work/down.log" || true)" = 0 ])" \
  "$(wc -l <"$work/down.log") lines"
# The transport tries for ten seconds (once a second); then only a tap sends again.
tries=$(grep -c 'request "auth/user_check" to ' "$work/down.log" || true)
row "down: no request loop in 40 s" "$(holds [ "$tries" -le 12 ])" "$tries attempt(s) of the user check"
row "down: no crash" "$(holds [ -s "$out/fault-down.png" ])" "$(grep -ciE 'AddressSanitizer|runtime error|terminate' "$work/down.log" || true) sanitizer line(s)"

# ---- retry: the server comes back while the box is up; Retry is tapped ----
# The Retry button's middle, from the box the first run drew.
read -r bx by bw bh < <(grep "^button	$box/Canvas/Frame/ButtonsOK/OK	" "$list" | cut -f3)
tap=1500
printf '%d down 0 %d %d\n%d up 0 %d %d\n' "$tap" $((bx + bw / 2)) $((by + bh / 2)) $((tap + 1)) \
  $((bx + bw / 2)) $((by + bh / 2)) >"$work/retry.txt"
client --window --frames 3200 --input-script "$work/retry.txt" --screenshot "$out/fault-retry.png" \
  --screenshot-frame 3100 >"$work/retry.log" 2>&1 &
client_wrapper=$!
for _ in $(seq 600); do grep -q "\[StartupRetry\]" "$work/retry.log" && break; sleep 0.1; done
start_server
wait "$client_wrapper" || true
row "retry: the lobby is reached" "$(holds grep -q "^[a-z]*	Lobby/" "$out/fault-retry.widgets.txt")" \
  "$(grep -c "TLPS_Done" "$work/retry.log" || true) finished start-up(s)"
row "retry: no box left" "$(holds [ "$(grep -c "^[a-z]*	$box/" "$out/fault-retry.widgets.txt" || true)" = 0 ])" \
  "$(grep -c "\[StartupRetry\]" "$work/retry.log" || true) unreachable line(s)"

# ---- lobby: the server goes away in the lobby; START's request ends in the error box ----
STORE_DRAGS=" "  # no drags: the home window stays
# shellcheck source=lib/store-taps.sh
. "$(dirname "$0")/lib/store-taps.sh"
play=$((shop_tab + 100))
lobby_run() {  # name frames screenshot-frame [frame x y]...
  local name=$1 frames=$2 shot=$3
  shift 3
  taps
  sed -i "/ 45 37$/d" "$work/script.txt"  # no shop tab
  printf '%d down 0 225 200\n%d up 0 225 200\n' "$play" $((play + 1)) >>"$work/script.txt"
  for tap in "$@"; do
    set -- $tap
    printf '%d down 0 %d %d\n%d up 0 %d %d\n' "$1" "$2" "$3" $(($1 + 1)) "$2" "$3" >>"$work/script.txt"
  done
  client --window --frames "$frames" --input-script "$work/script.txt" --screenshot "$out/fault-$name.png" \
    --screenshot-frame "$shot" >"$work/$name.log" 2>&1 &
  client_wrapper=$!
  for _ in $(seq 900); do grep -q "SFST_TitleToLobby -> Lobby" "$work/$name.log" && break; sleep 0.1; done
  sleep 8
  stop_server
}
lobby_run lobby $((play + 1000)) $((play + 900))
wait "$client_wrapper" || true
start_server
list="$out/fault-lobby.widgets.txt"
row "lobby: START's request shows the error box" "$(holds grep -q "^text	$box/.*	Restart$" "$list")" \
  "$(grep "^text	$box/Canvas/Frame/Message" "$list" | cut -f4 | head -1)"
row "lobby: the request failure is logged" "$(holds grep -q 'request "game/stage/enter" to .* failed' "$work/lobby.log")" \
  "$(grep -c 'request "game/stage/enter"' "$work/lobby.log" || true) attempt line(s)"
# Once the server is back, the box's Restart leads through the title to the lobby again.
lobby_run back $((play + 2400)) $((play + 2300)) "$((play + 900)) $((bx + bw / 2)) $((by + bh / 2))"
# The transport's last attempt (no "trying again"): the box is up.
gave_up() { grep 'request "game/stage/enter" to .* failed' "$work/back.log" | grep -qv "trying again"; }
for _ in $(seq 1200); do gave_up && break; sleep 0.1; done
start_server
wait "$client_wrapper" || true
row "lobby: the lobby works when the server is back" \
  "$(holds [ "$(grep -c "SFST_TitleToLobby -> Lobby" "$work/back.log" || true)" -ge 2 ])" \
  "$(grep -c "TLPS_Done" "$work/back.log" || true) start-up(s) finished in the run"

python3 "$here/scripts/check-widgets.py" --name "$box" "$out/fault-down.widgets.txt" "$out/fault-lobby.widgets.txt" ||
  failed=1
python3 "$here/scripts/check-widgets.py" "$out/fault-retry.widgets.txt" "$out/fault-back.widgets.txt" || failed=1
exit $failed
