#!/bin/sh
# The user's road over two starts of the real program, under an X server of its own:
#   first start: the first-run dialog answered by keyboard; the help outline the first run
#     opens is closed; Ctrl+N gives "Outline1", a node title is typed, Ctrl+S saves it
#     through the Save As dialog under a typed name, Ctrl+W closes it and the recent
#     outlines list it; two more outlines are made and saved, the first of them is made
#     active again, and Alt+F4 ends the program with 0.
#   second start: no first-run dialog; both tabs come back in their order with the active
#     one; a typed change and Ctrl+S rewrite that outline's file; a start with the first
#     outline's file while this one runs hands it over (a third tab) and ends with 0;
#     Alt+F4 ends with 0.
# What the program wrote is read through print_document. Only programs started here are
# ended, by their pid.
# Usage: restart_xvfb.sh <program> <print_document>   (run inside xvfb-run -a)
. "$(dirname "$0")/xvfb_program.sh"
PRINT="$2"
OUTLINES="$WORK/Documents/Tolvek/Quillmar/Outlines"
# The first node of the active outline selected, F2 to its title field, text typed at
# the end of the title.
type_title() {
    xdotool mousemove --window "$MAIN" 90 98 click 1
    sleep 0.3
    xdotool key F2
    sleep 0.2
    xdotool key End
    xdotool type --delay 20 "$1"
    sleep 0.3
}
# Ctrl+S on a never-saved outline: the Save As dialog, the name typed, Return.
save_as() {
    key ctrl+s
    wait_window '^Save As$' ""
    sleep 0.5
    # The file name box, by its place in the dialog.
    xdotool mousemove --window "$WID" 300 358 click 1
    sleep 0.2
    xdotool key ctrl+a BackSpace
    xdotool type --delay 20 "$1"
    xdotool key Return
    for _ in $(seq 1 50); do
        [ -f "$OUTLINES/$1.tqOutline" ] && break
        sleep 0.1
    done
    [ -f "$OUTLINES/$1.tqOutline" ] || fail "\"$1\" was not saved"
    sleep 0.3
}
settings() {
    FILE=$(find "$WORK" -name '*.tqInit' | head -1)
    [ -n "$FILE" ] || fail "no settings file"
    "$PRINT" "$FILE" || fail "the settings file does not read"
}
# The primary names of one list of the settings, in file order.
listed() { settings | grep -o "<$1.*</$1>" | grep -o 'Quillmar/Outlines/[^"<]*\.tqOutline"' | sed 's,.*/,,;s,"$,,'; }

# ---- first start
start_fresh
key ctrl+w
answer_no 20
key ctrl+n
type_title " from the road"
save_as RoadA
key ctrl+w
key ctrl+n
save_as RoadB
key ctrl+n
save_as RoadC
key shift+ctrl+m
end_program no
[ "$(listed OpenFileList | tr '\n' ' ')" = "RoadC.tqOutline RoadB.tqOutline " ] || fail "open list: $(listed OpenFileList)"
listed OutlineHistoryList | grep -qx "RoadA.tqOutline" || fail "RoadA is not among the recent outlines"
"$PRINT" "$OUTLINES/RoadA.tqOutline" | grep -q "Top Outline Node from the road" || fail "the typed title was not saved"

# ---- second start
start_program
# The main window comes with no first-run dialog on the way.
for _ in $(seq 1 150); do
    find_window '^Select Location of the User Files$' "760 by 420" 1 && fail "the first-run dialog showed again"
    find_window '^Quillmar Outline$' "300 by 4[0-9][0-9]" 1 && break
done
main_window
sleep 0.5
import -window root "$WORK/second-start.png" 2>/dev/null
type_title " again"
key ctrl+s
saved_again() { "$PRINT" "$OUTLINES/RoadB.tqOutline" 2>/dev/null | grep -q "Top Outline Node again"; }
eventually saved_again || fail "Ctrl+S did not rewrite the active outline"
# A start with a file while one runs hands the file over and ends with 0.
timeout 30 "$PROGRAM" "$OUTLINES/RoadA.tqOutline" >>"$LOG" 2>&1
CODE=$?
[ "$CODE" -eq 0 ] || fail "the start with a file ended with $CODE"
sleep 1
end_program no
[ "$(listed OpenFileList | tr '\n' ' ')" = "RoadA.tqOutline RoadC.tqOutline RoadB.tqOutline " ] ||
    fail "open list after the second start: $(listed OpenFileList)"
passed
