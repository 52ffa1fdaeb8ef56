#!/usr/bin/env bash
# Pictures of the guided tutorials in the real window against the local
# server: the account has every content unlocked and every tutorial done but
# the one pictured, so the lobby's first visit runs it. Each run taps through
# to one step, the taps placed on what the previous picture's widget list
# shows. Pictured:
#   patrol-icon, patrol-claim: the home window's patrol icon lifted above the
#     backdrop with the finger over it; popup 140's claim button lifted, the
#     overlay above popup 140.
#   shop-tab, shop-crate, shop-open: the Shop tab's icon lifted; the tab
#     scrolled to the supply crates with the normal crate's key button lifted;
#     the tutorial's crate (popup 104) opened above the overlay.
#   upgrade-tab, upgrade-node, upgrade-buy: the Upgrade tab's icon lifted; the
#     tree with no backdrop and the finger on its first node; the node's
#     information panel with the finger on its buy button.
#   equip-tab, equip-item, equip-button: the Equip tab's icon lifted; the
#     grid's first item lifted; its detail popup (127) with its equip button
#     lifted into the overlay above it.
#
#   scripts/tutorial-screenshots.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to build/release, OUT_DIR to tutorial-shots. Needs
# xvfb-run and sqlite3. Writes tutorial-NAME.png for the names above, each
# with FILE.widgets.txt beside it.
set -euo pipefail
SHOTS_NAME=tutorial SHOTS_PORT=9436 SHOTS_BUILD=${1:-} SHOTS_OUT=${2:-}
SHOTS_PORT_OVERRIDE=${TUTORIAL_SHOTS_PORT:-} SHOTS_KEEP=${TUTORIAL_SHOTS_KEEP:-}
# shellcheck source=lib/window-shots.sh
. "$(dirname "$0")/lib/window-shots.sh"

# A spare weapon beside the worn starter set, for the equip tutorial's grid.
account=$(sqlite3 "$work/server/game.db" "SELECT id FROM accounts;")
sqlite3 "$work/server/game.db" "INSERT INTO items (account_id, idx, item_type, count, level, equiped)
  VALUES ($account, 101004, 6, 1, 1, 0);"

# Every tutorial done (start 1, upgrade 3, shop 4, equip 5, patrol 6) but the one of that bit.
pending() { sqlite3 "$work/server/game.db" "UPDATE accounts SET tutorial = (tutorial | 122) & ~$1;"; }

# Taps are in the 450 x 800 window's pixels from the lower left, a press and
# a release a frame later. TUTORIAL_FIRST_FRAME is the frame of the first
# step's picture (the overlay waits for the tap).
first=${TUTORIAL_FIRST_FRAME:-700}
shot() {  # name frame taps... (each tap "frame x y")
  local name=$1 frame=$2
  shift 2
  : >"$work/script.txt"
  for tap in "$@"; do
    set -- $tap
    printf '%d down 0 %d %d\n%d up 0 %d %d\n' "$1" "$2" "$3" $(($1 + 1)) "$2" "$3" >>"$work/script.txt"
  done
  client --window --frames $((frame + 20)) --input-script "$work/script.txt" \
    --screenshot "$out/tutorial-$name.png" --screenshot-frame "$frame" >"$work/$name.log" 2>&1
  grep -q "Screenshot written" "$work/$name.log" || { cat "$work/$name.log"; exit 1; }
  echo "tutorial-$name.png"
}
# "FRAME X Y": a tap at FRAME on the centre of the first widget of a picture's list matching the pattern,
# moved by DX, DY.
tap_on() {  # frame picture pattern [dx dy]
  local line x y w h
  line=$(grep -m1 -E "$3" "$out/tutorial-$2.widgets.txt") || { echo "no '$3' in tutorial-$2" >&2; exit 1; }
  read -r x y w h <<<"$(echo "$line" | grep -oE '[-0-9.]+ [-0-9.]+ [-0-9.]+ [-0-9.]+' | head -1)"
  echo "$1 $((${x%.*} + ${w%.*} / 2 + ${4:-0})) $((${y%.*} + ${h%.*} / 2 + ${5:-0}))"
}
lifted="UITutorial\(Clone\)/Canvas/Items/"
# The picture's widget list paints the backdrop, then the lifted widget, then the finger, and nothing after it.
check_order() {  # picture lifted-pattern
  local list="$out/tutorial-$1.widgets.txt" back item finger
  back=$(grep -n -m1 -E "UITutorial\(Clone\)/Canvas/Back	" "$list" | cut -d: -f1)
  item=$(grep -n -m1 -E "$2" "$list" | cut -d: -f1)
  finger=$(grep -n -m1 -E "UITutorial\(Clone\)/Canvas/Finger	" "$list" | cut -d: -f1)
  if [ -z "$back" ] || [ -z "$item" ] || [ -z "$finger" ] || [ "$back" -ge "$item" ] || [ "$item" -ge "$finger" ] ||
    ! tail -1 "$list" | grep -q "UITutorial(Clone)/Canvas/Finger"; then
    echo "tutorial-$1: backdrop, lifted widget and finger not painted in that order on top" >&2
    exit 1
  fi
}

pending 64
shot patrol-icon "$first"
# The click area has no paint of its own; it sits on the lifted icon, which the widget list names.
icon=$(tap_on $((first + 5)) patrol-icon "${lifted}.*/Icon")
shot patrol-claim $((first + 90)) "$icon"
check_order patrol-icon "${lifted}.*/Icon"
check_order patrol-claim "$lifted"

pending 16
shot shop-tab "$first"
tab=$(tap_on $((first + 5)) shop-tab "$lifted")
shot shop-crate $((first + 40)) "$tab"
check_order shop-tab "$lifted"
check_order shop-crate "${lifted}PayKey"
key=$(tap_on $((first + 45)) shop-crate "${lifted}PayKey")
shot shop-open $((first + 160)) "$tab" "$key"
grep -q "UIResultItemChest(Clone)/Canvas/Title	.*[A-Za-z]" "$out/tutorial-shop-open.widgets.txt" ||
  { echo "tutorial-shop-open: the crate has no title" >&2; exit 1; }

pending 8
shot upgrade-tab "$first"
tab=$(tap_on $((first + 5)) upgrade-tab "$lifted")
shot upgrade-node $((first + 40)) "$tab"
check_order upgrade-tab "$lifted"
# Nothing is lifted at the node: its click area is 70 below the finger.
node=$(tap_on $((first + 45)) upgrade-node "UITutorial\(Clone\)/Canvas/Finger	" 0 -70)
shot upgrade-buy $((first + 90)) "$tab" "$node"

pending 32
shot equip-tab "$first"
tab=$(tap_on $((first + 5)) equip-tab "$lifted")
shot equip-item $((first + 40)) "$tab"
check_order equip-tab "$lifted"
check_order equip-item "$lifted"
item=$(tap_on $((first + 45)) equip-item "$lifted")
shot equip-button $((first + 120)) "$tab" "$item"
check_order equip-button "${lifted}Equip"
