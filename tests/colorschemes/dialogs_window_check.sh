#!/bin/sh
# A real window: the scheme dialog of the test entry opens on its own display, Down selects
# the next scheme, Esc asks "Discard changes?" through a real message box, Enter on its
# default No keeps the dialog, Esc then Alt+Y (Yes) closes it, and the entry reports Cancel.
# Usage: dialogs_window_check.sh path-to-color_dialogs_entry
set -eu
entry="$1"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
xvfb-run -a -s "-screen 0 1280x900x24" sh -c '
  QT_QPA_PLATFORM=xcb "$1" >"$2" 2>/dev/null &
  pid=$!
  xdotool search --sync --onlyvisible --name "Edit Color Schemes" >/dev/null
  xdotool key Down
  sleep 0.3
  xdotool key Escape
  sleep 0.8
  xdotool key Return
  sleep 0.5
  xdotool search --onlyvisible --name "Edit Color Schemes" >/dev/null || exit 1
  xdotool key Escape
  sleep 0.8
  xdotool key alt+y
  i=0
  while kill -0 "$pid" 2>/dev/null && [ $i -lt 50 ]; do sleep 0.1; i=$((i+1)); done
  if kill -0 "$pid" 2>/dev/null; then kill "$pid"; exit 1; fi
' check "$entry" "$out"
grep -qx "Cancel" "$out"
