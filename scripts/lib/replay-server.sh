# Shared by `make demo` and the recording of the committed replays: makes
# RUN_DIR ready for a replay (made when missing; refused when it holds
# anything but an earlier replay's files), writes the client's and the
# server's settings there on free loopback ports, and starts a fresh server
# on its test clock at START (stopped when the caller exits). Source it with
# here, run_dir and start set, and build (or server_exe and content_dir);
# it sets port, https and server_pid.
marker=.tamrel-replay
if [ -e "$run_dir" ] && [ ! -d "$run_dir" ]; then
  echo "demo: $run_dir is not a folder" >&2
  exit 1
fi
if [ -d "$run_dir" ] && [ -n "$(ls -A "$run_dir")" ] && [ ! -f "$run_dir/$marker" ]; then
  echo "demo: refusing $run_dir: it holds files that are not an earlier replay's (pick a new RUN_DIR)" >&2
  exit 1
fi
mkdir -p "$run_dir"
run_dir=$(cd "$run_dir" && pwd)
if [ "$run_dir" = "$here/run" ] || [ "$run_dir" = "$here" ]; then
  echo "demo: refusing $run_dir: the game's own saved state lives there" >&2
  exit 1
fi
# An earlier replay's folder: only its own files are replaced.
touch "$run_dir/$marker"
rm -rf "$run_dir/server" "$run_dir/hashed.txt" "$run_dir/persistent" "$run_dir/settings.json" "$run_dir/server.json" \
  "$run_dir/server.log" "$run_dir/client.log"

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}
port=$(free_port)
https=$(free_port)
while [ "$https" = "$port" ]; do https=$(free_port); done

sed -e "s|\"persistentData\": \"[^\"]*\"|\"persistentData\": \"$run_dir/persistent\"|" \
  -e "s|\"content\": \"[^\"]*\"|\"content\": \"${content_dir:-$build/content}\"|" \
  -e "s|\"caBundle\": \"[^\"]*\"|\"caBundle\": \"$run_dir/server/cert.pem\"|" \
  -e "s|127.0.0.1:9218|127.0.0.1:$port|g" -e "s|127.0.0.1:9219|127.0.0.1:$https|g" \
  "$here/config/settings.json" >"$run_dir/settings.json"
maintenance=$(grep -o '"maintenanceFile": "[^"]*"' "$here/config/server.json" | cut -d'"' -f4)
sed -e "s|\"clientSettings\": \"[^\"]*\"|\"clientSettings\": \"$run_dir/settings.json\"|" \
  -e "s|\"maintenanceFile\": \"[^\"]*\"|\"maintenanceFile\": \"$here/config/$maintenance\"|" \
  -e "s|127.0.0.1:9219|127.0.0.1:$https|g" \
  "$here/config/server.json" >"$run_dir/server.json"

"${server_exe:-$build/tools/server/tamrel_server}" --config "$run_dir/server.json" --data "$run_dir/server" --port "$port" \
  --https-port "$https" --test-clock "$start" >"$run_dir/server.log" 2>&1 &
server_pid=$!
stop_server() {
  if kill -0 "$server_pid" 2>/dev/null; then
    kill -TERM "$server_pid"
    wait "$server_pid" || true
  fi
}
trap stop_server EXIT
ready=0
for _ in $(seq 1 100); do
  kill -0 "$server_pid" 2>/dev/null || break
  if grep -q '\[Server\] listening on' "$run_dir/server.log" && [ -s "$run_dir/server/cert.pem" ]; then
    ready=1
    break
  fi
  sleep 0.1
done
if [ "$ready" -ne 1 ]; then
  echo "demo: the local server did not start; its log:" >&2
  cat "$run_dir/server.log" >&2
  exit 1
fi

