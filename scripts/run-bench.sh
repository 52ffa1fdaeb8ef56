#!/usr/bin/env bash
# Runs every benchmark program of build/release after a line on the machine and
# the date; BENCH_ARGS go to each program (e.g. --benchmark_repetitions=5).
# The whole output is also kept as build/release/bench/results.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

out=build/release/bench/results.txt
{
  echo "date:    $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(nproc) cores," \
       "$(awk '/MemTotal/ {printf "%.0f GB", $2 / 1048576}' /proc/meminfo)"
  echo "system:  $(. /etc/os-release && echo "$PRETTY_NAME"), $(clang++ --version | head -1)"
  for program in build/release/bench/bench_*; do
    echo
    echo "== $(basename "$program")"
    # shellcheck disable=SC2086
    "$program" --benchmark_color=false ${BENCH_ARGS:-} 2>&1
  done
} | tee "$out"
