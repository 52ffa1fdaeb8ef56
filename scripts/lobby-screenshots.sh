#!/usr/bin/env bash
# Pictures of the lobby in the real window against the local server: a new
# device's first run (the intro road) makes the account, the account's tabs
# and icons are unlocked in the server's database, then one run per picture:
# the home screen at a named frame after arrival, and each tab after its tap.
#
#   scripts/lobby-screenshots.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to build/release, OUT_DIR to lobby-shots. Needs xvfb-run
# and sqlite3. Writes lobby-home.png and lobby-<tab>.png (with FILE.widgets.txt
# beside each when the client writes widget lists).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build/release}" && pwd)
out=${2:-lobby-shots}
port=${LOBBY_SHOTS_PORT:-9418}
https=$((port + 1))
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
[ -n "${LOBBY_SHOTS_KEEP:-}" ] && trap - EXIT && echo "work: $work"

sed -e "s|\"persistentData\": \"[^\"]*\"|\"persistentData\": \"$work/persistent\"|" \
  -e "s|\"content\": \"[^\"]*\"|\"content\": \"$build/content\"|" \
  -e "s|\"caBundle\": \"[^\"]*\"|\"caBundle\": \"$work/server/cert.pem\"|" \
  -e "s|127.0.0.1:9218|127.0.0.1:$port|g" -e "s|127.0.0.1:9219|127.0.0.1:$https|g" \
  "$here/config/settings.json" >"$work/settings.json"
maintenance=$(grep -o '"maintenanceFile": "[^"]*"' "$here/config/server.json" | cut -d'"' -f4)
sed -e "s|\"clientSettings\": \"[^\"]*\"|\"clientSettings\": \"$work/settings.json\"|" \
  -e "s|\"maintenanceFile\": \"[^\"]*\"|\"maintenanceFile\": \"$here/config/$maintenance\"|" \
  "$here/config/server.json" >"$work/server.json"

"$build/tools/server/tamrel_server" --config "$work/server.json" --data "$work/server" --port "$port" \
  --https-port "$https" >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 50); do [ -s "$work/server/cert.pem" ] && break; sleep 0.1; done
kill -0 "$server_pid" 2>/dev/null || { cat "$work/server.log"; exit 1; }

export SDL_RENDER_DRIVER=software
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
client() {
  timeout 120 xvfb-run -a -s "-screen 0 1024x1024x24" "$build/app/tamrel_client" --settings "$work/settings.json" "$@"
}

# The new device's run makes the account (and plays the intro road).
client --headless --frames 900 >"$work/first.log" 2>&1
[ "$(sqlite3 "$work/server/game.db" "SELECT COUNT(*) FROM accounts;")" = 1 ] || { tail "$work/first.log"; exit 1; }
# Every content unlocked (bits 1 to 14), so each tab and icon can be shown.
sqlite3 "$work/server/game.db" "UPDATE accounts SET unlock_contents = 32766;"

# The lobby is reached by frame 900 of a known device; the tab bar's buttons
# sit at x = 72, 216, 360, 504, 648 and y = 60 of the screen (pixels from the
# lower left of the 720 x 1280 screen).
arrival=900
shot() {  # name [tab x]
  local name=$1 x=${2:-}
  : >"$work/script.txt"
  if [ -n "$x" ]; then
    printf '%d down 0 %d 60\n%d up 0 %d 60\n' "$arrival" "$x" $((arrival + 1)) "$x" >"$work/script.txt"
  fi
  client --window --frames $((arrival + 60)) --input-script "$work/script.txt" \
    --screenshot "$out/lobby-$name.png" --screenshot-frame $((arrival + 40)) >"$work/$name.log" 2>&1
  grep -q "Screenshot written" "$work/$name.log" || { cat "$work/$name.log"; exit 1; }
  echo "lobby-$name.png"
}
shot home
shot shop 72
shot equip 216
shot trials 504
shot upgrade 648
shot lobby 360
