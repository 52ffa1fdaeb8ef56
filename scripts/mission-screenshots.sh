#!/usr/bin/env bash
# Pictures of the missions popup in the real window against the local server,
# each with its widget list: the daily tab with its points bar as the mission
# icon opens it, the daily list dragged to its end, a locked chest's reward
# preview, the weekly and achievements tabs, and a weekly claim with its
# points in flight to the bar; the seven-day challenge with its locked days
# and fixed last chest, a tap on a locked day changing nothing, the
# equipment-only chest's preview (the equipment popup) and a day's claim with
# its points counted up.
#
#   scripts/mission-screenshots.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to build/release, OUT_DIR to mission-shots. Needs xvfb-run
# and sqlite3. Writes mission-home.png, mission-daily.png,
# mission-daily-scrolled.png, mission-daily-preview.png, mission-weekly.png,
# mission-achievement.png, mission-seven.png, mission-seven-locked.png,
# mission-seven-equip.png, mission-weekly-claim.png and
# mission-seven-counted.png.
set -euo pipefail
SHOTS_NAME=mission SHOTS_PORT=9426 SHOTS_BUILD=${1:-} SHOTS_OUT=${2:-}
SHOTS_PORT_OVERRIDE=${MISSION_SHOTS_PORT:-} SHOTS_KEEP=${MISSION_SHOTS_KEEP:-}
# shellcheck source=lib/window-shots.sh
. "$(dirname "$0")/lib/window-shots.sh"
# Every tutorial done, so the first-visit sequence shows only the popups below.
sqlite3 "$work/server/game.db" "UPDATE accounts SET tutorial = tutorial | 126;"

# Taps in the window's pixels from its lower left (450 x 800). On arrival the
# lobby offers the premium pack first (its X at 412, 731), then opens the daily
# bonus (its X at 409, 697), the welcome bonus (X at 409, 734) and the notices
# (OK at 225, 95); the mission icon sits in the icon row at 131, 130;
# the popup's tabs are at y 678 and its X at 409, 734; the first row's button
# at 383, 482 and the daily bar's first chest at 168, 588. The seven-day icon
# sits in the left column at 38, 530, its day tabs at y 653 (day 5 at 284),
# its 100-point chest at 312, 532 and the first row's button at 383, 442.
read -r icon_x icon_y <<<"${MISSION_ICON:-131 130}"
arrival=("1200 412 731" "1310 409 697" "1410 409 734" "1460 225 95")
missions=("${arrival[@]}" "1500 $icon_x $icon_y")
seven=("${arrival[@]}" "1500 38 530")

# shot NAME FRAME STEP...: a run that plays the steps and pictures the frame.
# A step "F X Y" taps; "F drag X Y1 Y2" drags from Y1 to Y2 over ten frames.
shot() {
  local name=$1 frame=$2 step at x y y2 k
  shift 2
  : >"$work/script.txt"
  for step in "$@"; do
    read -r at x y y2 <<<"$step"
    if [ "$x" = drag ]; then
      read -r at _ x y y2 <<<"$step"
      printf '%d down 0 %d %d\n' "$at" "$x" "$y" >>"$work/script.txt"
      for ((k = 1; k <= 10; k++)); do
        printf '%d move 0 %d %d\n' $((at + k)) "$x" $((y + (y2 - y) * k / 10)) >>"$work/script.txt"
      done
      printf '%d up 0 %d %d\n' $((at + 11)) "$x" "$y2" >>"$work/script.txt"
    else
      printf '%d down 0 %d %d\n%d up 0 %d %d\n' "$at" "$x" "$y" $((at + 1)) "$x" "$y" >>"$work/script.txt"
    fi
  done
  client --window --frames $((frame + 10)) --input-script "$work/script.txt" \
    --screenshot "$out/mission-$name.png" --screenshot-frame "$frame" >"$work/$name.log" 2>&1
  grep -q "Screenshot written" "$work/$name.log" || { cat "$work/$name.log"; exit 1; }
  echo "mission-$name.png"
}
shot home 1495 "${arrival[@]}"
shot daily 1560 "${missions[@]}"
shot daily-scrolled 1610 "${missions[@]}" "1570 drag 225 332 452"
shot daily-preview 1600 "${missions[@]}" "1570 168 588"
shot weekly 1630 "${missions[@]}" "1570 225 678"
shot achievement 1700 "${missions[@]}" "1570 225 678" "1640 359 678"
shot seven 1560 "${seven[@]}"
shot seven-locked 1620 "${seven[@]}" "1570 284 653"
shot seven-equip 1620 "${seven[@]}" "1570 312 532"

# The claims change the account, so each is the one run that sends it: two
# complete weekly missions and the challenge's day-one login.
sqlite3 "$work/server/game.db" "UPDATE accounts SET state = json_set(state,
  '\$.mission.missions.\"701\"', json('{\"count\":3,\"state\":1}'),
  '\$.mission.missions.\"702\"', json('{\"count\":1000,\"state\":1}'));"
shot weekly-claim 1668 "${missions[@]}" "1570 225 678" "1630 383 482"
shot seven-counted 1760 "${seven[@]}" "1570 383 442" "1690 225 120"
