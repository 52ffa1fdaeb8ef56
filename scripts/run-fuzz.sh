#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz for a bounded time, several at once:
#   scripts/run-fuzz.sh SECONDS JOBS TARGET...
# Each target starts from its committed seeds (fuzz/corpus/<target>) plus what
# earlier runs found (build/fuzz/corpus/<target>, where new inputs go). A
# finding is kept as build/fuzz/findings/<target>/crash-... and fails the run;
# the log of each target is build/fuzz/logs/<target>.log. Each target runs
# with its dictionary, fuzz/dict/<target>.dict. FUZZ_BIN names
# another folder of target programs (a copy that a rebuild leaves alone).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=$1
jobs=$2
shift 2
[ $# -gt 0 ] || { echo "no fuzz targets" >&2; exit 2; }

mkdir -p build/fuzz/logs

run_one() {
  local target=$1 seconds=$2
  local program=${FUZZ_BIN:-build/fuzz/fuzz}/fuzz_$target
  mkdir -p "build/fuzz/corpus/$target" "build/fuzz/findings/$target"
  # The reply and JSON targets must reach replies as large and as deep as an
  # attacker would send (the reply cap is 4 MiB): inputs up to 1.2 MB.
  local max_len=()
  case $target in
    web_reply|json_record|file_store) max_len=(-max_len=1200000) ;;
  esac
  # The keys and tokens of the target's format (fuzz/dict/<target>.dict) let
  # mutations reach past the parse into the readers behind it.
  local dict=()
  [ -f "fuzz/dict/$target.dict" ] && dict=(-dict="fuzz/dict/$target.dict")
  # Standard output carries the template engine's own progress lines: closed.
  if "$program" "${max_len[@]}" "${dict[@]}" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -close_fd_mask=1 \
      -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$target/" \
      "build/fuzz/corpus/$target" "fuzz/corpus/$target" >"build/fuzz/logs/$target.log" 2>&1; then
    echo "ok       $target"
  else
    echo "FINDING  $target (build/fuzz/logs/$target.log)"
    return 1
  fi
}
export -f run_one

echo "Fuzzing ${#} targets for ${seconds} s each, ${jobs} at a time"
status=0
printf '%s\n' "$@" | xargs -P "$jobs" -I{} bash -c 'run_one "$1" "$2"' _ {} "$seconds" || status=1

for target in "$@"; do
  log=build/fuzz/logs/$target.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 || true)
  printf '  %-16s %10s runs  %s\n' "$target" "${runs:-?}" "${cov:-}"
done
if [ $status -ne 0 ]; then
  for target in "$@"; do
    if ! grep -q '^Done [0-9]* runs' "build/fuzz/logs/$target.log"; then
      echo "---- $target"
      log=build/fuzz/logs/$target.log
      first=$(grep -n -m1 -E '^\*\*\* property broken|ERROR: (libFuzzer|AddressSanitizer|LeakSanitizer)|runtime error:' \
        "$log" | cut -d: -f1 || true)
      sed -n "${first:-1},\$p" "$log" | grep -v -E '^ +#[0-9]+ 0x' | head -60
    fi
  done
fi
exit $status
