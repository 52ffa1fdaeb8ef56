#!/usr/bin/env bash
# Pictures of the Equip tab in the real window against the local server: a
# new device's first run makes the account, the database gives it every
# content unlocked and a few more weapons, chips and materials, then one run per picture taps through to it: the tab, the detail
# popup of an owned weapon, that weapon's level-down popup, and the merge
# popups.
#
#   scripts/equip-screenshots.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to build/release, OUT_DIR to equip-shots. Needs xvfb-run
# and sqlite3. Writes equip-tab.png, equip-info.png and equip-leveldown.png,
# each with FILE.widgets.txt beside it.
set -euo pipefail
SHOTS_NAME=equip SHOTS_PORT=9428 SHOTS_BUILD=${1:-} SHOTS_OUT=${2:-}
SHOTS_PORT_OVERRIDE=${EQUIP_SHOTS_PORT:-} SHOTS_KEEP=${EQUIP_SHOTS_KEEP:-}
# shellcheck source=lib/window-shots.sh
. "$(dirname "$0")/lib/window-shots.sh"
# Every tutorial done: the pictures show the screens, not a tutorial's overlay.
sqlite3 "$work/server/game.db" "UPDATE accounts SET tutorial = tutorial | 126;"

# More to show: spare weapons of three grades (one at level 3), chips and materials.
account=$(sqlite3 "$work/server/game.db" "SELECT id FROM accounts;")
# Two more basic weapons (one at level 2) beside the worn one give the merge popup a main and two subs.
for row in "101004 1 3" "101003 1 1" "101002 1 1" "102004 1 2" "101001 1 2" "101001 1 1" "2001 40 0" "2002 12 0" \
  "3001 3 0"; do
  set -- $row
  type=$([ "$1" -ge 100000 ] && echo 6 || { [ "$1" -ge 3000 ] && echo 7 || echo 5; })
  sqlite3 "$work/server/game.db" "INSERT INTO items (account_id, idx, item_type, count, level, equiped)
    VALUES ($account, $1, $type, $2, $3, 0);"
done

# Taps are in the 450 x 800 window's pixels from the lower left. On a first
# visit the lobby offers the premium pack (its X at 412, 731), then opens the
# daily bonus (its X at 409, 697), the welcome bonus (X at 409, 734) and the
# server's notices (OK at 225, 95), as the bonus pictures find them; all are
# closed in turn before the Equip tab's button, the first slot of the
# equipment grid and the detail popup's level-down button are tapped. Each
# tap is a press and a release a frame later.
arrival=1500
shot() {  # name frame taps... (each tap "frame x y")
  local name=$1 frame=$2
  shift 2
  : >"$work/script.txt"
  for tap in "$@"; do
    set -- $tap
    printf '%d down 0 %d %d\n%d up 0 %d %d\n' "$1" "$2" "$3" $(($1 + 1)) "$2" "$3" >>"$work/script.txt"
  done
  client --window --frames $((frame + 20)) --input-script "$work/script.txt" \
    --screenshot "$out/equip-$name.png" --screenshot-frame "$frame" >"$work/$name.log" 2>&1
  grep -q "Screenshot written" "$work/$name.log" || { cat "$work/$name.log"; exit 1; }
  echo "equip-$name.png"
}
arrivals=("1200 412 731" "1310 409 697" "1410 409 734" "1460 225 95")
tab="$((arrival + 30)) 135 37"
slot="$((arrival + 70)) 84 229"
leveldown="$((arrival + 120)) 359 144"
shot tab $((arrival + 70)) "${arrivals[@]}" "$tab"
shot info $((arrival + 120)) "${arrivals[@]}" "$tab" "$slot"
shot leveldown $((arrival + 170)) "${arrivals[@]}" "$tab" "$slot" "$leveldown"
# The merge popup from the tab's merge button. Its list leads with the
# mergeable items: the rare and the normal weapon, then the basics (level 2,
# then the two at level 1). The level-2 basic is taken as main; the list then leads with it and
# the other basics, and the first of those goes in as a sub (after the main's flight); for the
# success popup the other one too, and the merge button. The success popup is
# pictured in its idle clip, between 0.6 s and 1.4 s after the reply.
merge="$((arrival + 70)) 393 307"
main="$((arrival + 110)) 275 293"
sub1="$((arrival + 150)) 175 293"
sub2="$((arrival + 190)) 275 293"
mergebutton="$((arrival + 230)) 337 425"
shot merge $((arrival + 100)) "${arrivals[@]}" "$tab" "$merge"
shot merge-select $((arrival + 180)) "${arrivals[@]}" "$tab" "$merge" "$main" "$sub1"
shot merge-success $((arrival + 290)) "${arrivals[@]}" "$tab" "$merge" "$main" "$sub1" "$sub2" \
  "$mergebutton"
