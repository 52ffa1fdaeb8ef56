#!/usr/bin/env bash
# Records the committed replays again (tests/data/replays/): each plan of the
# scripted player (tests/replay/RunDriver.cpp) plays a new device against a
# fresh server on its test clock, headless and fast, with --record-input.
# The plans are recorded side by side (RECORD_JOBS at a time, default 4).
# The training stage's pictures (stage-training.shots) name frames of its
# replay: look at them again after recording it (scripts/stage-screenshots.sh).
# Run it after any change to the content or to what a run does; the replay
# test and `make demo` refuse files recorded on other content and name this
# script.
#   scripts/record-runs.sh [BUILD_DIR] [PLAN...]
# BUILD_DIR defaults to build/debug (made with `make build-debug`); without
# plans every plan is recorded.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build/debug}" && pwd)
shift || true
plans=("$@")
[ ${#plans[@]} -gt 0 ] || plans=(stage-clear stage-revive-clear stage-fail stage-surrender stage-training trials-clear league-death session)
out=$here/tests/data/replays
driver=$build/tests/tamrel_run_driver
[ -x "$driver" ] || { echo "record-runs: build $driver first (cmake --build --preset debug)" >&2; exit 1; }
mkdir -p "$out"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
start=2026-01-01T00:00:00Z

record() {  # plan: its replay moved into place, or its status file says what failed
  local plan=$1 work
  work=$(mktemp -d)
  (
    run_dir=$work
    # shellcheck source=lib/replay-server.sh
    . "$here/scripts/lib/replay-server.sh"
    # The whole session also writes the frames of its pictures (scripts/session-pictures.sh).
    pictures=()
    [ "$plan" = session ] && pictures=(--picture-list "$work/$plan.pictures")
    "$driver" --plan "$plan" "${pictures[@]}" --settings "$run_dir/settings.json" --headless --fast --frames 60000 \
      --record-input "$work/$plan.replay" --hash-text "$work/hashed.txt" >"$work/client.log" 2>&1 || {
      echo "record-runs: $plan failed; the client's log:" >&2
      tail -n 30 "$work/client.log" >&2
      exit 1
    }
    # The player quits once its plan is played; the frame limit means it got stuck on the way.
    if grep -q "Client stopped after 60000 frames" "$work/client.log"; then
      echo "record-runs: $plan did not finish in 60000 frames; the client's log:" >&2
      tail -n 30 "$work/client.log" >&2
      exit 1
    fi
  ) || { rm -rf "$work"; return 1; }
  if [ "$plan" = session ]; then
    # What the session plays, readable at the top of its file.
    sed -i '4a # The whole session on a new device: the intro and its first stage run; the lobby arrival (level-up,\
# unlock cards, tutorials, the daily and welcome bonuses); a stage run from PLAY; the quick patrol; the shop\
# (the daily free rubies, a crate, a ruby pack from the store); equipment (a spare weapon from the welcome bonus worn,\
# the worn one levelled up, three weapons merged); an upgrade; missions; the seven-day\
# challenge; the growth fund; the membership; settings; quitting by the back key.' "$work/$plan.replay"
    mv "$work/$plan.pictures" "$out/$plan.pictures"
  fi
  mv "$work/$plan.replay" "$out/$plan.replay"
  [ -n "${RECORD_KEEP:-}" ] && cp "$work/hashed.txt" "$RECORD_KEEP/$plan.hashed.txt"
  rm -rf "$work"
  echo "record-runs: $out/$plan.replay ($(grep -c ' reply ' "$out/$plan.replay") replies, $(tail -n 2 "$out/$plan.replay" | head -n 1))"
}

failed=$(mktemp -d)
trap 'rm -rf "$failed"' EXIT
for plan in "${plans[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "${RECORD_JOBS:-4}" ]; do wait -n || true; done
  { record "$plan" || touch "$failed/$plan"; } &
done
wait
if [ -n "$(ls -A "$failed")" ]; then
  echo "record-runs: failed: $(ls "$failed" | tr '\n' ' ')" >&2
  exit 1
fi
