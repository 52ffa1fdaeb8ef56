#!/usr/bin/env bash
# Pictures of the missions popup in the real window against the local server,
# each with its widget list: the daily tab with its points bar as the mission
# icon opens it, then the weekly tab and the achievements tab; the seven-day
# challenge with its locked days and fixed last chest, a tap on a locked day
# changing nothing.
#
#   scripts/mission-screenshots.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to build/release, OUT_DIR to mission-shots. Needs xvfb-run
# and sqlite3. Writes mission-home.png, mission-daily.png, mission-weekly.png,
# mission-achievement.png, mission-seven.png and mission-seven-locked.png.
set -euo pipefail
SHOTS_NAME=mission SHOTS_PORT=9426 SHOTS_BUILD=${1:-} SHOTS_OUT=${2:-}
SHOTS_PORT_OVERRIDE=${MISSION_SHOTS_PORT:-} SHOTS_KEEP=${MISSION_SHOTS_KEEP:-}
# shellcheck source=lib/window-shots.sh
. "$(dirname "$0")/lib/window-shots.sh"

# Taps in the window's pixels from its lower left (450 x 800). On arrival the
# lobby offers the premium pack first (its X at 412, 731), then opens the daily
# bonus (its X at 409, 697), the welcome bonus (X at 409, 734) and the notices
# (OK at 225, 95); the mission icon sits in the icon row at 131, 130;
# the popup's tabs are at y 678 and its X at 409, 734; the seven-day icon
# sits in the left column at 38, 530, its day tabs at y 653 (day 5 at 284).
read -r icon_x icon_y <<<"${MISSION_ICON:-131 130}"
steps=(
  "1200 412 731"
  "1310 409 697"
  "1410 409 734"
  "1460 225 95"
  "1500 $icon_x $icon_y"
  "1570 225 678"
  "1640 359 678"
  "1710 409 734"
  "1760 38 530"
  "1830 284 653"
)
shot() {  # name frame taps-before-it
  local name=$1 frame=$2 taps=$3 i
  : >"$work/script.txt"
  for ((i = 0; i < taps; i++)); do
    read -r at x y <<<"${steps[$i]}"
    printf '%d down 0 %d %d\n%d up 0 %d %d\n' "$at" "$x" "$y" $((at + 1)) "$x" "$y" >>"$work/script.txt"
  done
  client --window --frames $((frame + 10)) --input-script "$work/script.txt" \
    --screenshot "$out/mission-$name.png" --screenshot-frame "$frame" >"$work/$name.log" 2>&1
  grep -q "Screenshot written" "$work/$name.log" || { cat "$work/$name.log"; exit 1; }
  echo "mission-$name.png"
}
shot home 1495 4
shot daily 1560 5
shot weekly 1630 6
shot achievement 1700 7
shot seven 1820 9
shot seven-locked 1880 10
