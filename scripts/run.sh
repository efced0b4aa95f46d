#!/usr/bin/env bash
# Builds quorvel.exe and starts it under Wine. With a display the clock
# opens there; without one it runs on a virtual display and a screenshot
# is saved after a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target quorvel
. scripts/winenv.sh
mkdir -p run && cp build/win64/quorvel.exe run/
if [ -n "${DISPLAY:-}" ]; then
  quorvel_start_wine "$HOME/.quorvel-wine"
  quorvel_wine run/quorvel.exe &
  quorvel_move_wine_tray
  wait
  exit
fi
trap quorvel_stop_all EXIT
quorvel_start_display
quorvel_start_wine "$PWD/build/wineprefix"
quorvel_wine run/quorvel.exe &
quorvel_move_wine_tray
sleep "${QUORVEL_SHOT_AFTER:-6}"
# Wine paints the root window black when it starts; give it its colour
# back and let the clock repaint over it.
xsetroot -solid '#ff00ff'
sleep 1
import -window root run/screenshot.png
echo "No display: the clock ran on a virtual one. Screenshot: $PWD/run/screenshot.png"
