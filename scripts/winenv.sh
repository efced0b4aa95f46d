# Sourced by the scripts: one Xvfb, one Wine prefix and one persistent
# wineserver for this run. Sets DISPLAY and QUORVEL_WINEPREFIX.
#
# The Japanese locale is given to Wine's processes only (quorvel_wine), never
# set in the script's own shell: a shell that started before install-deps.sh
# generated the locale cannot load it (glibc tries the locale archive once
# per process), and would print "setlocale: LC_ALL: cannot change locale".

# Runs a 64-bit Windows program under Wine in the Japanese locale.
quorvel_wine() {
  env LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 /usr/lib/wine/wine64 "$@"
}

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
  export WINEPREFIX="$QUORVEL_WINEPREFIX" WINEDEBUG=-all
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    quorvel_wine wineboot -i >/dev/null 2>&1 || true
    # wineboot's server lingers; a persistent one can start only after it.
    /usr/lib/wine/wineserver -w
  fi
  # The persistent server must not hold this script's output open.
  /usr/lib/wine/wineserver -p >/dev/null 2>&1 </dev/null ||
    echo "a wineserver already runs for $WINEPREFIX; using it" >&2
  # Start Wine's own services (explorer, tray) now, detached: started by the
  # first test they would keep its output pipe open and CTest would wait.
  quorvel_wine wineboot >/dev/null 2>&1 </dev/null || true
}

# On a desktop without a tray, Wine shows its own tray window at the
# top-left corner, over the clock's default place. Moves it to the
# bottom-right corner once it shows, so that both can be seen; the clock's
# settings stay as they are. Gives up after `seconds` (default 20).
quorvel_move_wine_tray() {
  local tray="" width height
  for _ in $(seq $((${1:-20} * 5))); do
    tray="$(xdotool search --onlyvisible --name '^Wine System Tray$' 2>/dev/null | head -1)" && [ -n "$tray" ] && break
    sleep 0.2
  done
  [ -n "$tray" ] || return 0
  read -r width height < <(xdotool getdisplaygeometry)
  xdotool windowmove "$tray" $((width - 170)) $((height - 50))
}

quorvel_stop_all() {
  [ -n "${WINEPREFIX:-}" ] && WINEPREFIX="$WINEPREFIX" /usr/lib/wine/wineserver -k 2>/dev/null || true
  [ -n "${QUORVEL_XVFB_PID:-}" ] && kill "$QUORVEL_XVFB_PID" 2>/dev/null || true
}
