#!/bin/sh
# A real window: the scheme dialog of the test entry opens on its own display, Down selects
# the next scheme, Esc asks "Discard changes?" through a real message box, Enter on its
# default No keeps the dialog, Esc then Alt+Y (Yes) closes it, and the entry reports Cancel.
# Usage: dialogs_window_check.sh path-to-color_dialogs_entry
set -eu
entry="$1"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
xvfb-run -a -s "-noreset -screen 0 1280x900x24" sh -c '
  QT_QPA_PLATFORM=xcb "$1" >"$2" 2>/dev/null &
  pid=$!
  # Waits (up to 30 s) until the entry shows $1 windows; a loaded or sanitizer build is slow.
  windows() {
    i=0
    while [ $i -lt 300 ]; do
      [ "$(xdotool search --all --onlyvisible --pid "$pid" "" 2>/dev/null | wc -l)" -eq "$1" ] && return 0
      kill -0 "$pid" 2>/dev/null || return 1
      sleep 0.1; i=$((i+1))
    done
    return 1
  }
  xdotool search --sync --onlyvisible --name "Edit Color Schemes" >/dev/null
  windows 1 || exit 1
  xdotool key Down
  sleep 0.3
  xdotool key Escape
  windows 2 || exit 1
  sleep 0.3
  xdotool key Return
  windows 1 || exit 1
  xdotool search --onlyvisible --name "Edit Color Schemes" >/dev/null || exit 1
  xdotool key Escape
  windows 2 || exit 1
  sleep 0.3
  xdotool key alt+y
  i=0
  while kill -0 "$pid" 2>/dev/null && [ $i -lt 300 ]; do sleep 0.1; i=$((i+1)); done
  if kill -0 "$pid" 2>/dev/null; then kill "$pid"; exit 1; fi
' check "$entry" "$out"
grep -qx "Cancel" "$out"
