# Shared by the window picture scripts: the paths, a private copy of the
# client's and the server's settings on their own ports, the local server
# started in the background (stopped on exit; shots_start_server starts it
# again) and `client`, the window client under Xvfb. Source it with SHOTS_NAME
# (the picture set: "lobby", "equip") and SHOTS_PORT (its default port) set,
# and SHOTS_BUILD, SHOTS_OUT, SHOTS_PORT_OVERRIDE, SHOTS_KEEP and
# SHOTS_TEST_CLOCK as the caller was given them (empty: the defaults).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "${SHOTS_BUILD:-$here/build/release}" && pwd)
out=${SHOTS_OUT:-$SHOTS_NAME-shots}
port=${SHOTS_PORT_OVERRIDE:-$SHOTS_PORT}
https=$((port + 1))
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
server_pid=
# The server stops with the script; the work folder stays when SHOTS_KEEP is set.
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  [ -n "${SHOTS_KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
[ -n "${SHOTS_KEEP:-}" ] && echo "work: $work"

sed -e "s|\"persistentData\": \"[^\"]*\"|\"persistentData\": \"$work/persistent\"|" \
  -e "s|\"content\": \"[^\"]*\"|\"content\": \"$build/content\"|" \
  -e "s|\"caBundle\": \"[^\"]*\"|\"caBundle\": \"$work/server/cert.pem\"|" \
  -e "s|127.0.0.1:9218|127.0.0.1:$port|g" -e "s|127.0.0.1:9219|127.0.0.1:$https|g" \
  "$here/config/settings.json" >"$work/settings.json"
maintenance=$(grep -o '"maintenanceFile": "[^"]*"' "$here/config/server.json" | cut -d'"' -f4)
sed -e "s|\"clientSettings\": \"[^\"]*\"|\"clientSettings\": \"$work/settings.json\"|" \
  -e "s|\"maintenanceFile\": \"[^\"]*\"|\"maintenanceFile\": \"$here/config/$maintenance\"|" \
  -e "s|127.0.0.1:9219|127.0.0.1:$https|g" \
  "$here/config/server.json" >"$work/server.json"

# Starts the server on the data folder in the background (server_pid), and
# waits until it listens. With SHOTS_TEST_CLOCK set it runs a test clock that
# starts at the moment of each start and keeps real time, so a server started
# again on the same folder goes on from where the killed one stopped.
shots_start_server() {
  local clock=()
  [ -n "${SHOTS_TEST_CLOCK:-}" ] && clock=(--test-clock "$(date -u +%Y-%m-%dT%H:%M:%SZ)" --test-clock-rate 1)
  "$build/tools/server/tamrel_server" --config "$work/server.json" --data "$work/server" --port "$port" \
    --https-port "$https" "${clock[@]}" >>"$work/server.log" 2>&1 &
  server_pid=$!
  local listening
  for _ in $(seq 100); do
    listening=$(grep -c '\[Server\] listening on' "$work/server.log" || true)
    [ "$listening" -ge "${1:-1}" ] && [ -s "$work/server/cert.pem" ] && break
    sleep 0.1
  done
  kill -0 "$server_pid" 2>/dev/null || { cat "$work/server.log"; exit 1; }
}
shots_start_server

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
# Every tutorial done (start 1, upgrade 3, shop 4, equip 5, patrol 6), so the first visit runs none over
# the screens pictured; a tutorial's pictures clear its bit again.
sqlite3 "$work/server/game.db" "UPDATE accounts SET tutorial = tutorial | 122;"

# A tap (a press and a release a frame later) as input-script lines: frame x y, in the window's pixels
# from its lower left (450 x 800).
shots_tap() { printf '%d down 0 %d %d\n%d up 0 %d %d\n' "$1" "$2" "$3" $(($1 + 1)) "$2" "$3"; }
# The taps that settle the lobby's arrival once the day's popups are up, from frame $1: the daily
# bonus's X (409, 697), 100 frames later the welcome bonus's X (409, 734), then the server's
# notices' OK (225, 95). Each waits for the popup before it to close, so none lands on the lobby.
settle_arrival() {
  shots_tap "$1" 409 697
  shots_tap $(($1 + 100)) 409 734
  shots_tap $(($1 + 150)) 225 95
}

# The input script of the first stage played from the lobby's START, from the
# arrival to the run's end (frame 8560), in the window's pixels from its
# lower left (450 x 800). On arrival the lobby offers the premium pack (its X
# at 412, 731), opens the daily bonus (X at 409, 697), the welcome bonus (X at
# 409, 734) and the notices (OK at 225, 95); START sits at 225, 200. In the
# run the zone-clear popup deals its cards (the first at 152, 425), the double
# level-up offer's "No, thanks" sits at 225, 176, the bonus zone's first card
# at 81, 425 (tapped from frame $1 on) and its claim at 318, 200: each is
# tapped again and again while the run goes, where nothing else takes a tap.
stage_run_taps() {
  shots_tap 1200 412 731
  shots_tap 1310 409 697
  shots_tap 1410 409 734
  shots_tap 1460 225 95
  shots_tap 1520 225 200
  local f
  for f in $(seq 2600 80 8500); do
    shots_tap "$f" 152 425
    shots_tap $((f + 20)) 225 176
    if [ "$f" -ge "${1:-0}" ]; then shots_tap $((f + 40)) 81 425; fi
    shots_tap $((f + 60)) 318 200
  done
}
