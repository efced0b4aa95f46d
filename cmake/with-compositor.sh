#!/usr/bin/env bash
# Runs a command with a compositing manager on the display, so that the
# partly transparent pixels of a layered window blend with what lies below
# instead of showing over black; the manager goes when the command ends.
xcompmgr -d "${DISPLAY:-:99}" >/dev/null 2>&1 &
compositor=$!
trap 'kill "$compositor" 2>/dev/null' EXIT
sleep 1
"$@"
