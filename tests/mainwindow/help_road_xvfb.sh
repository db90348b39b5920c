#!/bin/sh
# The help pages and the About box reached from the Help menu in the real program, under
# an X server of its own with a window manager (openbox, when installed):
#   the Help menu's first page opens the help window "1:  Using These Help Dialogs";
#   Right in its text pages on to "2:  Displaying Images" and "2.1:  Displaying One Image",
#   Left back; the window closed and its first page asked for again comes back;
#   Keep on Top turned off from its popup menu, a click on the main window raises it;
#   About shows the About box; and Alt+F4 on the main window ends the program while the
#   help window still shows.
# Only programs started here are ended, by their pid.
# Usage: help_road_xvfb.sh <program>   (run inside xvfb-run -a)
. "$(dirname "$0")/xvfb_program.sh"
start_window_manager
# The Help menu, opened by a click on its title at the end of the menu bar.
help_menu() {
    xdotool windowfocus --sync "$MAIN" 2>/dev/null
    xdotool mousemove --window "$MAIN" "$HELP_X" "$MENU_Y" click 1
    sleep 0.5
}
# The help window, known by its id, carries the title $1 within ten seconds.
help_title() {
    for _ in $(seq 1 100); do
        [ "$(xdotool getwindowname "$HELP" 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "the help window's title is \"$(xdotool getwindowname "$HELP" 2>/dev/null)\", not \"$1\""
}
help_key() {
    xdotool windowfocus --sync "$HELP" 2>/dev/null
    keys "$1"
}

start_fresh
splash_gone
# Where the menu bar's last title stands: its row is the window's first, and "Help" ends it.
MENU_Y=12
HELP_X=564

# The first page, through the menu's keys: Down to its first entry, Right into it.
help_menu
keys Down Right Return
wait_window '^1:  Using These Help Dialogs$' ""
HELP="$WID"
help_key Right
help_title "2:  Displaying Images"
help_key Right
help_title "2.1:  Displaying One Image"
help_key Left
help_title "2:  Displaying Images"

# Closed, then asked for again: the window comes back with the first page.
help_key alt+F4
for _ in $(seq 1 50); do
    xdotool search --onlyvisible --pid "$PID" --name '^2:  Displaying Images$' >/dev/null 2>&1 || break
    sleep 0.1
done
help_menu
keys Down Right Return
wait_window '^1:  Using These Help Dialogs$' ""
HELP="$WID"
help_key Right
help_title "2:  Displaying Images"

# Keep on Top off through the help window's popup menu: a click on the main window (beside
# the help window, which stands centred over it) brings the main window above it.
xdotool mousemove --window "$HELP" 200 200 click 3
sleep 0.5
keys Down Return
xprop -id "$HELP" _NET_WM_STATE 2>/dev/null | grep -q ABOVE && fail "Keep on Top is still on"
xdotool mousemove --window "$MAIN" 20 250 click 1
sleep 0.5
xdotool mousemove 1000 780
# About: the menu's last entry.
help_menu
keys Up Return
wait_window '^About Quillmar Outline$' ""
xdotool windowfocus --sync "$WID" 2>/dev/null
keys Return
for _ in $(seq 1 50); do
    find_window '^About Quillmar Outline$' "" 1 || break
done
find_window '^About Quillmar Outline$' "" 1 && fail "the About box did not close"

# The help window still shows: Alt+F4 on the main window ends the program all the same.
xdotool search --onlyvisible --pid "$PID" --name '^2:  Displaying Images$' >/dev/null 2>&1 ||
    fail "the help window is not showing before the end"
end_program no
passed
