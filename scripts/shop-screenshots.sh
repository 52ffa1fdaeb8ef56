#!/usr/bin/env bash
# Pictures of the Shop tab in the real window against the local server (see
# scripts/lib/window-shots.sh): the tab at its top, scrolled by the mouse
# wheel to the supply crates, the item offer (popup 133) and the equipment
# offer (131) of the day's slots, a silver crate bought and opened (104, then
# the list of what it held, 102), and the odds list (134) of the event crate
# on a Korean device (the only language that shows the odds button).
#
#   scripts/shop-screenshots.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to build/release, OUT_DIR to shop-shots. Writes
# shop-top.png, shop-supply.png, shop-daily.png, shop-item-info.png,
# shop-equip-info.png, shop-crate-104.png, shop-crate-items-102.png and
# shop-probability.png, each with FILE.widgets.txt beside it.
set -euo pipefail
SHOTS_NAME=shop SHOTS_PORT=9428 SHOTS_BUILD=${1:-} SHOTS_OUT=${2:-}
SHOTS_PORT_OVERRIDE=${SHOP_SHOTS_PORT:-} SHOTS_KEEP=${SHOP_SHOTS_KEEP:-}
# shellcheck source=lib/window-shots.sh
. "$(dirname "$0")/lib/window-shots.sh"
# Every tutorial done: the pictures show the screens, not a tutorial's overlay.
sqlite3 "$work/server/game.db" "UPDATE accounts SET tutorial = tutorial | 126;"

# On arrival the lobby offers the premium pack (its X at 412, 731), then opens
# the daily bonus (close mark at 408, 697), the welcome bonus (close mark at
# 408, 735) and the server's notices (OK at 225, 95), each once the one before
# has closed; then the Shop tab (45, 37) is tapped. Window pixels from the
# lower left (450 x 800).
tab=1650
opening=("412 731 1200" "408 697 1310" "408 735 1410" "225 95 1460" "45 37 $tab")
shot() {  # name frame [events...]: an event is "x y frame" (a tap) or "wheel x y notches frame"
  local name=$1 at=$2
  shift 2
  : >"$work/script.txt"
  for event in "$@"; do
    # shellcheck disable=SC2086
    set -- $event
    if [ "$1" = wheel ]; then
      printf '%d scroll 0 %d %d 0 %d\n' "$5" "$2" "$3" "$4" >>"$work/script.txt"
    else
      printf '%d down 0 %d %d\n%d up 0 %d %d\n' "$3" "$1" "$2" $(($3 + 1)) "$1" "$2" >>"$work/script.txt"
    fi
  done
  client --window --frames $((at + 20)) --input-script "$work/script.txt" \
    --screenshot "$out/$name.png" --screenshot-frame "$at" >"$work/$name.log" 2>&1
  grep -q "Screenshot written" "$work/$name.log" || { cat "$work/$name.log"; exit 1; }
  echo "$name.png"
}
# The centre of a widget's rectangle ("x y") from a widget list, by its path's end.
centre() {
  awk -F'\t' -v end="$2" '$2 ~ end"$" { split($3, r, " "); print int(r[1] + r[3] / 2), int(r[2] + r[4] / 2); exit }' "$1"
}

shot shop-top $((tab + 60)) "${opening[@]}"
# The panels above the supply crates are 2,025 units tall: 17 notches of 120.
shot shop-supply $((tab + 80)) "${opening[@]}" "wheel 225 400 -17 $((tab + 30))"

# The day's slots differ from day to day: the first currency or chip slot opens
# 133, the first equipment slot 131. Two notches lift the second row's buttons
# into the list's view (240 units, 150 pixels): they are found in the picture
# of the lifted list (a row outside the view is neither drawn nor listed).
shot shop-daily $((tab + 80)) "${opening[@]}" "wheel 225 400 -2 $((tab + 30))"
list="$out/shop-top.widgets.txt"
slot_of() {  # equip|item: the first slot of that kind
  awk -F'\t' -v want="$1" '$2 ~ /Daily\/Daily_[0-4]\/Text_0$/ {
      item = ($4 ~ /Chip|Ruby|Gold|Energy|Key/)
      if ((want == "item") == item) { n = $2; sub(/.*Daily_/, "", n); sub(/\/.*/, "", n); print n; exit } }' "$list"
}
for kind in item equip; do
  k=$(slot_of "$kind")
  [ -n "$k" ] || { echo "no $kind slot today"; continue; }
  at=$(centre "$out/shop-daily.widgets.txt" "Daily/Daily_$k/Button")
  [ -n "$at" ] || { echo "no button of slot $k in the widget list"; continue; }
  read -r x y <<<"$at"
  shot "shop-$kind-info" $((tab + 120)) "${opening[@]}" "wheel 225 400 -2 $((tab + 30))" "$x $y $((tab + 60))"
done

# A silver crate bought with the account's rubies: the crate opening (104)
# over the shop, then a tap on the crate opens the list of what it held (102).
at=$(centre "$out/shop-supply.widgets.txt" "SupplyNormal/Spare/Button")
[ -n "$at" ] || { echo "no ruby button on the silver crate"; exit 1; }
read -r x y <<<"$at"
crate=("${opening[@]}" "wheel 225 400 -17 $((tab + 30))" "$x $y $((tab + 100))")
shot shop-crate-104 $((tab + 300)) "${crate[@]}"
at=$(centre "$out/shop-crate-104.widgets.txt" "Canvas/Crate")
[ -n "$at" ] || { echo "no crate in the opening's widget list"; exit 1; }
read -r x y <<<"$at"
# The run before spent the rubies: the account gets them back to buy again.
sqlite3 "$work/server/game.db" "UPDATE items SET count = 100 WHERE idx = 2;"
shot shop-crate-items-102 $((tab + 500)) "${crate[@]}" "$x $y $((tab + 320))"
python3 "$here/scripts/check-widgets.py" --name "Popup/UIResultItemChest(Clone)" "$out/shop-crate-104.widgets.txt"
python3 "$here/scripts/check-widgets.py" --name "Popup/UIRewardItem(Clone)" "$out/shop-crate-items-102.widgets.txt"

# The odds list on a Korean device: ten notches bring the event crate up, its
# odds button is found in that picture's widget list and tapped in a second run.
sed -i 's|"language": "English"|"language": "Korean"|' "$work/settings.json"
shot shop-event-ko $((tab + 80)) "${opening[@]}" "wheel 225 400 -10 $((tab + 30))"
at=$(centre "$out/shop-event-ko.widgets.txt" "EventCrate/Probability")
[ -n "$at" ] || { echo "no odds button in the widget list"; exit 1; }
read -r x y <<<"$at"
shot shop-probability $((tab + 120)) "${opening[@]}" "wheel 225 400 -10 $((tab + 30))" "$x $y $((tab + 70))"
