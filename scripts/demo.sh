#!/usr/bin/env bash
# `make demo`: plays a replay against a fresh local server and checks its
# end-state hash. The server runs on its test clock from the replay's start
# moment, on free ports, with its data folder and the client's persistent
# folder made new under RUN_DIR; the client plays the file in lock-step with
# the server's replies and compares the hash with the recorded one.
#   scripts/demo.sh BUILD_DIR INPUT RUN_DIR [SPEED [CLIENT-OPTION...]]
# SPEED "fast" (or no display) plays headless and as fast as it can,
# "window-fast" in the window as fast as it can; else the replay plays in the
# window at the game's own pace. Options after SPEED go to
# the client as they stand (e.g. --screenshot-list FILE). RUN_DIR must be missing,
# empty or an earlier replay's folder: anything else is refused, so a replay
# never touches the state of `make run`.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?build folder}" && pwd)
input=${2:?replay file}
run_dir=${3:?run folder}
speed=${4:-}
shift $(($# < 4 ? $# : 4))
extra=("$@")

[ -f "$input" ] || { echo "demo: no replay file $input" >&2; exit 1; }
input=$(cd "$(dirname "$input")" && pwd)/$(basename "$input")
start=$(sed -n 's/^clock \([0-9T:Z-]*\)$/\1/p' "$input" | head -n1)
start=${start:-2026-01-01T00:00:00Z}

# shellcheck source=lib/replay-server.sh
. "$here/scripts/lib/replay-server.sh"

mode=(--headless --fast)
if [ "$speed" != fast ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  mode=(--window)
  [ "$speed" = window-fast ] && mode=(--window --fast)
fi
echo "demo: playing $input (${mode[*]}) against the server on port $port, in $run_dir"
status=0
"$build/app/tamrel_client" --settings "$run_dir/settings.json" "${mode[@]}" --input-script "$input" \
  --hash-text "$run_dir/hashed.txt" ${extra[@]+"${extra[@]}"} \
  >"$run_dir/client.log" 2>&1 || status=$?
grep -E "Replay (end-state hash|desync|refused)" "$run_dir/client.log" || true
if [ "$status" -ne 0 ]; then
  echo "demo: FAILED (status $status); the client's log is $run_dir/client.log" >&2
  grep -E "\[(Error|Warning)\]|ERROR|error" "$run_dir/client.log" | tail -n 20 >&2 || true
  exit "$status"
fi
echo "demo: the replay reached the recorded end state"
