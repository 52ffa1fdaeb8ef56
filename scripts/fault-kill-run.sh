#!/usr/bin/env bash
# The game server killed mid-run, in the real window: the release client plays
# the first stage from the lobby's START by the finger (the taps of
# scripts/stage-screenshots.sh) against the local server, a child process on
# its own ports, its data folder new and its clock a test clock that keeps
# real time. During the battle the server is killed with SIGKILL; the battle
# plays on, and the result's retry box comes up. The server is started again
# on the same data folder and port, Retry is tapped, the result popup shows
# and its lobby button leads back to the lobby.
#
#   battle:  the battle goes on after the kill, with no box over it
#   retry:   the result's retry box (Retry, Back to Lobby) over the battle
#   result:  the result popup after Retry, with the gold the server granted
#   lobby:   the lobby reached from the result
#
# The stored state is read (sqlite3, read-only) before the run and after it:
# the stage is cleared, its gold is granted once (what the result popup
# showed, no more), and one result is stored for the run.
#
#   scripts/fault-kill-run.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to build/release, OUT_DIR to fault-kill-shots. Needs
# xvfb-run and sqlite3. Writes kill-battle.png, kill-retry.png,
# kill-result.png and kill-lobby.png with their widget lists, checks every
# list with check-widgets.py, prints one line per check and exits non-zero
# when one does not hold.
set -euo pipefail
SHOTS_NAME=fault-kill SHOTS_PORT=9470 SHOTS_BUILD=${1:-} SHOTS_OUT=${2:-} SHOTS_TEST_CLOCK=1
SHOTS_PORT_OVERRIDE=${FAULT_KILL_PORT:-} SHOTS_KEEP=${FAULT_KILL_KEEP:-}
# shellcheck source=lib/window-shots.sh
. "$(dirname "$0")/lib/window-shots.sh"
db="$work/server/game.db"
sqlite3 "$db" "UPDATE accounts SET tutorial = tutorial | 126;"

failed=0
row() {  # name, holds (0/1), detail
  if [ "$2" = 1 ]; then echo "PASS  $1: $3"; else echo "FAIL  $1: $3"; failed=1; fi
}
holds() { if "$@"; then echo 1; else echo 0; fi; }
stored() { sqlite3 -readonly "$db" "$1"; }
gold() { stored "SELECT COALESCE(SUM(count), 0) FROM items WHERE idx = 4;"; }
run_state() { stored "SELECT COALESCE(json_extract(state, '\$.run.$1'), '') FROM accounts;"; }
box="Popup/UIMessageBoxGame(Clone)"

# The run's taps (lib/window-shots.sh), then, in the window's pixels from its
# lower left (450 x 800), the result's retry box's Retry at (131, 294) and the
# result popup's lobby button at (225, 120).
retry_at=10000
{
  stage_run_taps
  shots_tap "$retry_at" 131 294
  shots_tap $((retry_at + 400)) 225 120
  shots_tap $((retry_at + 550)) 225 120
} >"$work/script.txt"
cat >"$work/shots.txt" <<EOF
5200 kill-battle
$((retry_at - 100)) kill-retry
$((retry_at + 300)) kill-result
$((retry_at + 1100)) kill-lobby
EOF

from=$(($(wc -l <"$work/server.log") + 1))
gold_before=$(gold)
stage_before=$(stored "SELECT COALESCE(json_extract(state, '\$.stage.stageIdx'), 0) FROM accounts;")
timeout 900 xvfb-run -a -s "-screen 0 1024x1024x24" "$build/app/tamrel_client" --settings "$work/settings.json" \
  --window --frames $((retry_at + 1150)) --input-script "$work/script.txt" --screenshot-list "$work/shots.txt" \
  >"$work/run.log" 2>&1 &
client_wrapper=$!

# The kill: once the run's first zone report was answered, in the middle of the battle.
for _ in $(seq 3000); do
  tail -n +"$from" "$work/server.log" | grep -q '/game/stage/zone_clear [A-Za-z_]* 0 ' && break
  sleep 0.1
done
kill -KILL "$server_pid"
wait "$server_pid" 2>/dev/null || true
killed_at=$(date +%s)
# The server is back once the result was lost and its box is up.
for _ in $(seq 6000); do grep -q 'Stage result not taken' "$work/run.log" && break; sleep 0.1; done
shots_start_server 2
back_at=$(date +%s)
wait "$client_wrapper" || true
for name in battle retry result lobby; do
  [ -f "$work/kill-$name.png" ] && mv "$work/kill-$name.png" "$work/kill-$name.widgets.txt" "$out/"
done

list="$out/kill-battle.widgets.txt"
row "battle: it plays on after the kill" "$(holds grep -q "^[a-z]*	UI_GameStage(Clone)/" "$list")" \
  "$(grep -c 'request "game/stage/zone_clear" to .* failed' "$work/run.log" || true) failed zone report attempt(s)"
row "battle: no box over it" "$(holds [ "$(grep -c "^[a-z]*	$box/" "$list" || true)" = 0 ])" \
  "the server was down for $((back_at - killed_at)) s"
list="$out/kill-retry.widgets.txt"
row "retry: the result's box offers Retry" "$(holds grep -q "^text	$box/.*/Yes/Text	.*	Retry$" "$list")" \
  "$(grep "^text	$box/Canvas/Frame/Message" "$list" | cut -f4 | head -1)"
row "retry: the lost request and the kept result are logged" \
  "$(holds grep -q 'Stage result not taken' "$work/run.log")" \
  "$(grep -o 'request "game/stage/[a-z_]*" to .* failed, attempt [0-9]*: [^;]*$' "$work/run.log" | tail -1); $(
    grep -o 'Stage result not taken.*' "$work/run.log" | head -1)"
list="$out/kill-result.widgets.txt"
row "result: the result popup after Retry" "$(holds grep -q "^[a-z]*	Popup/UIGameResult" "$list")" \
  "$(grep -P "^text\tPopup/UIGameResult\(Clone\)/Canvas/Window/Success/Title\t" "$list" | cut -f4)"
row "result: the retry box closed with the tap" "$(holds [ "$(grep -c "^[a-z]*	$box/" "$list" || true)" = 0 ])" \
  "$(grep -c "^[a-z]*	$box/" "$list" || true) item(s) of the box left"
list="$out/kill-lobby.widgets.txt"
row "lobby: reached from the result" "$(holds grep -q "^[a-z]*	Lobby/" "$list")" \
  "$(grep -c "SFST_GameToLobby" "$work/run.log" || true) return(s) to the lobby"

# The stored state, read-only: the run ended with one stored result and its
# gold granted once: what the result popup showed (its first currency, gold).
gold_after=$(gold)
stage_after=$(stored "SELECT COALESCE(json_extract(state, '\$.stage.stageIdx'), 0) FROM accounts;")
shown=$(grep -P "^text\tPopup/UIGameResult\(Clone\)/.*/Currency/Count\t" "$out/kill-result.widgets.txt" | head -1 |
  cut -f4 | tr -dc '0-9')
answered=$(grep -cE '\[Server\] /game/stage/result [A-Za-z_]* 0 ' "$work/server.log" || true)
row "state: the run ended with its result stored" \
  "$(holds [ "$(run_state ended)$([ -n "$(run_state resultReply)" ] && echo kept)" = 1kept ])" \
  "stage $stage_before -> $stage_after, $answered result request(s) answered"
row "state: the run's gold granted once" "$(holds [ "${shown:-none}" = $((gold_after - gold_before)) ])" \
  "gold $gold_before -> $gold_after, the popup showed ${shown:-nothing}"

python3 "$here/scripts/check-widgets.py" --name "$box" "$out/kill-retry.widgets.txt" || failed=1
python3 "$here/scripts/check-widgets.py" "$out/kill-battle.widgets.txt" "$out/kill-result.widgets.txt" \
  "$out/kill-lobby.widgets.txt" || failed=1
exit $failed
