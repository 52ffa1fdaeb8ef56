#!/usr/bin/env bash
# The start-up survives a game server that is down, in the real client in the
# window and the local server: a new device's first run makes the account,
# then the server is stopped and the client started.
#
#   down:   the title's box names the address it tried, with Retry; one log
#           line holds the address and the error, and no token; no request
#           goes out after the transport's own attempts until Retry is tapped
#   retry:  the server is started while the box is up; Retry reaches the lobby
#
#   scripts/fault-runs.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to build/release, OUT_DIR to fault-shots. Needs xvfb-run
# and sqlite3. Writes fault-down.png and fault-retry.png with their widget
# lists, checks every list with check-widgets.py, prints one line per row and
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

python3 "$here/scripts/check-widgets.py" --name "$box" "$out/fault-down.widgets.txt" || failed=1
python3 "$here/scripts/check-widgets.py" "$out/fault-retry.widgets.txt" || failed=1
exit $failed
