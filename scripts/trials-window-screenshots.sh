#!/usr/bin/env bash
# The trials battle in the real window against the local server, from the
# lobby: a new device's first run makes the account, its progress is moved to
# stage 3 in the server's database (the trials of stages 1 and 2 open), one run
# taps through the arrival's cards, and the picture run closes the lobby's
# start-of-lobby popups, opens the Trials tab, the first trial's difficulty I
# and its start, and pictures the trial's condition popup over the battle.
#
#   scripts/trials-window-screenshots.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to build/release, OUT_DIR to trials-shots. Needs xvfb-run
# and sqlite3. Writes trials-tab.png (the tab with the open trials),
# trials_150.png (the enter popup of the first trial's difficulty I) and
# trials_119.png, each with FILE.widgets.txt beside it.
set -euo pipefail
SHOTS_NAME=trials SHOTS_PORT=9438 SHOTS_BUILD=${1:-} SHOTS_OUT=${2:-}
SHOTS_PORT_OVERRIDE=${TRIALS_SHOTS_PORT:-} SHOTS_KEEP=${TRIALS_SHOTS_KEEP:-}
# shellcheck source=lib/window-shots.sh
. "$(dirname "$0")/lib/window-shots.sh"

sqlite3 "$work/server/game.db" "UPDATE accounts SET state = json_set(state, '\$.stage.stageIdx', 3);"
tap() { shots_tap "$@"; }
# The new stage's unlock cards, tapped through once (taps in the window's pixels from its lower left).
for f in $(seq 1200 45 2600); do tap "$f" 225 293; done >"$work/warm.txt"
client --window --frames 2700 --input-script "$work/warm.txt" >"$work/warm.log" 2>&1
{
  # The rate-us prompt (past stage 2), then the daily bonus, the welcome bonus and the notices.
  tap 1250 225 294
  settle_arrival 1310
  tap 1520 315 37  # the Trials tab
  tap 1570 90 640  # the first trial's difficulty I
  tap 1630 300 244 # popup 150's start
} >"$work/script.txt"
# The tab before any difficulty is tapped, then popup 150 before its start is tapped.
for shot in "trials-tab 1560" "trials_150 1620"; do
  read -r name frame <<<"$shot"
  client --window --frames $((frame + 5)) --input-script "$work/script.txt" --screenshot "$out/$name.png" \
    --screenshot-frame "$frame" >"$work/$name.log" 2>&1
  grep -q "Screenshot written" "$work/$name.log" || { cat "$work/$name.log"; exit 1; }
  echo "$name.png"
done
# Loading, the flight in, then popup 119 (its open clip done by frame 1900).
client --window --frames 1920 --input-script "$work/script.txt" --screenshot "$out/trials_119.png" \
  --screenshot-frame 1900 >"$work/trials.log" 2>&1
grep -q "Screenshot written" "$work/trials.log" || { cat "$work/trials.log"; exit 1; }
list="$out/trials_119.widgets.txt"
grep -qP '^text\tPopup/UIGameTrialsMainStageCondition\(Clone\)/' "$list" || { echo "popup 119 is not shown"; exit 1; }
! grep -q 'strKey' "$list" || { echo "a raw text key on popup 119"; exit 1; }
echo "trials_119.png"
