#!/bin/sh
# The code manager's keys in the real program under an X server of its own: while locked,
# Shift+F9, Shift+F12, Shift+Ctrl+Alt+F9 on a notes selection and Shift+Ctrl+Alt+F11 with
# text on the clipboard change nothing; after the About box's hidden unlock, Shift+F9 makes
# a child of the selected code with a divider line in its place, Shift+Ctrl+Alt+F11 a child
# of the clipboard's text, Shift+Ctrl+Alt+F9 moves a section's indentation into its
# divider; Ctrl+S, and the saved outline holds the two children and the notes. Only the
# programs started here (the program, xclip) are ended.
# Usage: code_road_xvfb.sh <program>   (run inside xvfb-run -a)
. "$(dirname "$0")/xvfb_program.sh"
start_fresh
splash_gone
keys ctrl+n
sleep 1
NOTES="500 390"
TOP="90 98"
click $TOP
click $NOTES
keys "type:// a comment" Return "type:int a;" Return ctrl+Home shift+ctrl+End
printf 'clip line\nsecond line' | xclip -quiet -selection clipboard >/dev/null 2>&1 &
XCLIP=$!
# Locked: none of the four acts.
keys shift+F9 shift+F12 shift+ctrl+alt+F9
click $TOP
keys shift+ctrl+alt+F11
unlock_developer_mode
click $NOTES
keys ctrl+Home shift+ctrl+End shift+F9
click $TOP
keys shift+ctrl+alt+F11
kill "$XCLIP" 2>/dev/null
click $NOTES
keys ctrl+End "type:===" Return "type:    y" shift+Up shift+Home shift+ctrl+alt+F9
SHAPE=$(saved_outline_shape)
[ "$SHAPE" = "Top Outline Node[int a; clip line]" ] || fail "saved outline: $SHAPE"
FILE=$(find "$WORK" -name Outline1.tqOutline | head -n 1)
NOTES_TEXT=$(document_python "$FILE" <<'PY'
top = root.find('./KTRoot/Key')
child = top.find('./TheList/Key')
def text(value):  # the text of a value, line ends and RTF paragraphs as "/"
    value = value or ''
    if value.startswith('{\\rtf'):
        value = re.sub(r'\\par\b ?', '/', value.replace('\r', '').replace('\n', ''))
        value = re.sub(r'\\[a-z]+-?[0-9]* ?|[{}]', '', value)
    return value.replace('\r\n', '/').replace('\n', '/')
print(text(top.get('Notes')) + '|' + text(child.get('Notes')) + '|' + text(child.get('Summary')))
PY
)
case "$NOTES_TEXT" in
*"[  ] ......................................../    ===/y/"*"|===/int a;/|===/// a comment/") ;;
*) fail "saved notes: $NOTES_TEXT" ;;
esac
end_program no
passed
