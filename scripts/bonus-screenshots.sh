#!/usr/bin/env bash
# Pictures of the login bonuses and the membership in the real window against
# the local server, each with its widget list: the daily bonus and the welcome
# bonus as the lobby opens them on arrival, the home window with their icons
# (the welcome icon counting down) once every arrival popup is closed, and the
# membership popup opened from its icon.
#
#   scripts/bonus-screenshots.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to build/release, OUT_DIR to bonus-shots. Needs xvfb-run
# and sqlite3. Writes bonus-daily.png, bonus-welcome.png, bonus-home.png and
# bonus-membership.png.
set -euo pipefail
SHOTS_NAME=bonus SHOTS_PORT=9424 SHOTS_BUILD=${1:-} SHOTS_OUT=${2:-}
SHOTS_PORT_OVERRIDE=${BONUS_SHOTS_PORT:-} SHOTS_KEEP=${BONUS_SHOTS_KEEP:-}
# shellcheck source=lib/window-shots.sh
. "$(dirname "$0")/lib/window-shots.sh"
# Every tutorial done, so the first-visit sequence shows only the popups below.
sqlite3 "$work/server/game.db" "UPDATE accounts SET tutorial = tutorial | 126;"

# Taps in the window's pixels from its lower left (450 x 800). On arrival the
# lobby offers the premium pack first (its X at 412, 731), then opens the daily
# bonus (its X at 409, 697), the welcome bonus (X at 409, 734) and the notices
# (OK at 225, 95); the membership icon sits in the icon row at 255, 110.
steps=(
  "1200 412 731"
  "1310 409 697"
  "1410 409 734"
  "1460 225 95"
  "1500 255 110"
)
shot() {  # name frame taps-before-it
  local name=$1 frame=$2 taps=$3 i
  : >"$work/script.txt"
  for ((i = 0; i < taps; i++)); do
    read -r at x y <<<"${steps[$i]}"
    printf '%d down 0 %d %d\n%d up 0 %d %d\n' "$at" "$x" "$y" $((at + 1)) "$x" "$y" >>"$work/script.txt"
  done
  client --window --frames $((frame + 10)) --input-script "$work/script.txt" \
    --screenshot "$out/bonus-$name.png" --screenshot-frame "$frame" >"$work/$name.log" 2>&1
  grep -q "Screenshot written" "$work/$name.log" || { cat "$work/$name.log"; exit 1; }
  echo "bonus-$name.png"
}
shot daily 1300 1
shot welcome 1400 2
shot home 1495 4
shot membership 1560 5
