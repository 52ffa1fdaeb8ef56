#!/usr/bin/env bash
# A stage run in the real window against the local server, played by the
# finger from the lobby's START and back: a new device's first run makes the
# account (its tutorials marked done, so only the run's own popups show), the
# account's state is kept and laid back before each client run, and one run per
# picture plays the same input script to its named frame: zone 1 with its
# monsters, the zone-clear skill pick (115), the bonus zone (114), the boss
# battle with its gauge and timer, the result (118) and the lobby after the
# return (the new stage's unlock card over it). The first stage's monsters do
# not bring the craft down under a still finger, so the run shows no revive.
#
#   scripts/stage-screenshots.sh [BUILD_DIR] [OUT_DIR] [NAME...]
#
# BUILD_DIR defaults to build/release, OUT_DIR to stage-shots; NAMEs pick some
# of the pictures (default: all). Needs xvfb-run and sqlite3. Writes
# stage-<name>.png with stage-<name>.widgets.txt beside each, and fails when a
# picture is missing, a raw text key shows, or its popup is not in the widget list.
set -euo pipefail
SHOTS_NAME=stage SHOTS_PORT=9448 SHOTS_BUILD=${1:-} SHOTS_OUT=${2:-}
SHOTS_PORT_OVERRIDE=${STAGE_SHOTS_PORT:-} SHOTS_KEEP=${STAGE_SHOTS_KEEP:-}
shift $(($# < 2 ? $# : 2))
# shellcheck source=lib/window-shots.sh
. "$(dirname "$0")/lib/window-shots.sh"
db="$work/server/game.db"
sqlite3 "$db" "UPDATE accounts SET tutorial = tutorial | 126;"
# The account as it stands now, laid back before each run: a run spends energy
# and leaves a saved run, which the next START would offer to continue.
{
  sqlite3 "$db" ".mode insert accounts" "SELECT * FROM accounts;"
  sqlite3 "$db" ".mode insert items" "SELECT * FROM items;"
} >"$work/account.sql"
restore() {
  { echo "BEGIN; DELETE FROM items; DELETE FROM accounts;"; cat "$work/account.sql"; echo "COMMIT;"; } | sqlite3 "$db"
}

# The run's taps (lib/window-shots.sh), then the result's lobby button at
# 225, 120. The bonus zone's card is left untapped until frame 5000, so its
# popup stays up for its picture.
{
  stage_run_taps 5000
  shots_tap 8700 225 120
  shots_tap 8850 225 120
} >"$work/script.txt"

# name, frame, and the popup the widget list must hold ("-": none). The frames
# follow the server's replies by a few frames from run to run; each picture
# sits well inside the span its scene or popup stands.
shots=(
  "zone1 1900 -"
  "zoneclear-115 2590 UIGameZoneClear"
  "bonus-114 4800 UIGameBonusZone"
  "boss 8090 -"
  "result-118 8600 UIGameResult"
  "lobby 9400 -"
)
want=" $* "
for entry in "${shots[@]}"; do
  read -r name frame popup <<<"$entry"
  [ $# -gt 0 ] && [[ $want != *" $name "* ]] && continue
  restore
  list="$out/stage-$name.widgets.txt"
  timeout 600 xvfb-run -a -s "-screen 0 1024x1024x24" "$build/app/tamrel_client" --settings "$work/settings.json" \
    --window --frames $((frame + 5)) --input-script "$work/script.txt" --screenshot "$out/stage-$name.png" \
    --screenshot-frame "$frame" >"$work/$name.log" 2>&1
  grep -q "Screenshot written" "$work/$name.log" || { tail "$work/$name.log"; exit 1; }
  ! grep -q 'strKey' "$list" || { echo "stage-$name: a raw text key"; exit 1; }
  if [ "$name" = boss ]; then
    grep -qP "^text\tUI_GameStage\(Clone\)/TopBar/Boss/TimeText" "$list" || { echo "stage-boss: no boss timer"; exit 1; }
  fi
  if [ "$popup" != - ]; then
    grep -qP "^\\S+\\tPopup/$popup" "$list" || { echo "stage-$name: $popup is not shown"; exit 1; }
  fi
  echo "stage-$name.png"
done
