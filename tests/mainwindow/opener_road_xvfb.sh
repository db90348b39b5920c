#!/bin/sh
# F5 with a desktop opener that fails, in the real program under an X server of its own with a
# window manager. A stand-in xdg-open first on PATH records what it gets, then waits until
# it is let go and exits 3 (as xdg-open does on a desktop with no program for the file).
# A fresh start (its built-in reports loaded), a new outline, F5 on its top node, the Save As
# warning answered: the opener gets the export file and waits, and meanwhile the window
# answers (F4 shows the report window, Escape closes it) and shows no box. Let go, the opener
# fails and an error box comes. With an opener that succeeds, F5 brings no box. Only
# programs started here are ended, by their pid.
# Usage: opener_road_xvfb.sh <program>   (run inside xvfb-run -a)
. "$(dirname "$0")/xvfb_program.sh"
EXPORTS="$WORK/Documents/Tolvek/Quillmar/Exports"
mkdir -p "$WORK/bin"
cat >"$WORK/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$1" >>"$WORK/opened"
[ -e "$WORK/succeed" ] && exit 0
while [ ! -e "$WORK/go" ]; do sleep 0.1; done
exit 3
EOF
chmod +x "$WORK/bin/xdg-open"
export PATH="$WORK/bin:$PATH"
# F5 on the top node, the Save As warning answered.
export_top_node() {
    click 90 98
    key F5
    wait_window '^Warning \.\.\.$' ""
    xdotool windowfocus --sync "$WID" 2>/dev/null
    keys Return
}
opened_count() { [ -e "$WORK/opened" ] && wc -l <"$WORK/opened" || echo 0; }

start_window_manager
start_fresh
splash_gone
keys ctrl+n
sleep 1
export_top_node
eventually test -s "$WORK/opened" || fail "F5 handed nothing to the opener"
OPENED=$(python3 -c 'import sys, urllib.parse; print(urllib.parse.unquote(open(sys.argv[1]).read().strip()))' \
    "$WORK/opened")
[ "$OPENED" = "file://$EXPORTS/QuillmarExport1.rtf" ] || fail "the opener got: $OPENED"
# The opener still waits: the window answers and tells nothing yet.
key F4
wait_window '^Quillmar Reports$' ""
xdotool windowfocus --sync "$WID" 2>/dev/null
keys Escape
for _ in $(seq 1 50); do find_window '^Quillmar Reports$' "" 1 || break; done
find_window '^Quillmar Reports$' "" 1 && fail "Escape did not close the report window"
find_window '^Error$' "" 5 && fail "a box came while the opener was still running"
: >"$WORK/go"
wait_window '^Error$' ""
xdotool windowfocus --sync "$WID" 2>/dev/null
keys Return
find_window '^Error$' "" 10 && fail "the box stayed after Return"
# An opener that succeeds: no box.
: >"$WORK/succeed"
export_top_node
eventually [ "$(opened_count)" -ge 2 ] || fail "the second F5 handed nothing to the opener"
find_window '^Error$' "" 30 && fail "a box came though the opener succeeded"
end_program no
passed
