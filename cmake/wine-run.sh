#!/usr/bin/env bash
# Runs a 64-bit Windows program under Wine with the test run's prefix,
# display and Japanese locale (code page 932). scripts/test.sh prepares them.
export WINEPREFIX="${QUORVEL_WINEPREFIX:-$HOME/.quorvel-wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export DISPLAY="${DISPLAY:-:99}"
# The locale goes to Wine only: see scripts/winenv.sh.
exec env LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 /usr/lib/wine/wine64 "$@"
