#!/bin/sh
# The real-window check of the test entry: under its own Xvfb display, xdotool opens the
# popup menu of "Node 1" with the Menu key and chooses "Move Down", moves "Node 1" back
# with Ctrl+Up, colours it with Ctrl+F3, drags "Node 3" onto "Node 2" and ends the entry
# (by its pid); the outline the entry prints at exit shows each step.
# Usage: test_tree_xvfb.sh <quill_test_tree> (run under xvfb-run -a).
set -eu
ENTRY="$1"
OUT="$(mktemp)"
trap 'rm -f "$OUT"' EXIT
"$ENTRY" >"$OUT" 2>/dev/null &
PID=$!
WIN=""
for i in $(seq 1 100); do
    WIN="$(xdotool search --name "test tree" 2>/dev/null | head -1 || true)"
    [ -n "$WIN" ] && break
    sleep 0.1
done
[ -n "$WIN" ] || { kill "$PID"; echo "no window"; exit 1; }
sleep 0.5
step() { xdotool "$@"; sleep 0.3; }
# Root selected: open it and the top key, then down to "Node 1".
step key Right
step key Down
step key Right
step key Down
# The popup at the selected node: the sixth enabled item is "Move Down".
step key Menu
for i in 1 2 3 4 5 6; do step key Down; done
step key Return
step key ctrl+Up
step key ctrl+F3
# Rows are 17 pixels high from the top of the window: "Node 2" is the fourth row after
# the moves, "Node 3" the fifth.
step mousemove 100 60 mousedown 1
step mousemove 100 70
step mousemove 100 77
step mouseup 1
kill -TERM "$PID"
wait "$PID" || true
EXPECTED="$(printf 'Top Outline Node\n\tNode 1 (override 3)\n\t\tNode 1.1\n\t\tNode 1.2\n\tNode 3\n\t\tNode 3.1\n\t\tNode 3.2\n\tNode 2\n\t\tNode 2.1\n\t\tNode 2.2\n')"
if [ "$(cat "$OUT")" != "$EXPECTED" ]; then
    echo "unexpected outline:"; cat "$OUT"
    exit 1
fi
echo "test tree check passed"
