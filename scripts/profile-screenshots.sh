#!/usr/bin/env bash
# Pictures of the profile, the settings and the rate-us prompt in the real
# window against the local server, each with its widget list: the settings
# popup opened from the side menu, the profile popup from the top bar's
# portrait, its nickname panel, and the rate-us prompt the home window offers
# once the account is past the prompt's stage.
#
#   scripts/profile-screenshots.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to build/release, OUT_DIR to profile-shots. Needs xvfb-run
# and sqlite3. Writes profile-setting.png, profile-language.png,
# profile-profile.png, profile-nickname.png and profile-rateus.png.
set -euo pipefail
SHOTS_NAME=profile SHOTS_PORT=9426 SHOTS_BUILD=${1:-} SHOTS_OUT=${2:-}
SHOTS_PORT_OVERRIDE=${PROFILE_SHOTS_PORT:-} SHOTS_KEEP=${PROFILE_SHOTS_KEEP:-}
# shellcheck source=lib/window-shots.sh
. "$(dirname "$0")/lib/window-shots.sh"
# Every tutorial done, so the arrival shows only the popups the taps close.
sqlite3 "$work/server/game.db" "UPDATE accounts SET tutorial = tutorial | 126;"

# Taps in the window's pixels from its lower left (450 x 800). On arrival the
# lobby offers the premium pack (its X at 412, 731), then the daily bonus (X at
# 409, 697), the welcome bonus (X at 409, 734) and the notices (OK at 225, 95).
arrival=("1200 412 731" "1310 409 697" "1410 409 734" "1460 225 95")
shot() {  # name frame tap...
  local name=$1 frame=$2 step at x y
  shift 2
  : >"$work/script.txt"
  for step in "$@"; do
    read -r at x y <<<"$step"
    printf '%d down 0 %d %d\n%d up 0 %d %d\n' "$at" "$x" "$y" $((at + 1)) "$x" "$y" >>"$work/script.txt"
  done
  client --window --frames $((frame + 10)) --input-script "$work/script.txt" \
    --screenshot "$out/profile-$name.png" --screenshot-frame "$frame" >"$work/$name.log" 2>&1
  grep -q "Screenshot written" "$work/$name.log" || { cat "$work/$name.log"; exit 1; }
  echo "profile-$name.png"
}
# The side menu ("=" at 431, 769), its settings entry (350, 719), the language
# button (331, 437).
shot setting 1600 "${arrival[@]}" "1500 431 769" "1530 350 719"
shot language 1640 "${arrival[@]}" "1500 431 769" "1530 350 719" "1580 331 437"
# The top bar's portrait (31, 769), then the nickname panel's button (387, 625).
shot profile 1560 "${arrival[@]}" "1500 31 769"
shot nickname 1640 "${arrival[@]}" "1500 31 769" "1560 387 625"
# Past stage 2 the home window offers the rate-us prompt after the premium pack.
sqlite3 "$work/server/game.db" "UPDATE accounts SET state = json_set(state, '$.stage.stageIdx', 3);"
# The stage-2 portrait's unlock card comes first (tap to close), then the premium pack.
shot rateus 1400 "1200 225 137" "1300 412 731"
