#!/usr/bin/env bash
# Runs every benchmark program of build/release after a line on the machine and
# the date; BENCH_ARGS go to each program (by default five repetitions, only
# their aggregates reported). The run ends with one table of every declared
# pair: the operation, its floor, both medians, the ratio, the goal and
# whether it was met, and each figure's spread (coefficient of variation over
# the repetitions), all from this run; where both sides keep their least
# repetition (the battle's), the ratio of those as well, which the host's load
# moves less. The load average is printed before and
# after, since the machine may be shared.
# The whole output is also kept as build/release/bench/results.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

out=build/release/bench/results.txt
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
args=${BENCH_ARGS:---benchmark_repetitions=5 --benchmark_report_aggregates_only=true}
{
  echo "date:    $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(nproc) cores," \
       "$(awk '/MemTotal/ {printf "%.0f GB", $2 / 1048576}' /proc/meminfo)"
  echo "system:  $(. /etc/os-release && echo "$PRETTY_NAME"), $(clang++ --version | head -1)"
  echo "load:    $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 minutes) at the start"
  echo "args:    $args"
  for program in build/release/bench/bench_*; do
    echo
    echo "== $(basename "$program")"
    # shellcheck disable=SC2086
    TAMREL_BENCH_RATIOS="$rows" "$program" --benchmark_color=false $args 2>&1
  done
  echo
  echo "load:    $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 minutes) at the end"
  echo
  echo "== ratios (medians of this run; spread = coefficient of variation over the repetitions;"
  echo "   least = the ratio of the two least repetitions, where both sides keep it)"
  awk -F'\t' '
    BEGIN { printf "%-16s %-48s %-40s %12s %12s %9s %6s %-7s %8s %8s %6s\n",
                   "program", "operation", "floor", "time (us)", "floor (us)", "ratio", "goal", "met", "spread", "floor sp.",
                   "least" }
    { goal = ($7 + 0 > 0) ? $7 : "-"; met = ($8 == "") ? "-" : $8; least = ($11 == "") ? "-" : $11
      printf "%-16s %-48s %-40s %12s %12s %9s %6s %-7s %8s %8s %6s\n", $1, $2, $3, $4, $5, $6, goal, met, $9, $10, least }' "$rows"
} | tee "$out"
