#!/usr/bin/env bash
# Pictures of a stage run at named frames of its committed replay
# (tests/data/replays/stage-training.replay: a new device clears stages 1 to 3,
# then plays the three-zone training stage from the lobby's PLAY, dies once,
# revives with rubies and clears it). The replay is played twice by
# scripts/demo.sh, each time against a fresh server: once in the window under
# Xvfb and once headless, both with --screenshot-list and the frames of
# tests/data/replays/stage-training.shots. Every picture's widget list is
# checked by scripts/check-widgets.py (the widgets named for it in
# stage-training.names drawn, on top and inside the screen; no raw text key;
# no text cut by the edge), and the window's lists must equal the headless
# ones: the same replay draws the same frames either way.
#
#   scripts/stage-screenshots.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to build/release, OUT_DIR to stage-shots. Needs xvfb-run.
# Writes OUT_DIR/window/NAME.png and OUT_DIR/headless/NAME.png, each with
# NAME.widgets.txt beside it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build/release}" && pwd)
out=${2:-stage-shots}
replays=$here/tests/data/replays
input=$replays/stage-training.replay
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for mode in window headless; do
  rm -rf "${out:?}/$mode"
  mkdir -p "$out/$mode"
  cp "$replays/stage-training.shots" "$out/$mode/"
  if [ "$mode" = window ]; then
    timeout 1200 xvfb-run -a -s "-screen 0 1024x1024x24" "$here/scripts/demo.sh" "$build" "$input" \
      "$work/$mode" window-fast --screenshot-list "$out/$mode/stage-training.shots" >"$work/$mode.log" 2>&1 ||
      { tail -n 20 "$work/$mode.log"; exit 1; }
  else
    timeout 1200 "$here/scripts/demo.sh" "$build" "$input" "$work/$mode" fast \
      --screenshot-list "$out/$mode/stage-training.shots" >"$work/$mode.log" 2>&1 ||
      { tail -n 20 "$work/$mode.log"; exit 1; }
  fi
  rm "$out/$mode/stage-training.shots"
  while read -r frame name; do
    [ -f "$out/$mode/$name.png" ] || { echo "stage-screenshots: no $mode picture $name (frame $frame)"; exit 1; }
  done < <(grep -v '^#' "$replays/stage-training.shots")
  "$here/scripts/check-widgets.py" --names "$replays/stage-training.names" "$out/$mode"/*.widgets.txt
  echo "stage-screenshots: $mode pictures in $out/$mode"
done
for list in "$out/window"/*.widgets.txt; do
  cmp -s "$list" "$out/headless/$(basename "$list")" ||
    { echo "stage-screenshots: $(basename "$list") differs between the window and headless"; exit 1; }
done
echo "stage-screenshots: the window and headless widget lists agree"
