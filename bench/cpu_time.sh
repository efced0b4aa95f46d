# Sourced by the idle benchmarks.

# CPU time of every thread of the process, in nanoseconds (the scheduler's
# own count, finer than the clock ticks of /proc/PID/stat).
cpu_ns() {
  local total=0 t
  for t in /proc/"$1"/task/*/schedstat; do
    read -r ns _ < "$t" || continue
    total=$((total + ns))
  done
  echo "$total"
}
