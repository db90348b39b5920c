#!/bin/sh
# Runs the window check (its executable as $1) on the X server of xvfb-run, under openbox
# when it is installed, so that the windows have frames; ends only the window manager it
# started, by its pid.
set -u
CHECK="$1"
shift
WM=""
if command -v openbox >/dev/null 2>&1; then
    openbox >/dev/null 2>&1 &
    WM=$!
    trap 'kill "$WM" 2>/dev/null' EXIT
    # The window manager has taken the screen once it names itself on the root window.
    i=0
    while [ $i -lt 50 ] && ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        sleep 0.1
        i=$((i + 1))
    done
fi
QT_QPA_PLATFORM=xcb "$CHECK" "$@"
