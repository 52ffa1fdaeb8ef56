#!/usr/bin/env bash
# Pictures of the store road in the real window against the local server: a
# new device's first run makes the account, then one run per picture: the
# shop tab scrolled to a ruby row with its price label, the store's overlay
# while the local store waits, and the reward popup after the grant of a
# pending receipt at the lobby's arrival.
#
#   scripts/store-screenshots.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to build/release, OUT_DIR to store-shots. Needs xvfb-run,
# curl and sqlite3. Writes store-row.png, store-overlay.png and
# store-reward.png, each with FILE.widgets.txt beside it.
set -euo pipefail
SHOTS_NAME=store SHOTS_PORT=9438 SHOTS_BUILD=${1:-} SHOTS_OUT=${2:-}
SHOTS_PORT_OVERRIDE=${STORE_SHOTS_PORT:-} SHOTS_KEEP=${STORE_SHOTS_KEEP:-}
# shellcheck source=lib/window-shots.sh
. "$(dirname "$0")/lib/window-shots.sh"

# Both pack offers already used, so no offer stands in front of the tab.
sqlite3 "$work/server/game.db" "UPDATE accounts SET state = json_set(state, '$.bm',
  json('{\"open\":12,\"use\":12,\"starterLimit\":0,\"premiumLimit\":0}'));"

# Taps are in the 450 x 800 window's pixels from the lower left. By frame
# 1800 the lobby shows the server's notice (OK at 225 95) and the daily
# bonus's window (Close at 225 293), in either order: OK, Close, OK closes
# both whichever is on top (a tap on the lower one is taken by the upper's
# back, a last OK falls between two menu icons). The shop tab's button is at
# (45 37); a drag scrolls the shop up to its ruby rows.
arrival=1800
shop_tab=$((arrival + 100))
scroll=$((shop_tab + 40))
# Three drags of the shop's scroll, 50 frames each.
STORE_DRAGS=${STORE_DRAGS:-"200:700 200:700 200:540"}
buy=$((scroll + 170))
taps() {  # further taps, each "frame x y"
  local extra=("$@")
  : >"$work/script.txt"
  for at in "$arrival 95" "$((arrival + 30)) 293" "$((arrival + 60)) 95"; do
    set -- $at
    printf '%d down 0 225 %d\n%d up 0 225 %d\n' "$1" "$2" $(($1 + 1)) "$2" >>"$work/script.txt"
  done
  printf '%d down 0 45 37\n%d up 0 45 37\n' "$shop_tab" $((shop_tab + 1)) >>"$work/script.txt"
  # The drags: press, twenty moves upwards, a rest (no fling), release.
  local at=$scroll
  for drag in $STORE_DRAGS; do
    local from=${drag%:*} to=${drag#*:}
    printf '%d down 0 225 %d\n' "$at" "$from" >>"$work/script.txt"
    for i in $(seq 1 20); do
      printf '%d move 0 225 %d\n' $((at + i)) $((from + i * (to - from) / 20)) >>"$work/script.txt"
    done
    printf '%d up 0 225 %d\n' $((at + 40)) "$to" >>"$work/script.txt"
    at=$((at + 50))
  done
  for tap in "${extra[@]}"; do
    set -- $tap
    printf '%d down 0 %d %d\n%d up 0 %d %d\n' "$1" "$2" "$3" $(($1 + 1)) "$2" "$3" >>"$work/script.txt"
  done
}
shot() {  # name frame
  client --window --frames $(($2 + 20)) --input-script "$work/script.txt" \
    --screenshot "$out/store-$1.png" --screenshot-frame "$2" >"$work/$1.log" 2>&1
  grep -q "Screenshot written" "$work/$1.log" || { cat "$work/$1.log"; exit 1; }
  echo "store-$1.png"
}
STORE_BUY=${STORE_BUY:-"87 301"}

taps
shot row $((buy))
# The ruby row's buy button tapped: the store's overlay is up until it answers (1.5 s).
taps "$buy $STORE_BUY"
shot overlay $((buy + 45))

# The store approves: the row is granted and the shop shows its reward popup.
shot reward $((buy + 180))
