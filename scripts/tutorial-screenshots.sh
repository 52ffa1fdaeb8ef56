#!/usr/bin/env bash
# Pictures of the patrol tutorial in the real window against the local
# server: the account has every content unlocked and every tutorial done but
# the patrol one, so the lobby's first visit runs it. Pictured: its first
# step (the home window's patrol icon lifted above the backdrop, the finger
# over it) and its claim step (popup 140's claim button lifted, the overlay
# above popup 140).
#
#   scripts/tutorial-screenshots.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to build/release, OUT_DIR to tutorial-shots. Needs
# xvfb-run and sqlite3. Writes tutorial-patrol-icon.png and
# tutorial-patrol-claim.png, each with FILE.widgets.txt beside it.
set -euo pipefail
SHOTS_NAME=tutorial SHOTS_PORT=9436 SHOTS_BUILD=${1:-} SHOTS_OUT=${2:-}
SHOTS_PORT_OVERRIDE=${TUTORIAL_SHOTS_PORT:-} SHOTS_KEEP=${TUTORIAL_SHOTS_KEEP:-}
# shellcheck source=lib/window-shots.sh
. "$(dirname "$0")/lib/window-shots.sh"

# Every tutorial done (start 1, upgrade 3, shop 4, equip 5) but patrol (6).
sqlite3 "$work/server/game.db" "UPDATE accounts SET tutorial = (tutorial | 58) & ~64;"

# Taps are in the 450 x 800 window's pixels from the lower left, a press and
# a release a frame later. TUTORIAL_ICON_TAP is the frame of the tap on the
# patrol icon's click area (the overlay waits for it).
icon=${TUTORIAL_ICON_FRAME:-700}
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
shot patrol-icon "$icon"
# The icon's click area is where the widget list puts it.
# The click area has no paint of its own; it sits on the lifted icon, which the widget list names.
area=$(grep -m1 "UITutorial(Clone)/Canvas/Items/.*/Icon" "$out/tutorial-patrol-icon.widgets.txt")
read -r x y w h <<<"$(echo "$area" | grep -oE '[-0-9.]+ [-0-9.]+ [-0-9.]+ [-0-9.]+' | head -1)"
tap="$((icon + 5)) $((${x%.*} + ${w%.*} / 2)) $((${y%.*} + ${h%.*} / 2))"
shot patrol-claim $((icon + 90)) "$tap"
