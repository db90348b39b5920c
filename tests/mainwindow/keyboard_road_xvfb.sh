#!/bin/sh
# Everything by keyboard alone in the real program, under an X server of its own at
# 1024x768; no click anywhere:
#   Alt+F, N makes a new outline (the menus open by their letters); the selected node looks
#   one way while the tree has the keys and another while the title has them (F2, Escape);
#   Alt+N, Return goes to the node title, typed; Tab reaches the summary, which takes a tab
#   as a character; Ctrl+Tab goes on to the notes and Shift+Ctrl+Tab back to the summary.
#   Alt+P, Return opens Default Directories with the focus on OK, the default: Return
#   closes it. In Find a Tab stop on "Begin Search" shows on the button.
#   F4 opens the report window: Alt+L, Return opens the first level-set editor and Escape
#   closes it; Ctrl+N makes a report, Tab reaches the "Report Name and Notes" header (its
#   focus shows), Return opens it, Tab goes to the name, typed; Ctrl+S saves the report.
# The saved outline and report must hold what was typed. Only the program started here is
# ended, by its pid.
# Usage: keyboard_road_xvfb.sh <program> <print_document>   (run inside xvfb-run -a)
. "$(dirname "$0")/xvfb_program.sh"
PRINT="$2"
QUILLMAR="$WORK/Documents/Tolvek/Quillmar"
REPORT="$QUILLMAR/Reports/Report1.tqReport"
# A picture of the part $2 (WxH+X+Y) of the window $1, as $WORK/$3.png.
shot() { import -window "$1" -crop "$2" +repage "$WORK/$3.png" 2>/dev/null || fail "no picture of $3"; }
# True when the pictures $1 and $2 differ in any pixel.
differ() { [ "$(compare -metric AE "$WORK/$1.png" "$WORK/$2.png" null: 2>&1)" != "0" ]; }
# Tab until the part $2 of the window $1 looks different (the focus has come there), at
# most $3 times; false when it never did.
tab_until_shown() {
    shot "$1" "$2" before
    for _ in $(seq 1 "$3"); do
        keys Tab
        shot "$1" "$2" after
        differ before after && return 0
    done
    return 1
}
report_saved() { "$PRINT" "$REPORT" 2>/dev/null | grep -q 'QOReportName="Mine"'; }

start_fresh
splash_gone
keys alt+f n
sleep 1
# The new tree has the keys on its top node; then the title, then the tree again.
TOP_ROW="300x12+20+93"
shot "$MAIN" "$TOP_ROW" tree_keys
keys F2
shot "$MAIN" "$TOP_ROW" title_keys
keys Escape
shot "$MAIN" "$TOP_ROW" tree_keys_again
differ tree_keys title_keys || fail "the tree looks the same whether it or the title has the keys"
differ tree_keys tree_keys_again && fail "the tree with the keys looks different after Escape"
keys alt+n Return type:Top Tab Tab Tab Tab type:abc Tab type:def ctrl+Tab type:note \
    shift+ctrl+Tab type:ghi

keys alt+p Return
wait_window '^Default Directories$' ""
sleep 0.5
keys Return
sleep 0.5
find_window '^Default Directories$' "" 10 && fail "Return did not close Default Directories by OK"
xdotool windowfocus --sync "$MAIN" 2>/dev/null

keys ctrl+f
wait_window '^Search \.\.\.$' ""
FIND="$WID"
sleep 0.5
tab_until_shown "$FIND" "116x22+512+10" 30 || fail "no Tab stop showed on \"Begin Search\""
keys Escape
sleep 0.5
xdotool windowfocus --sync "$MAIN" 2>/dev/null

SHAPE=$(saved_outline_shape)
[ "$SHAPE" = "Top" ] || fail "saved outline: $SHAPE"
FILE=$(find "$WORK" -name Outline1.tqOutline | head -n 1)
FIELDS=$(document_python "$FILE" <<'PY'
key = root.find('./KTRoot/Key')
notes = re.sub(r'\\[a-z0-9-]+ ?|[{}]', '', key.get('Notes', ''))
print('Summary=%r|notes=%s' % (key.get('Summary'), ' '.join(notes.split())))
PY
)
case "$FIELDS" in
"Summary='abc\\tdefghi'|notes="*note*) ;;
*) fail "saved fields: $FIELDS" ;;
esac

key F4
wait_window '^Quillmar Reports$' ""
REPORTS="$WID"
sleep 0.5
xdotool windowfocus --sync "$REPORTS" 2>/dev/null
keys alt+l Return
wait_window '^Quillmar Reports:  Edit Bullet and Number Level Set List$' ""
xdotool windowfocus --sync "$WID" 2>/dev/null
keys Escape
sleep 0.5
find_window '^Quillmar Reports:  Edit' "" 10 && fail "Escape did not close the level-set editor"
xdotool windowfocus --sync "$REPORTS" 2>/dev/null
keys ctrl+n
sleep 1
tab_until_shown "$REPORTS" "440x18+10+81" 20 || fail "Tab never showed on the \"Report Name and Notes\" header"
keys Return Tab type:Mine ctrl+s
wait_window '^Save As$' ""
sleep 0.5
xdotool windowfocus --sync "$WID" 2>/dev/null
keys Return # the dialog offers Report1 in the report folder
eventually report_saved || fail "the report's name typed by keyboard was not saved in $REPORT"
xdotool windowfocus --sync "$REPORTS" 2>/dev/null
keys Escape
sleep 0.5
find_window '^Quillmar Reports$' "" 10 && fail "Escape did not close the report window"
end_program no
passed
