#!/bin/bash
# The idle cost of the clock: runs quorvel.exe and the bare program
# (bench/idle_bare.cpp) one after the other under Wine, each for the same
# span, in several rounds, and prints the CPU time that each process itself
# used in each span, and the ratio of their medians. docs/benchmark.md
# tells how to read it.
#
#   bash bench/idle_cpu.sh [build dir]        (default: build/win64)
#
# Uses DISPLAY and WINEPREFIX when both are set; otherwise starts a virtual
# display and the build's Wine prefix itself (scripts/winenv.sh) and stops
# them at the end.
# QUORVEL_IDLE_SECONDS (default 60): the measured span of each program.
# QUORVEL_IDLE_SETTLE (default 15): seconds each program runs before the
# span starts, so that its start-up is not counted (Wine still works on the
# clock's start-up windows several seconds after it shows).
# QUORVEL_IDLE_ROUNDS (default 3): how often both programs run in turn;
# single runs vary by a third from one to the next.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build/win64}" && pwd)"
seconds="${QUORVEL_IDLE_SECONDS:-60}"
settle="${QUORVEL_IDLE_SETTLE:-15}"
rounds="${QUORVEL_IDLE_ROUNDS:-3}"
for exe in "$build/quorvel.exe" "$build/bench/quorvel_idle_bare.exe"; do
  [ -f "$exe" ] || { echo "missing $exe: build the win64 preset first" >&2; exit 1; }
done

if [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
  . "$root/scripts/winenv.sh"
  trap quorvel_stop_all EXIT
  quorvel_start_display
  quorvel_start_wine "$build/wineprefix"
fi
export WINEDEBUG=-all

. "$root/bench/cpu_time.sh"

# Runs one program from a folder of its own (the clock starts with default
# settings and leaves its file there) and prints its CPU milliseconds over
# the span. What the program prints goes to the file named second.
measure() {
  local exe="$1" out="$2" dir pid before after
  dir="$(mktemp -d)"
  cp "$exe" "$dir/"
  (cd "$dir" && exec env LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 /usr/lib/wine/wine64 "$(basename "$exe")" >"$out" 2>/dev/null </dev/null) &
  pid=$!
  sleep "$settle"
  before=$(cpu_ns "$pid")
  sleep "$seconds"
  after=$(cpu_ns "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$dir"
  echo $(((after - before) / 1000000))
}

median() { tr ' ' '\n' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

bare_out="$(mktemp)"
clock_runs="" bare_runs=""
printf '%-6s %14s %14s   (CPU ms in %d s)\n' round quorvel.exe "bare program" "$seconds"
for round in $(seq "$rounds"); do
  clock_ms=$(measure "$build/quorvel.exe" /dev/null)
  bare_ms=$(measure "$build/bench/quorvel_idle_bare.exe" "$bare_out")
  printf '%-6d %14d %14d\n' "$round" "$clock_ms" "$bare_ms"
  clock_runs="$clock_runs $clock_ms" bare_runs="$bare_runs $bare_ms"
done
head -1 "$bare_out"
rm -f "$bare_out"

clock_ms=$(echo $clock_runs | median)
bare_ms=$(echo $bare_runs | median)
printf '%-6s %14d %14d\n' median "$clock_ms" "$bare_ms"
awk -v c="$clock_ms" -v b="$bare_ms" 'BEGIN { printf "ratio of the medians %.2f (goal 1.10 or less)\n", (b > 0 ? c / b : 0) }'
