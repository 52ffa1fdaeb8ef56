#!/usr/bin/env bash
# The committed replays against a real server child on loopback, each run on
# a fresh data folder and a new device (scripts/demo.sh): every file twice,
# both reaching the recorded end-state hash; a changed seed and a changed tap
# reach another hash and fail; a malformed, a truncated and a foreign-content
# file are refused before anything runs, with their errors.
#   tests/replay/replays-test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build=$2
replays=$source_dir/tests/data/replays
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

fail() {
  echo "FAILED: $1"
  [ -f "${2:-}" ] && tail -n 30 "$2"
  exit 1
}
recorded() { sed -n 's/^hash //p' "$1"; }
played() { sed -n 's/^Replay end-state hash: //p' "$1" | tail -n 1; }
demo() {  # file run-folder log: the status
  local status=0
  "$source_dir/scripts/demo.sh" "$build" "$1" "$2" fast >"$3" 2>&1 || status=$?
  return "$status"
}

files=("$replays"/*.replay)
[ -f "${files[0]}" ] || fail "no replays under $replays"
# Every file's two runs at once, a few at a time: each run is one client and
# one server on ports of their own, and the longest runs take minutes.
jobs_max=${REPLAY_JOBS:-4}
play() {  # file run: the run's status file says what it reached
  local name
  name=$(basename "$1" .replay)
  if ! demo "$1" "$work/$name-$2" "$work/$name-$2.log"; then
    echo "$name, run $2" >"$work/$name-$2.failed"
  elif [ "$(played "$work/$name-$2.log")" != "$(recorded "$1")" ]; then
    echo "$name, run $2: another hash" >"$work/$name-$2.failed"
  fi
}
for file in "${files[@]}"; do
  for run in 1 2; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
    play "$file" "$run" &
  done
done
wait
for file in "${files[@]}"; do
  name=$(basename "$file" .replay)
  for run in 1 2; do
    [ ! -f "$work/$name-$run.failed" ] || fail "$(cat "$work/$name-$run.failed")" "$work/$name-$run/client.log"
  done
  echo "$name: twice the recorded hash $(recorded "$file" | cut -c1-12)"
done

# The changed files are made from the clear run.
clear=$replays/stage-clear.replay
expect_other() {  # name file: the replay runs, fails and reaches another hash
  if demo "$2" "$work/$1" "$work/$1.log"; then fail "$1 passed"; fi
  local hash
  hash=$(played "$work/$1.log")
  [ -n "$hash" ] || fail "$1: no hash printed" "$work/$1/client.log"
  [ "$hash" != "$(recorded "$clear")" ] || fail "$1: the recorded hash"
  echo "$1: another hash, status non-zero"
}
sed 's/^seed .*/seed 99/' "$clear" >"$work/seed.replay"
expect_other "a changed seed" "$work/seed.replay"
# The first skill card tapped is the other one of the pair: the same widget's
# path (no desync there), another skill chosen.
first=$(grep -m1 -n 'hit 0 .*UIGameSkillSelectItem' "$clear" | cut -d: -f1)
down=$((first - 1))
sed -E "${down}s/^([0-9]+ down 0) ([0-9.]+) /\1 297 /; $((first + 1))s/^([0-9]+ up 0) ([0-9.]+) /\1 297 /" "$clear" \
  >"$work/event.replay"
! cmp -s "$clear" "$work/event.replay" || fail "the tap to change was not found"
expect_other "a changed tap" "$work/event.replay"

refused() {  # name file pattern: refused before anything runs, with the error
  if demo "$2" "$work/$1" "$work/$1.log"; then fail "$1 passed"; fi
  grep -q "Replay refused: .*$3" "$work/$1/client.log" || fail "$1: not the error \"$3\"" "$work/$1/client.log"
  ! grep -q "Scene Title built" "$work/$1/client.log" || fail "$1: the game started"
  echo "$1: refused ($3)"
}
head -n -2 "$clear" >"$work/truncated.replay"
refused "a truncated file" "$work/truncated.replay" "truncated"
sed '12s/.*/12 down 0 left 300/' "$clear" >"$work/malformed.replay"
refused "a malformed file" "$work/malformed.replay" "line 12: not an event"
sed 's/^content .*/content 0000000000000000000000000000000000000000000000000000000000000000/' "$clear" \
  >"$work/foreign.replay"
refused "a foreign-content file" "$work/foreign.replay" "recorded on other content.*scripts/record-runs.sh"
echo "replay test passed"
