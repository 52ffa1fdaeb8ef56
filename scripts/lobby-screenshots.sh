#!/usr/bin/env bash
# Pictures of the lobby in the real window against the local server: a new
# device's first run (the intro road) makes the account, the account's tabs
# and icons are unlocked in the server's database, then one run per picture:
# the home screen at a named frame after arrival, and each tab after its tap.
#
#   scripts/lobby-screenshots.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to build/release, OUT_DIR to lobby-shots. Needs xvfb-run
# and sqlite3. Writes lobby-home.png, lobby-<tab>.png and lobby-energy.png (with FILE.widgets.txt
# beside each when the client writes widget lists).
set -euo pipefail
SHOTS_NAME=lobby SHOTS_PORT=9418 SHOTS_BUILD=${1:-} SHOTS_OUT=${2:-}
SHOTS_PORT_OVERRIDE=${LOBBY_SHOTS_PORT:-} SHOTS_KEEP=${LOBBY_SHOTS_KEEP:-}
# shellcheck source=lib/window-shots.sh
. "$(dirname "$0")/lib/window-shots.sh"

# Taps are in the window's pixels from its lower left (450 x 800): the tab
# bar's buttons sit at x = 45, 135, 225, 315, 405 and y = 37. On a first visit
# the lobby offers the premium pack (OK at 225, 293; the server keeps it open,
# so it is offered in the first run only and the tap finds nothing later),
# then opens the daily bonus (its X at 409, 697), the welcome bonus (X at 409,
# 734) and the server's notices (OK at 225, 95), as the bonus pictures find
# them: all are closed in turn before the picture or the tab's tap.
arrivals=("1200 225 293" "1310 409 697" "1410 409 734" "1460 225 95")
clear=1500
shot() {  # name [tab x] [unused] [y of the tap, the tab bar's by default] [then a tap at "x y"]
  local name=$1 x=${2:-} y=${4:-37} then=${5:-}
  local tap=$((clear + 20)) step at sx sy
  {
    for step in "${arrivals[@]}"; do
      read -r at sx sy <<<"$step"
      printf '%d down 0 %d %d\n%d up 0 %d %d\n' "$at" "$sx" "$sy" $((at + 1)) "$sx" "$sy"
    done
    if [ -n "$x" ]; then
      printf '%d down 0 %d %d\n%d up 0 %d %d\n' "$tap" "$x" "$y" $((tap + 1)) "$x" "$y"
    fi
    if [ -n "$then" ]; then
      printf '%d down 0 %s\n%d up 0 %s\n' $((tap + 40)) "$then" $((tap + 41)) "$then"
    fi
  } >"$work/script.txt"
  at=$((tap + 40))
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
shot upgrade-panel 405 "" 37 "100 162"
shot lobby 225
# The energy purchase over the lobby: the top bar's energy button (287, 781).
shot energy 287 "" 781
