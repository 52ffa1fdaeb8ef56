#!/usr/bin/env bash
# The client in a real window on a virtual display: it opens, draws a few
# hundred frames, writes a screenshot, records its run as a replay (against a
# fresh test-clock server), and ends with status 0 when the scripted window
# close arrives. Skipped (status 77) only where the
# virtual display is not installed.
set -euo pipefail
client=$1
source_dir=$2
content_dir=$3
server_exe=$4

if ! command -v xvfb-run >/dev/null || ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed: the window test is skipped"
  exit 77
fi

work=$(mktemp -d)
# The sample settings with the persistent data kept in the scratch folder,
# the content this build made and a fresh server of its own.
here=$source_dir run_dir=$work start=2026-01-01T00:00:00Z
# shellcheck source=../../scripts/lib/replay-server.sh
. "$source_dir/scripts/lib/replay-server.sh"
trap 'stop_server; rm -rf "$work"' EXIT
cat >"$work/script.txt" <<'SCRIPT'
# a tap, then the window's close button
120 down 0 200 300
121 up 0 200 300
300 close
SCRIPT

# No display hardware: SDL's own software renderer draws into the window.
export SDL_RENDER_DRIVER=software
# The X libraries SDL loads and unloads at run time leave allocations the leak
# checker cannot name; the engine's own code is leak-checked by the unit tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

status=0
timeout 120 xvfb-run -a -s "-screen 0 1024x1024x24" \
  "$client" --settings "$work/settings.json" --window --frames 2000 \
  --screenshot "$work/shot.png" --screenshot-frame 200 \
  --input-script "$work/script.txt" --record-input "$work/recorded.txt" >"$work/log" 2>&1 || status=$?

fail() {
  echo "FAILED: $1"
  echo "--- client log"
  cat "$work/log"
  exit 1
}
[ "$status" -eq 0 ] || fail "exit status $status"
grep -q "Window open" "$work/log" || fail "no window was opened"
grep -q "Client stopped after 300 frames" "$work/log" || fail "the scripted close did not end the run at frame 300"
[ -s "$work/shot.png" ] || fail "no screenshot"
# PNG signature, then the header's width and height (big-endian) at bytes 16 to 23.
[ "$(od -An -tx1 -N8 "$work/shot.png" | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "the screenshot is not a PNG"
read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$work/shot.png")
width=$(((w0 << 24) | (w1 << 16) | (w2 << 8) | w3))
height=$(((h0 << 24) | (h1 << 16) | (h2 << 8) | h3))
[ "$width" -gt 0 ] && [ $((height * 9)) -eq $((width * 16)) ] || fail "the screenshot is $width x $height, not 9:16"
grep -q "^120 down 0 200 300$" "$work/recorded.txt" || fail "the tap was not recorded"
grep -q "^300 close$" "$work/recorded.txt" || fail "the window close was not recorded"
echo "window test passed: $width x $height screenshot, closed at frame 300"
