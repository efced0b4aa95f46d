#!/bin/bash
# The clock's idle cost in the first hour of the day beside another hour:
# runs quorvel.exe under faketime from 00:09:45 and from 10:09:45, at a
# 200 and a 1000 pixel clock, and prints the CPU time that the clock's own
# process used in the minute from 00:10 and from 10:10, side by side, with
# their ratio. docs/benchmark.md tells how to read it.
#
#   bash bench/idle_hours.sh [build dir]        (default: build/win64)
#
# Uses DISPLAY and WINEPREFIX when both are set; otherwise starts a virtual
# display and the build's Wine prefix itself (scripts/winenv.sh) and stops
# them at the end. The screen must hold a 1000 pixel clock: the virtual
# display of scripts/winenv.sh is 1024 x 768, so this script starts its
# own, larger one unless DISPLAY is given.
# QUORVEL_IDLE_SECONDS (default 60): the measured span of each run.
# QUORVEL_IDLE_SETTLE (default 15): seconds each run goes before its span.
# QUORVEL_IDLE_ROUNDS (default 3): how often every run is repeated.
# QUORVEL_IDLE_SIZES (default "200 1000"): the clock sizes.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build/win64}" && pwd)"
seconds="${QUORVEL_IDLE_SECONDS:-60}"
settle="${QUORVEL_IDLE_SETTLE:-15}"
rounds="${QUORVEL_IDLE_ROUNDS:-3}"
exe="$build/quorvel.exe"
[ -f "$exe" ] || { echo "missing $exe: build the win64 preset first" >&2; exit 1; }
command -v faketime >/dev/null || { echo "faketime is needed (apt-get install faketime)" >&2; exit 1; }

if [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
  . "$root/scripts/winenv.sh"
  trap 'kill "$xvfb" 2>/dev/null || true; quorvel_stop_all' EXIT
  n=$((200 + RANDOM % 100))
  Xvfb ":$n" -screen 0 1280x1100x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=":$n"
  sleep 2
  quorvel_start_wine "$build/wineprefix"
fi
export WINEDEBUG=-all

. "$root/bench/cpu_time.sh"

# Runs the clock from a folder of its own at `size` pixels, its clock
# starting `settle` seconds before hh:10, and prints its CPU milliseconds
# over the span that follows.
measure() {
  local hour="$1" size="$2" dir fpid pid before after start
  dir="$(mktemp -d)"
  cp "$exe" "$dir/"
  printf '[Size]\r\nClientWidth=%d\r\nClientHeight=%d\r\n' "$size" "$size" > "$dir/quorvel.ini"
  start=$(date -d "2026-12-15 $hour:10:00 $settle seconds ago" '+%Y-%m-%d %H:%M:%S')
  (cd "$dir" && exec faketime "$start" /usr/lib/wine/wine64 quorvel.exe >/dev/null 2>&1 </dev/null) &
  fpid=$!
  # faketime starts Wine, which starts the program as a process of its own:
  # it is the quorvel.exe that runs in this folder.
  pid=""
  for _ in $(seq 100); do
    for p in $(pgrep -x quorvel.exe || true); do
      [ "$(readlink "/proc/$p/cwd" 2>/dev/null)" = "$dir" ] && pid=$p
    done
    [ -n "$pid" ] && break
    sleep 0.1
  done
  [ -n "$pid" ] || { echo "the clock did not start" >&2; exit 1; }
  sleep "$settle"
  before=$(cpu_ns "$pid")
  sleep "$seconds"
  after=$(cpu_ns "$pid")
  kill "$pid" "$fpid" 2>/dev/null || true
  wait "$fpid" 2>/dev/null || true
  while kill -0 "$pid" 2>/dev/null; do sleep 0.2; done
  rm -rf "$dir"
  echo $(((after - before) / 1000000))
}

median() { tr ' ' '\n' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-6s %5s %12s %12s   (CPU ms in %d s)\n' round size "from 00:10" "from 10:10" "$seconds"
for size in ${QUORVEL_IDLE_SIZES:-200 1000}; do
  first="" other=""
  for round in $(seq "$rounds"); do
    a=$(measure 00 "$size")
    b=$(measure 10 "$size")
    printf '%-6d %5d %12d %12d\n' "$round" "$size" "$a" "$b"
    first="$first $a" other="$other $b"
  done
  a=$(echo $first | median)
  b=$(echo $other | median)
  printf '%-6s %5d %12d %12d   ratio %.2f (goal 1.10 or less)\n' median "$size" "$a" "$b" \
    "$(awk -v a="$a" -v b="$b" 'BEGIN { print (b > 0 ? a / b : 0) }')"
done
