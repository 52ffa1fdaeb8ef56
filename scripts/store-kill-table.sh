#!/usr/bin/env bash
# The store road survives the client killed (SIGKILL) at its three moments,
# against the real client in the window and the local server: a new device's
# first run makes the account, then for each row the client buys the ruby
# row from the shop tab, dies, and is started again.
#
#   before the store answered:   nothing charged, nothing pending
#   after the receipt was written, before the purchase request was served:
#                                granted once at the next lobby arrival (the reward popup)
#   after the server granted, before the reply was read:
#                                "redeemed already" on resend, the entry dropped, one grant
#
# To hold the purchase request unserved, the store role is asked on a second
# server process over the same data folder while the game role's process is
# stopped (SIGSTOP); it is then killed (the request is lost) or continued
# (the request is served, its reply goes to the dead client).
#
#   scripts/store-kill-table.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to build/release, OUT_DIR to store-kill. Needs xvfb-run
# and sqlite3. Writes store-kill-reward.png (with its widget list) and
# prints one line per row; exits non-zero when a row does not hold.
set -euo pipefail
SHOTS_NAME=store-kill SHOTS_PORT=9458 SHOTS_BUILD=${1:-} SHOTS_OUT=${2:-}
SHOTS_PORT_OVERRIDE=${STORE_KILL_PORT:-} SHOTS_KEEP=${STORE_KILL_KEEP:-}
# shellcheck source=lib/window-shots.sh
. "$(dirname "$0")/lib/window-shots.sh"
# shellcheck source=lib/store-taps.sh
. "$(dirname "$0")/lib/store-taps.sh"

db="$work/server/game.db"
sqlite3 "$db" "UPDATE accounts SET state = json_set(state, '$.bm',
  json('{\"open\":12,\"use\":12,\"starterLimit\":0,\"premiumLimit\":0}'));"
pending_file="$work/persistent/store_pending_receipts.json"
q() { sqlite3 "$db" "$1"; }
rubies() { q "SELECT count FROM items WHERE idx = 2;"; }
pending() { if [ -s "$pending_file" ]; then grep -o '"receiptId"' "$pending_file" | wc -l | tr -d ' '; else echo 0; fi; }
failed=0
row() {  # name, holds (0/1), detail
  if [ "$2" = 1 ]; then echo "PASS  $1: $3"; else echo "FAIL  $1: $3"; failed=1; fi
}

# The store role's second process, on the same data folder.
store_port=$((port + 2))
"$build/tools/server/tamrel_server" --config "$work/server.json" --data "$work/server" --port "$store_port" \
  --https-port $((port + 3)) >"$work/store-server.log" 2>&1 &
store_pid=$!
trap 'kill "$store_pid" 2>/dev/null; kill -CONT "$server_pid" 2>/dev/null; kill "$server_pid" 2>/dev/null; [ -n "${SHOTS_KEEP:-}" ] || cleanup' EXIT
sed -e "s|127.0.0.1:$port/store/|127.0.0.1:$store_port/store/|" "$work/settings.json" >"$work/settings-store.json"
sed -e 's|"answerSeconds": [0-9.]*|"answerSeconds": 30|' "$work/settings.json" >"$work/settings-slow.json"
for _ in $(seq 50); do grep -q "listening" "$work/store-server.log" && break; sleep 0.1; done

# Starts the client with the shop's buy tap in the background; $client_pid is the client itself.
start_buying() {  # settings file
  taps "$buy $STORE_BUY"
  timeout 120 xvfb-run -a -s "-screen 0 1024x1024x24" "$build/app/tamrel_client" --settings "$1" --window \
    --frames $((buy + 3000)) --input-script "$work/script.txt" >"$work/buy.log" 2>&1 &
  local wrapper=$! pid=
  for _ in $(seq 100); do
    pid=$(for c in $(ps -o pid= --ppid "$wrapper" || true); do ps -o pid=,comm= --ppid "$c" || true; done |
      awk '$2 == "tamrel_client" { print $1 }' | head -1)
    [ -n "$pid" ] && break
    sleep 0.1
  done
  client_pid=$pid
  client_wrapper=$wrapper
}
wait_for() {  # seconds, command...
  local limit=$1
  shift
  for _ in $(seq $((limit * 20))); do "$@" && return 0; sleep 0.05; done
  return 1
}
one_pending() { [ "$(pending)" = 1 ]; }
two_redeemed() { [ "$(q "SELECT COUNT(*) FROM store_redeemed;")" = 2 ]; }
asked() { grep -q "\[Store\] asking the store for" "$work/buy.log"; }
kill_client() {
  kill -KILL "$client_pid"
  wait "$client_wrapper" 2>/dev/null || true
}
# A plain run of the client to the lobby and its arrival; a picture at the frame when asked.
arrive() {  # [picture name]
  : >"$work/script.txt"
  if [ -n "${1:-}" ]; then
    client --window --frames 1520 --input-script "$work/script.txt" --screenshot "$out/$1.png" \
      --screenshot-frame 1500 >"$work/arrive.log" 2>&1
  else
    client --window --frames 1500 --input-script "$work/script.txt" >"$work/arrive.log" 2>&1
  fi
}
restart_game_server() {
  local started
  started=$(grep -c "listening on" "$work/server.log")
  kill -KILL "$server_pid"
  wait "$server_pid" 2>/dev/null || true
  "$build/tools/server/tamrel_server" --config "$work/server.json" --data "$work/server" --port "$port" \
    --https-port "$https" >>"$work/server.log" 2>&1 &
  server_pid=$!
  for _ in $(seq 50); do [ "$(grep -c "listening on" "$work/server.log")" -gt "$started" ] && break; sleep 0.1; done
}

# 1. Killed while the store still asks (it waits 30 s in this run).
before=$(rubies)
receipts=$(q "SELECT COUNT(*) FROM store_receipts;")
start_buying "$work/settings-slow.json"
wait_for 60 asked || { cat "$work/buy.log"; exit 1; }
sleep 1
kill_client
arrive
row "before the store answered" \
  $([ "$(q "SELECT COUNT(*) FROM store_receipts;")" = "$receipts" ] && [ "$(pending)" = 0 ] &&
    [ "$(rubies)" = "$before" ] && echo 1 || echo 0) \
  "charged $(($(q "SELECT COUNT(*) FROM store_receipts;") - receipts)), pending $(pending), rubies $before -> $(rubies)"

# 2. Killed after the receipt was written, the request never served.
before=$(rubies)
start_buying "$work/settings-store.json"
wait_for 60 asked || { cat "$work/buy.log"; exit 1; }
kill -STOP "$server_pid"
wait_for 30 one_pending || { kill -CONT "$server_pid"; cat "$work/buy.log"; exit 1; }
sleep 0.5
kill_client
restart_game_server
written=$(pending)
arrive store-kill-reward
row "after the receipt was written, before the request" \
  $([ "$written" = 1 ] && [ "$(pending)" = 0 ] && [ "$(rubies)" = $((before + 200)) ] &&
    [ "$(q "SELECT COUNT(*) FROM store_redeemed;")" = 1 ] && echo 1 || echo 0) \
  "pending $written before the restart, $(pending) after; rubies $before -> $(rubies) (one grant with its bonus: +200)"

# 3. Killed after the server granted, before the reply was read.
before=$(rubies)
start_buying "$work/settings-store.json"
wait_for 60 asked || { cat "$work/buy.log"; exit 1; }
kill -STOP "$server_pid"
wait_for 30 one_pending || { kill -CONT "$server_pid"; cat "$work/buy.log"; exit 1; }
sleep 0.5
kill_client
kill -CONT "$server_pid"
wait_for 10 two_redeemed || true
granted=$(q "SELECT COUNT(*) FROM store_redeemed;")
after_grant=$(rubies)
arrive
resent=$(grep -c "shop/buy NPDT_ShopBuyItem 80001" "$work/server.log" || true)
row "after the server granted, before the reply" \
  $([ "$granted" = 2 ] && [ "$resent" -ge 1 ] && [ "$(pending)" = 0 ] && [ "$(rubies)" = $((before + 100)) ] &&
    [ "$after_grant" = "$(rubies)" ] && echo 1 || echo 0) \
  "redeemed before the restart: $granted of 2; resend answered 80001: $resent; pending $(pending); rubies $before -> $(rubies) (+100)"
echo "store-kill-reward.png"
exit $failed
