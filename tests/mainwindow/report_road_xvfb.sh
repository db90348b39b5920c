#!/bin/sh
# The report window reached from the main window in the real program, under an X server of
# its own:
#   first start: a new outline whose top node has an inactive child, saved; F4 opens the
#     report window, Ctrl+N makes "Report1", the settings panel's "exclude inactive child
#     nodes" is switched off, Ctrl+S saves it through the Save As dialog (the saved report
#     must hold the change), Escape closes the window and Alt+F4 ends the program.
#   second start: the report comes back as the active tab: F5 on the top node exports the
#     branch through it (the Save As warning answered, and the box that says where the file
#     is when no program opens RTF files), and the exported file holds both titles, the
#     inactive child's too. Then a new report, dropped by No at the window's close: Report1
#     beside it is the active report, F5 exports with it and the settings name it at exit.
# What the program wrote is read through print_document. Only programs started here are
# ended, by their pid.
# Usage: report_road_xvfb.sh <program> <print_document>   (run inside xvfb-run -a)
. "$(dirname "$0")/xvfb_program.sh"
PRINT="$2"
QUILLMAR="$WORK/Documents/Tolvek/Quillmar"
REPORT="$QUILLMAR/Reports/Report1.tqReport"
# A click in the report window ($REPORTS) at $1 $2.
click_report() {
    xdotool mousemove --window "$REPORTS" "$1" "$2" click 1
    sleep 0.5
}
report_saved() { "$PRINT" "$REPORT" 2>/dev/null | grep -q 'NodeActiveInactiveFilter="false"'; }
exported() { [ -n "$(find "$QUILLMAR/Exports" -name '*.rtf' -size +0 2>/dev/null)" ]; }

# ---- first start
start_fresh
splash_gone
keys ctrl+n
sleep 1
click 90 98 # the outline's top node
keys F2 shift+ctrl+Return type:Hidden Escape F12 Up
SHAPE=$(saved_outline_shape)
[ "$SHAPE" = "Top Outline Node[Hidden(inactive)]" ] || fail "saved outline: $SHAPE"
key F4
wait_window '^Quillmar Reports$' ""
REPORTS="$WID"
sleep 0.5
xdotool windowfocus --sync "$REPORTS" 2>/dev/null
keys ctrl+n
sleep 1
click_report 90 113 # the "Global Report Options" panel opens
click_report 17 220 # "exclude inactive child nodes:" off
xdotool windowfocus --sync "$REPORTS" 2>/dev/null
keys ctrl+s
wait_window '^Save As$' ""
sleep 0.5
xdotool windowfocus --sync "$WID" 2>/dev/null
keys Return # the dialog offers Report1 in the report folder
eventually report_saved || fail "the report's changed setting was not saved in $REPORT"
xdotool windowfocus --sync "$REPORTS" 2>/dev/null
keys Escape
sleep 0.5
find_window '^Quillmar Reports$' "" 10 && fail "Escape did not close the report window"
end_program no

# ---- second start
start_program
main_window
splash_gone
click 90 98
key F5
wait_window '^Warning \.\.\.$' ""
xdotool windowfocus --sync "$WID" 2>/dev/null
keys Return
eventually exported || fail "F5 wrote no export file"
FILE=$(find "$QUILLMAR/Exports" -name '*.rtf' | head -n 1)
# Without a program for RTF files the desktop opens nothing: a box says where the file is.
if find_window '^Error$' "" 100; then
    xdotool windowfocus --sync "$WID" 2>/dev/null
    keys Return
fi
grep -q "Top Outline Node" "$FILE" || fail "the export lacks the node's title"
grep -q "Hidden" "$FILE" || fail "the export lacks the inactive child: not the saved report"
# A new report made and the window's close answered No for it: its left neighbour Report1
# is the active report, F5 exports with it and the settings name it at the exit.
rm -f "$FILE"
key F4
wait_window '^Quillmar Reports$' ""
REPORTS="$WID"
sleep 0.5
xdotool windowfocus --sync "$REPORTS" 2>/dev/null
keys ctrl+n
sleep 1
keys Escape
wait_window '^Confirm$' ""
xdotool windowfocus --sync "$WID" 2>/dev/null
keys alt+n
sleep 0.5
find_window '^Quillmar Reports$' "" 10 && fail "No did not close the report window"
click 90 98
key F5
find_window '^Warning \.\.\.$' "" 100 || fail "F5 after the new report was dropped exported nothing"
xdotool windowfocus --sync "$WID" 2>/dev/null
keys Return
eventually exported || fail "F5 after the new report was dropped wrote no export file"
if find_window '^Error$' "" 100; then
    xdotool windowfocus --sync "$WID" 2>/dev/null
    keys Return
fi
end_program no
ACTIVE=$("$PRINT" "$(find "$XDG_CONFIG_HOME" -name '*.tqInit' | head -1)" | python3 -c '
import re, sys
text = sys.stdin.read()
active = re.search(r"<OpenReportList [^>]*ActiveReport=\"(\d+)\"", text)
for sn, primary in re.findall(r"<OpenReport SN=\"(\d+)\" ReportPrimaryFile=\"([^\"]*)\"", text):
    if active and sn == active.group(1):
        print(primary.rsplit("/", 1)[-1])')
[ "$ACTIVE" = "Report1.tqReport" ] || fail "the settings name \"$ACTIVE\" as the active report"
passed
