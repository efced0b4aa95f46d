# Sourced by the scripts: one Xvfb, one Wine prefix and one persistent
# wineserver for this run. Sets DISPLAY and QUORVEL_WINEPREFIX.

quorvel_start_display() {
  local n=99
  while [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  QUORVEL_XVFB_PID=$!
  export DISPLAY=":$n"
  # A desktop colour that shows what lies outside the clock's window
  # region; setting it also tells that the server accepts clients.
  for _ in $(seq 100); do
    xsetroot -solid '#ff00ff' 2>/dev/null && return
    sleep 0.1
  done
  echo "Xvfb did not start on $DISPLAY" >&2
  return 1
}

quorvel_start_wine() {
  export QUORVEL_WINEPREFIX="${QUORVEL_WINEPREFIX:-$1}"
  export WINEPREFIX="$QUORVEL_WINEPREFIX" WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1 || true
    # wineboot's server lingers; a persistent one can start only after it.
    /usr/lib/wine/wineserver -w
  fi
  # The persistent server must not hold this script's output open.
  /usr/lib/wine/wineserver -p >/dev/null 2>&1 </dev/null ||
    echo "a wineserver already runs for $WINEPREFIX; using it" >&2
  # Start Wine's own services (explorer, tray) now, detached: started by the
  # first test they would keep its output pipe open and CTest would wait.
  /usr/lib/wine/wine64 wineboot >/dev/null 2>&1 </dev/null || true
}

quorvel_stop_all() {
  [ -n "${WINEPREFIX:-}" ] && WINEPREFIX="$WINEPREFIX" /usr/lib/wine/wineserver -k 2>/dev/null || true
  [ -n "${QUORVEL_XVFB_PID:-}" ] && kill "$QUORVEL_XVFB_PID" 2>/dev/null || true
}
