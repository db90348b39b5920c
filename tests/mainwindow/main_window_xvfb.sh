#!/bin/sh
# The real program under an X server of its own: answers the first-run dialog, waits for
# the main "Quillmar Outline" window (by its minimum size), presses the window's keys
# (those that open no dialog and create nothing) and checks that none of them is an
# ambiguous shortcut, then ends the program with Alt+F4 and expects exit code 0. Only the
# program started here is ended.
# Usage: main_window_xvfb.sh <program>   (run inside xvfb-run -a)
. "$(dirname "$0")/xvfb_program.sh"
start_fresh
splash_gone
for key in ctrl+s shift+ctrl+s ctrl+w ctrl+x ctrl+c ctrl+v ctrl+z ctrl+e ctrl+b ctrl+i \
           ctrl+u F3 shift+F3 shift+ctrl+1 shift+ctrl+9 shift+ctrl+a shift+ctrl+c \
           ctrl+space F2 Escape alt+i shift+ctrl+Return ctrl+Return Insert ctrl+d F12 F8 F9 ctrl+l \
           F6 F7 ctrl+equal ctrl+minus shift+ctrl+equal shift+ctrl+minus alt+equal alt+minus \
           ctrl+F1 ctrl+F6 ctrl+F11 ctrl+F12 F11 shift+F11 ctrl+m shift+ctrl+m shift+ctrl+v; do
    xdotool key --window "$WID" "$key"
done
sleep 0.5
kill -0 "$PID" 2>/dev/null || fail "the program ended while keys were pressed"
grep -qi "ambiguous" "$LOG" && fail "ambiguous shortcut"
# Where the help outline was still open when its keys came, a Reference command says in a
# message box that its field must have the focus; OK closes each such box as it comes (a
# slow build is still at its keys), until none has come for three seconds.
quiet=0
for _ in $(seq 1 60); do
    BOX=$(xdotool search --onlyvisible --pid "$PID" --name '^Information$' 2>/dev/null | head -1)
    if [ -n "$BOX" ]; then
        quiet=0
        xdotool windowfocus --sync "$BOX" 2>/dev/null
        xdotool key Return
    else
        quiet=$((quiet + 1))
        [ "$quiet" -ge 6 ] && break
    fi
    sleep 0.5
done
end_program
passed
