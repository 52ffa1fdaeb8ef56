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

# The lobby is reached well before frame 1200 of a known device. Taps are in
# the window's pixels from its lower left (450 x 800): the tab bar's buttons
# sit at x = 45, 135, 225, 315, 405 and y = 37.
arrival=1200
# On a first visit the home window opens the daily bonus (OK at x 225, y 293),
# then the server's notices (OK at x 225, y 94), and once every popup has
# closed the lobby offers the premium pack (OK at y 293): each is closed in
# turn before the picture or the tab's tap.
ok=293
notice_ok=94
shot() {  # name [tab x] [premium: the pack is offered in this run] [y of the tap, the tab bar's by default] [then a tap at "x y"]
  local name=$1 x=${2:-} premium=${3:-} y=${4:-37} then=${5:-}
  local tap=$((arrival + 120))
  {
    printf '%d down 0 225 %d\n%d up 0 225 %d\n' "$arrival" "$ok" $((arrival + 1)) "$ok"
    printf '%d down 0 225 %d\n%d up 0 225 %d\n' $((arrival + 40)) "$notice_ok" $((arrival + 41)) "$notice_ok"
    # The server keeps the pack open: it is offered in the first run only.
    if [ -n "$premium" ]; then
      printf '%d down 0 225 %d\n%d up 0 225 %d\n' $((arrival + 80)) "$ok" $((arrival + 81)) "$ok"
    fi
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
shot home "" premium
shot shop 45
shot equip 135
shot trials 315
shot upgrade 405
# The upgrade tab's first node (level 1, first slot) tapped: its information panel.
shot upgrade-panel 405 "" 37 "100 162"
shot lobby 225
# The energy purchase over the lobby: the top bar's energy button (287, 781).
shot energy 287 "" 781
