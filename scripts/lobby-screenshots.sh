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

# The lobby is reached well before frame 1200 of a known device. Taps are in
# the window's pixels from its lower left (450 x 800): the tab bar's buttons
# sit at x = 45, 135, 225, 315, 405 and y = 37.
arrival=1200
# On arrival the home window shows the server's notices, and once every popup
# has closed the lobby offers the premium pack: both are closed by their OK
# (x 225, y 293) before the picture or the tab's tap.
ok=293
shot() {  # name [tab x] [premium: the pack is offered in this run]
  local name=$1 x=${2:-} premium=${3:-}
  local tap=$((arrival + 120))
  {
    printf '%d down 0 225 %d\n%d up 0 225 %d\n' "$arrival" "$ok" $((arrival + 1)) "$ok"
    # The server keeps the pack open: it is offered in the first run only.
    if [ -n "$premium" ]; then
      printf '%d down 0 225 %d\n%d up 0 225 %d\n' $((arrival + 60)) "$ok" $((arrival + 61)) "$ok"
    fi
    if [ -n "$x" ]; then
      printf '%d down 0 %d 37\n%d up 0 %d 37\n' "$tap" "$x" $((tap + 1)) "$x"
    fi
  } >"$work/script.txt"
  client --window --frames $((tap + 60)) --input-script "$work/script.txt" \
    --screenshot "$out/lobby-$name.png" --screenshot-frame $((tap + 40)) >"$work/$name.log" 2>&1
  grep -q "Screenshot written" "$work/$name.log" || { cat "$work/$name.log"; exit 1; }
  echo "lobby-$name.png"
}
shot home "" premium
shot shop 45
shot equip 135
shot trials 315
shot upgrade 405
shot lobby 225
