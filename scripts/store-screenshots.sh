#!/usr/bin/env bash
# Pictures of the store road in the real window against the local server: a
# new device's first run makes the account, then one run per picture: the
# shop tab scrolled to a ruby row with its price label, the store's overlay
# while the local store waits, and the shop after the grant. The reward
# popup of a pending receipt granted at the lobby's arrival is pictured by
# scripts/store-kill-table.sh.
#
#   scripts/store-screenshots.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to build/release, OUT_DIR to store-shots. Needs xvfb-run
# and sqlite3. Writes store-row.png, store-overlay.png and store-granted.png,
# each with FILE.widgets.txt beside it.
set -euo pipefail
SHOTS_NAME=store SHOTS_PORT=9438 SHOTS_BUILD=${1:-} SHOTS_OUT=${2:-}
SHOTS_PORT_OVERRIDE=${STORE_SHOTS_PORT:-} SHOTS_KEEP=${STORE_SHOTS_KEEP:-}
# shellcheck source=lib/window-shots.sh
. "$(dirname "$0")/lib/window-shots.sh"

# Both pack offers already used, so no offer stands in front of the tab.
sqlite3 "$work/server/game.db" "UPDATE accounts SET state = json_set(state, '$.bm',
  json('{\"open\":12,\"use\":12,\"starterLimit\":0,\"premiumLimit\":0}'));"

# shellcheck source=lib/store-taps.sh
. "$(dirname "$0")/lib/store-taps.sh"

shot() {  # name frame
  client --window --frames $(($2 + 20)) --input-script "$work/script.txt" \
    --screenshot "$out/store-$1.png" --screenshot-frame "$2" >"$work/$1.log" 2>&1
  grep -q "Screenshot written" "$work/$1.log" || { cat "$work/$1.log"; exit 1; }
  echo "store-$1.png"
}

taps
shot row $((buy))
# The ruby row's buy button tapped: the store's overlay is up until it answers (1.5 s).
taps "$buy $STORE_BUY"
shot overlay $((buy + 45))

# The store approves: the row is granted (the top bar's rubies, the first-purchase bonus gone).
shot granted $((buy + 180))
