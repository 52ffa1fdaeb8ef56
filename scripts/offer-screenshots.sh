#!/usr/bin/env bash
# Pictures of the offer popups in the real window against the local server,
# each with its widget list: the starter pack with its first-purchase block
# (the account has never bought) and its cash price, the premium pack (the
# lobby offers it on arrival, under the arrival's unlock card; the picture is
# taken from its icon once the arrival is over), the first-purchase gift, and
# the growth fund with two pages open (two tabs) on its first page, where a
# free reward is claimable.
#
#   scripts/offer-screenshots.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to build/release, OUT_DIR to offer-shots. Needs xvfb-run
# and sqlite3. Writes offer-premium.png, offer-starter.png, offer-first.png
# and offer-fund.png.
set -euo pipefail
SHOTS_NAME=offer SHOTS_PORT=9434 SHOTS_BUILD=${1:-} SHOTS_OUT=${2:-}
SHOTS_PORT_OVERRIDE=${OFFER_SHOTS_PORT:-} SHOTS_KEEP=${OFFER_SHOTS_KEEP:-}
# shellcheck source=lib/window-shots.sh
. "$(dirname "$0")/lib/window-shots.sh"
# Every tutorial done: the pictures show the screens, not a tutorial's overlay.
sqlite3 "$work/server/game.db" "UPDATE accounts SET tutorial = tutorial | 126;"

db() { sqlite3 "$work/server/game.db" "$1"; }
# The starter pack open for three days, its first item held once, the fund's
# first two pages with their free tracks, and the account at level 5.
db "UPDATE accounts SET level = 5, level_checked = 5,
      state = json_set(state, '$.bm', json('{\"open\": 4, \"use\": 0, \"starterLimit\": ' || (strftime('%s','now') + 259200) || ', \"premiumLimit\": 0}'),
                              '$.fund', json('{\"grade\": 6}'));"
db "INSERT INTO items (account_id, idx, item_type, count, level, equiped) SELECT id, 101003, 6, 1, 1, 0 FROM accounts;"

# Taps in the window's pixels from its lower left (450 x 800). On arrival the
# lobby offers the premium pack (its X at 412, 731) while an unlock card
# shows over it; then it opens the daily bonus (X at 409, 697), the welcome
# bonus (X at 409, 734) and the notices (OK at 225, 95). How soon each comes
# depends on the server's replies, so the popups are pictured from their
# icons (right column: first purchase 680, starter 605, premium 530; the fund
# at 319, 130) once the arrival is over. The fund's page-1 tab is at 264, 676.
steps=(
  "1200 412 731"
  "1310 409 697"
  "1410 409 734"
  "1460 225 95"
)
tap() { printf '%d down 0 %d %d\n%d up 0 %d %d\n' "$1" "$2" "$3" $(($1 + 1)) "$2" "$3" >>"$work/script.txt"; }
shot() {  # name frame taps-before-it [extra tap lines...]
  local name=$1 frame=$2 taps=$3 i at x y extra
  shift 3
  : >"$work/script.txt"
  for ((i = 0; i < taps; i++)); do
    read -r at x y <<<"${steps[$i]}"
    tap "$at" "$x" "$y"
  done
  for extra in "$@"; do
    read -r at x y <<<"$extra"
    tap "$at" "$x" "$y"
  done
  client --window --frames $((frame + 10)) --input-script "$work/script.txt" \
    --screenshot "$out/offer-$name.png" --screenshot-frame "$frame" >"$work/$name.log" 2>&1
  grep -q "Screenshot written" "$work/$name.log" || { cat "$work/$name.log"; exit 1; }
  echo "offer-$name.png"
}
# The first visit at level 5 also shows an unlock card, and its popups come
# in another order; one run through it first, so every picture meets the
# same arrival.
: >"$work/script.txt"
for step in "${steps[@]}"; do
  read -r at x y <<<"$step"
  tap "$at" "$x" "$y"
done
client --headless --frames 1500 --input-script "$work/script.txt" >"$work/visit.log" 2>&1
shot home 1495 4
shot premium 1560 4 "1500 413 530"
shot starter 1560 4 "1500 413 605"
shot first 1560 4 "1500 413 680"
shot fund 1620 4 "1500 319 130" "1560 264 676"
