#!/usr/bin/env bash
# Pictures of the lobby in the real window against the local server: a new
# device's first run (the intro road) makes the account, the account's tabs
# and icons are unlocked in the server's database, then one run per picture:
# the home screen at a named frame after arrival, and each tab after its tap.
#
#   scripts/lobby-screenshots.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to build/release, OUT_DIR to lobby-shots. Needs xvfb-run
# and sqlite3. Writes lobby-home.png, lobby-<tab>.png, lobby-energy.png,
# lobby-league.png and lobby-league-info.png, and the patrol and stage popups
# (lobby-patrol.png, lobby-patrol-quick.png, lobby-stage-prize.png,
# lobby-stage-list.png), an upgrade node bought from its panel
# (lobby-upgrade-bought.png) and START with too little energy, which offers
# the energy purchase (lobby-energy-short.png), and the two not-enough prompts:
# the quick patrol's energy button short of energy (lobby-notenough-energy.png)
# and the energy purchase's ruby button short of rubies
# (lobby-notenough-item.png); FILE.widgets.txt beside each when the client
# writes widget lists.
set -euo pipefail
SHOTS_NAME=lobby SHOTS_PORT=9418 SHOTS_BUILD=${1:-} SHOTS_OUT=${2:-}
SHOTS_PORT_OVERRIDE=${LOBBY_SHOTS_PORT:-} SHOTS_KEEP=${LOBBY_SHOTS_KEEP:-}
# shellcheck source=lib/window-shots.sh
. "$(dirname "$0")/lib/window-shots.sh"
# Every tutorial done: the pictures show the screens, not a tutorial's overlay.
sqlite3 "$work/server/game.db" "UPDATE accounts SET tutorial = tutorial | 126;"

# The lobby is reached well before frame 1200 of a known device. Taps are in
# the window's pixels from its lower left (450 x 800): the tab bar's buttons
# sit at x = 45, 135, 225, 315, 405 and y = 37.
arrival=1200
# On arrival the lobby offers the premium pack (its X at 412, 731), then opens
# the daily bonus (its close mark at 408, 697), the welcome bonus (close mark
# at 408, 735) and the server's notices (OK at 225, 95), each once the one
# before has closed; the first visit's tutorials are done, so no overlay
# covers them. Where the pack is not offered the first tap falls on the
# daily bonus's frame, away from its buttons.
arrival_taps() {
  local at x y
  for step in "$arrival 412 731" "$((arrival + 110)) 408 697" "$((arrival + 210)) 408 735" "$((arrival + 260)) 225 95"; do
    read -r at x y <<<"$step"
    printf '%d down 0 %d %d\n%d up 0 %d %d\n' "$at" "$x" "$y" $((at + 1)) "$x" "$y"
  done
}
# The lobby's own taps come once the arrival is over.
settled=$((arrival + 300))
shot() {  # name [tab x] [y of the tap, the tab bar's by default] [then a tap at "x y"]
  local name=$1 x=${2:-} y=${3:-37} then=${4:-}
  local tap=$settled
  {
    arrival_taps
    if [ -n "$x" ]; then
      printf '%d down 0 %d %d\n%d up 0 %d %d\n' "$tap" "$x" "$y" $((tap + 1)) "$x" "$y"
    fi
    if [ -n "$then" ]; then
      printf '%d down 0 %s\n%d up 0 %s\n' $((tap + 40)) "$then" $((tap + 41)) "$then"
    fi
  } >"$work/script.txt"
  local at=$((tap + 40))
  [ -n "$then" ] && at=$((tap + 80))
  client --window --frames $((at + 20)) --input-script "$work/script.txt" \
    --screenshot "$out/lobby-$name.png" --screenshot-frame "$at" >"$work/$name.log" 2>&1
  grep -q "Screenshot written" "$work/$name.log" || { cat "$work/$name.log"; exit 1; }
  echo "lobby-$name.png"
}
shot home
shot shop 45
shot equip 135
shot trials 315
shot upgrade 405
# The upgrade tab's first node (level 1, first slot) tapped: its information panel.
shot upgrade-panel 405 37 "100 162"
shot lobby 225
# The energy purchase over the lobby: the top bar's energy button (287, 781).
shot energy 287 781
# The league window from the home window's challenge icon (381, 130), with a
# ranking this turn (two other pilots and the account) and four league plays,
# so the first attendance box can be claimed; then its rank-reward information
# from the window's reward button (119, 659).
turn=$(( $(date +%s) / 604800 ))
sqlite3 "$work/server/game.db" <<SQL
INSERT INTO accounts (login_id, device_id, puid, nickname, created_at) VALUES
  ('shots-a', 'shots-a', 'shots-a', 'Vega', 0), ('shots-b', 'shots-b', 'shots-b', '<color=red>Ace</color>', 0);
INSERT INTO league_scores (account_id, turn, best_score, updated_at)
  SELECT id, $turn, CASE login_id WHEN 'shots-a' THEN 1250400 WHEN 'shots-b' THEN 980000 ELSE 45210 END, 0 FROM accounts;
UPDATE accounts SET state = json_set(state, '\$.league.playCount', 4) WHERE login_id NOT LIKE 'shots-%';
SQL
shot league 381 130
shot league-info 381 130 "119 659"
# The patrol and stage popups on the lobby tab: a patrol started three hours
# ago (its list is fetched while loading), and stage 1 with zone 3 cleared, so
# its first prize can be claimed (both written while no client runs). The
# home window's icons sit at y = 130:
# the prizes at x = 69, patrol at x = 194; the stage card at (225, 375).
now=$(date +%s)
sqlite3 "$work/server/game.db" "UPDATE accounts SET state = json_set(state, '$.patrol', \
  json('{\"startAt\": $((now - 3 * 3600)), \"quickAds\": 0, \"quickEnergy\": 0, \"quickRefreshAt\": 0}'), \
  '$.stage.zoneCount', 3);"
# The arrival's popups are closed first, as above.
popup_shot() {  # name "x y" [then "x y"]
  local name=$1 first=$2 then=${3:-} at=$((settled + 40))
  {
    arrival_taps
    printf '%d down 0 %s\n%d up 0 %s\n' "$settled" "$first" $((settled + 1)) "$first"
    if [ -n "$then" ]; then
      printf '%d down 0 %s\n%d up 0 %s\n' $((settled + 50)) "$then" $((settled + 51)) "$then"
      at=$((settled + 100))
    fi
  } >"$work/script.txt"
  client --window --frames $((at + 20)) --input-script "$work/script.txt" \
    --screenshot "$out/lobby-$name.png" --screenshot-frame "$at" >"$work/$name.log" 2>&1
  grep -q "Screenshot written" "$work/$name.log" || { cat "$work/$name.log"; exit 1; }
  echo "lobby-$name.png"
}
popup_shot patrol "194 130"
# Popup 140's quick patrol button (window pixels: -150, -465 from the centre of the 720-wide design).
popup_shot patrol-quick "194 130" "131 109"
popup_shot stage-prize "69 130"
popup_shot stage-list "225 375"
# Taps 50 frames apart once the arrival is over, the picture 50 frames after the last.
taps_shot() {  # name "x y"...
  local name=$1 at=$settled step
  shift
  {
    arrival_taps
    for step in "$@"; do
      printf '%d down 0 %s\n%d up 0 %s\n' "$at" "$step" $((at + 1)) "$step"
      at=$((at + 50))
    done
  } >"$work/script.txt"
  client --window --frames $((at + 20)) --input-script "$work/script.txt" \
    --screenshot "$out/lobby-$name.png" --screenshot-frame "$at" >"$work/$name.log" 2>&1
  grep -q "Screenshot written" "$work/$name.log" || { cat "$work/$name.log"; exit 1; }
  echo "lobby-$name.png"
}
# The upgrade tab's first node bought: its gold paid and the node lit (the node
# at 100, 162, the panel's buy button at 137, 231).
taps_shot upgrade-bought "405 37" "100 162" "137 231"
# Two energy left, the next charge an hour away: START (225, 200) offers the energy purchase.
sqlite3 "$work/server/game.db" "UPDATE items SET count = 2 WHERE idx = 5;
  UPDATE accounts SET energy_next_charge = $(($(date +%s) + 3600));"
taps_shot energy-short "225 200"
# Still two energy: the quick patrol's energy button (318, 276) opens popup 137.
taps_shot notenough-energy "194 130" "131 109" "318 276"
# Five rubies: the energy purchase's ruby button (128, 291) opens popup 136.
sqlite3 "$work/server/game.db" "UPDATE items SET count = 5 WHERE idx = 2;"
taps_shot notenough-item "287 781" "128 291"
