#!/bin/sh
# The real program under an X server of its own: answers the first-run dialog, waits for
# the main "Quillmar Outline" window (by its minimum size), presses the window's keys (those that open no dialog and
# create nothing) and checks that none of them is an ambiguous shortcut, then ends the
# program with Alt+F4 and expects exit code 0. Only the program started here is ended.
# Usage: main_window_xvfb.sh <program>   (run inside xvfb-run -a)
set -u
PROGRAM="$1"
WORK="$(mktemp -d)"
export HOME="$WORK" XDG_CONFIG_HOME="$WORK/.config" XDG_DATA_HOME="$WORK/.local/share"
export XDG_RUNTIME_DIR="$WORK/run" QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
LOG="$WORK/program.log"
"$PROGRAM" >"$LOG" 2>&1 &
PID=$!
fail() {
    echo "FAIL: $*"
    cat "$LOG"
    kill "$PID" 2>/dev/null
    exit 1
}
# Waits for a visible "Quillmar Outline" window of the program whose size hints match $1
# (the splash shares the title).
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
# A fresh home: the first-run dialog comes first; OK takes the preselected place.
wait_window "760 by 420"
xdotool windowfocus --sync "$WID" 2>/dev/null
xdotool key --window "$WID" Return
wait_window "300 by 4[0-9][0-9]"
xdotool windowfocus --sync "$WID" 2>/dev/null
for key in ctrl+s shift+ctrl+s ctrl+w ctrl+x ctrl+c ctrl+v ctrl+z ctrl+a ctrl+e ctrl+b ctrl+i \
           ctrl+u F3 shift+F3 shift+ctrl+1 shift+ctrl+9 shift+ctrl+a shift+ctrl+c shift+ctrl+t \
           ctrl+space F2 Escape alt+i shift+ctrl+Return ctrl+Return Insert ctrl+d F12 F8 F9 ctrl+l \
           F6 F7 ctrl+equal ctrl+minus shift+ctrl+equal shift+ctrl+minus alt+equal alt+minus \
           ctrl+F1 ctrl+F6 ctrl+F11 ctrl+F12 F11 shift+F11 F5 shift+F5 shift+ctrl+alt+F1 \
           shift+ctrl+alt+F2 ctrl+m shift+ctrl+m shift+ctrl+v; do
    xdotool key --window "$WID" "$key"
done
sleep 0.5
kill -0 "$PID" 2>/dev/null || fail "the program ended while keys were pressed"
grep -qi "ambiguous" "$LOG" && fail "ambiguous shortcut"
xdotool key --window "$WID" alt+F4 2>/dev/null
for _ in $(seq 1 100); do
    kill -0 "$PID" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$PID" 2>/dev/null && fail "Alt+F4 did not end the program"
wait "$PID"
CODE=$?
[ "$CODE" -eq 0 ] || fail "exit code $CODE"
rm -rf "$WORK"
echo "OK"
