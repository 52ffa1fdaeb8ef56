#!/usr/bin/env bash
# `make run`: starts the local game server in the background on the ports of
# config/settings.json (state kept under run/server), waits until it answers,
# runs the client against it, and stops the server at the end.
#   scripts/run-local.sh BUILD_DIR FRAMES
set -euo pipefail

build=${1:-build/release}
frames=${2:-600}
settings=config/settings.json

port_of() {  # the port of the settings value named $1
  sed -n "s|.*\"$1\": *\"[a-z]*://[^:/]*:\([0-9]*\)/.*|\1|p" "$settings" | head -n1
}
port=$(port_of gameServerAddress)
https_port=$(port_of url)
port=${port:-9218}
https_port=${https_port:-9219}

mkdir -p run/server
log=run/server.log
"$build/tools/server/tamrel_server" --config config/server.json --data run/server \
  --port "$port" --https-port "$https_port" >"$log" 2>&1 &
server_pid=$!
stop_server() {
  if kill -0 "$server_pid" 2>/dev/null; then
    kill -TERM "$server_pid"
    wait "$server_pid" || true
  fi
}
trap stop_server EXIT

# Up to ten seconds for both ports to accept connections. Another program
# already on a port would answer the probe too, so the server started here
# must also have said it listens (it binds its ports alone) and still run.
ready=0
for _ in $(seq 1 100); do
  if ! kill -0 "$server_pid" 2>/dev/null; then break; fi
  if grep -q '\[Server\] listening on' "$log" &&
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && (exec 3<>"/dev/tcp/127.0.0.1/$https_port") 2>/dev/null; then
    ready=1
    break
  fi
  sleep 0.1
done
if [ "$ready" -eq 1 ] && ! kill -0 "$server_pid" 2>/dev/null; then ready=0; fi
if [ "$ready" -ne 1 ]; then
  if ! kill -0 "$server_pid" 2>/dev/null; then
    echo "run-local: the local server exited at start (another server on port $port or $https_port?); see $log" >&2
  else
    echo "run-local: the local server did not start; see $log" >&2
  fi
  cat "$log" >&2
  exit 1
fi
echo "run-local: local server on http://127.0.0.1:$port/ and https://127.0.0.1:$https_port/ (log: $log)"

"$build/app/tamrel_client" --settings "$settings" --frames "$frames"
