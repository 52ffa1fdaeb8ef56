#!/usr/bin/env bash
# Pictures of the lobby's arrival popups in the real window against the local
# server: a new device's first run makes the account; the account is then
# given two account levels not yet checked, so the next arrival shows the
# level-up popup, then the unlock card of a content whose condition holds,
# then the notices (one opened by a tap).
#
#   scripts/arrival-screenshots.sh [BUILD_DIR] [OUT_DIR]
#
# Writes arrival-levelup.png, arrival-unlock.png and arrival-notice.png, each
# with FILE.widgets.txt beside it. Needs xvfb-run and sqlite3.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build/release}" && pwd)
out=${2:-arrival-shots}
port=${ARRIVAL_SHOTS_PORT:-9428}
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

client --headless --frames 900 >"$work/first.log" 2>&1
[ "$(sqlite3 "$work/server/game.db" "SELECT COUNT(*) FROM accounts;")" = 1 ] || { tail "$work/first.log"; exit 1; }
# The next arrival unlocks the played-stage contents (two cards), opens the
# welcome bonus (its OK at x 225, y 294) and the notices; the refresh after
# them checks the level. The account's level is raised once the first unlock
# has been granted, so the next reply carries experience the client has not
# shown yet and that check shows the level-up popup.
shot() {  # name frame [script lines...]
  local name=$1 frame=$2
  shift 2
  sqlite3 "$work/server/game.db" "UPDATE accounts SET level = 1, exp = 0, level_checked = 1, unlock_contents = 0, tutorial = 2;"
  printf '%s\n' "$@" >"$work/script.txt"
  (
    until [ "$(sqlite3 "$work/server/game.db" "SELECT unlock_contents FROM accounts;")" != 0 ]; do sleep 0.05; done
    sqlite3 "$work/server/game.db" "UPDATE accounts SET level = 3, exp = 250;"
  ) &
  local raise=$!
  client --window --frames $((frame + 20)) --input-script "$work/script.txt" \
    --screenshot "$out/arrival-$name.png" --screenshot-frame "$frame" >"$work/$name.log" 2>&1
  kill "$raise" 2>/dev/null || true
  grep -q "Screenshot written" "$work/$name.log" || { cat "$work/$name.log"; exit 1; }
}
tap() { printf '%d down 0 %d %d\n%d up 0 %d %d\n' "$1" "$2" "$3" $(($1 + 1)) "$2" "$3"; }
first=${CARD_FRAME:-1150}
# The unlock cards, the premium pack's OK, then the daily bonus's X (409, 697)
# and the welcome bonus's X (409, 734), which open before the notices.
cards=("$(tap $first 225 190)" "$(tap $((first + 100)) 225 190)" "$(tap $((first + 200)) 225 190)"
  "$(tap $((first + 300)) 225 190)" "$(tap $((first + 420)) 225 294)" "$(tap $((first + 530)) 409 697)"
  "$(tap $((first + 630)) 409 734)")
shot unlock $((first + 40))
shot notice $((first + 740)) "${cards[@]}" "$(tap $((first + 680)) 225 448)"
shot levelup $((first + 920)) "${cards[@]}" "$(tap $((first + 680)) 225 94)"
echo "pictures in $out"
