#!/usr/bin/env bash
# The session's pictures: plays the committed session replay in the window
# under Xvfb, against a fresh local server on its test clock, taking a picture
# (PNG at the default window size, with its widget list) at each frame of the
# list committed beside the replay, then checks every widget list with
# scripts/check-widgets.py and fails on any finding.
#   scripts/session-pictures.sh [BUILD_DIR] [OUT_DIR]
# BUILD_DIR defaults to build/release, OUT_DIR to docs/pictures/session.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build/release}" && pwd)
out=${2:-$here/docs/pictures/session}
input=$here/tests/data/replays/session.replay
pictures=$here/tests/data/replays/session.pictures
[ -f "$input" ] && [ -f "$pictures" ] || { echo "session-pictures: no $input or $pictures" >&2; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)
run_dir=$(mktemp -d)
start=$(sed -n 's/^clock \([0-9T:Z-]*\)$/\1/p' "$input" | head -n1)
# shellcheck source=lib/replay-server.sh
. "$here/scripts/lib/replay-server.sh"
trap 'stop_server; rm -rf "$run_dir"' EXIT

# The list names the pictures; they are written beside the list, so it is copied into the picture folder.
rm -f "$out"/*.png "$out"/*.widgets.txt
cp "$pictures" "$out/pictures.txt"
export SDL_RENDER_DRIVER=software
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
status=0
xvfb-run -a -s "-screen 0 1024x1024x24" "$build/app/tamrel_client" --settings "$run_dir/settings.json" --window \
  --input-script "$input" --screenshot-list "$out/pictures.txt" >"$run_dir/client.log" 2>&1 || status=$?
rm -f "$out/pictures.txt"
if [ "$status" -ne 0 ]; then
  echo "session-pictures: the replay failed (status $status); the client's log:" >&2
  tail -n 30 "$run_dir/client.log" >&2
  exit 1
fi
grep -E "Replay end-state hash" "$run_dir/client.log" | tail -n 1
python3 "$here/scripts/check-widgets.py" "$out"/*.widgets.txt
echo "session-pictures: $(find "$out" -name '*.png' | wc -l) pictures in $out, every widget list checked"
