#!/bin/sh
# The view and colour keys in the real program under an X server of its own: opens a copy
# of a saved outline named on the command line, answers the first-run dialog, waits for
# the main window (by its minimum size), presses Ctrl+=, Shift+Ctrl+=, Alt+=, F6, F7,
# Ctrl+F1 to Ctrl+F11 on the selected node (ending on the node's branch in override set 3)
# and F11, saves with Ctrl+S and ends with Alt+F4. The saved outline must then hold the
# override mode and the next colour scheme's name: each key reached its command. Only the
# program started here is ended.
# Usage: view_road_xvfb.sh <program> <outline pair folder>   (run inside xvfb-run -a)
set -u
PROGRAM="$1"
DATA="$2"
WORK="$(mktemp -d)"
export HOME="$WORK" XDG_CONFIG_HOME="$WORK/.config" XDG_DATA_HOME="$WORK/.local/share"
export XDG_RUNTIME_DIR="$WORK/run" QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
cp "$DATA/golden.tqOutline" "$DATA/golden.tqOutlineEx" "$WORK/"
chmod u+w "$WORK/golden.tqOutline" "$WORK/golden.tqOutlineEx"
LOG="$WORK/program.log"
"$PROGRAM" "$WORK/golden.tqOutline" >"$LOG" 2>&1 &
PID=$!
fail() {
    echo "FAIL: $*"
    cat "$LOG"
    kill "$PID" 2>/dev/null
    exit 1
}
wait_window() {
    for _ in $(seq 1 150); do
        for WID in $(xdotool search --onlyvisible --pid "$PID" --name '^Quillmar Outline$' 2>/dev/null); do
            xprop -id "$WID" WM_NORMAL_HINTS 2>/dev/null | grep -q "minimum size: $1" && return
        done
        kill -0 "$PID" 2>/dev/null || fail "the program ended before its window showed"
        sleep 0.1
    done
    fail "no Quillmar Outline window with minimum size $1"
}
wait_window "760 by 420"
xdotool windowfocus --sync "$WID" 2>/dev/null
xdotool key --window "$WID" Return
wait_window "300 by 4[0-9][0-9]"
xdotool windowfocus --sync "$WID" 2>/dev/null
sleep 0.5
for key in ctrl+equal shift+ctrl+equal alt+equal F6 F7 ctrl+F1 ctrl+F2 ctrl+F4 ctrl+F5 ctrl+F6 ctrl+F7 \
           ctrl+F8 ctrl+F9 ctrl+F10 ctrl+F11 ctrl+F3 ctrl+F3 F11; do
    xdotool key --window "$WID" "$key"
    sleep 0.05
done
xdotool key --window "$WID" ctrl+s
sleep 0.5
[ -n "${SHOT:-}" ] && import -window root "$SHOT"
xdotool key --window "$WID" alt+F4 2>/dev/null
for _ in $(seq 1 100); do
    kill -0 "$PID" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$PID" 2>/dev/null && fail "Alt+F4 did not end the program"
wait "$PID" || fail "exit code $?"
OUTLINE=$(python3 -c 'import sys,zlib
d=open(sys.argv[1],"rb").read()
print((d if d.startswith(b"<?xml") else zlib.decompress(d)).decode("utf-8"))' "$WORK/golden.tqOutline") ||
    fail "the outline cannot be read"
echo "$OUTLINE" | grep -q 'OM-DE-MainDisplay-="-3"' || fail "no override mode -3 in the saved outline"
echo "$OUTLINE" | grep -q 'ColorSchemeName="100_Black_on_White"' && fail "F11 left the colour scheme"
echo "$OUTLINE" | grep -q 'ColorSchemeName="' || fail "no colour scheme name"
rm -rf "$WORK"
echo "OK"
