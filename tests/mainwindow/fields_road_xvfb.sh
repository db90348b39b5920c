#!/bin/sh
# Typing into the fields of the real program under an X server of its own: Ctrl+N leaves
# the keys in the new tree on its top node, F2 selects the whole title so typing replaces
# it; "abc def" typed into the Summary field after a click; a word typed into the notes,
# selected by keys and made bold by a click on the edit tool bar; a child added, its parent
# made inactive, and a key typed into the child's locked title; Alt+Y, Alt+Q and Alt+K in
# the middle of the title, the summary and the notes type nothing. The saved file must hold
# each of them as typed. Only the program started here is ended.
# Usage: fields_road_xvfb.sh <program>   (run inside xvfb-run -a)
. "$(dirname "$0")/xvfb_program.sh"
start_fresh
splash_gone
keys ctrl+n
sleep 1
keys F2 type:Gar alt+y alt+q alt+k type:den
click 540 250 # the Summary field
keys type:abc alt+y alt+q alt+k "type: def"
click 500 390 # the notes
keys type:one alt+y alt+q alt+k "type: two" shift+ctrl+Left
click 460 86 # Bold, on the edit tool bar above the notes
# The notes keep the keys after the click: "s" goes on in bold; Esc goes back to the tree.
keys End type:s Escape F2 shift+ctrl+Return type:Kid Escape Up F12 Down F2 type:X
SHAPE=$(saved_outline_shape)
[ "$SHAPE" = "Garden(inactive)[Kid]" ] || fail "saved outline: $SHAPE"
FILE=$(find "$WORK" -name Outline1.tqOutline | head -n 1)
FIELDS=$(document_python "$FILE" <<'PY'
key = root.find('./KTRoot/Key')
# The text of the notes between a bold switch and its end.
bold = ''.join(re.findall(r'\\b(?![a-z0-9])\s?([^\\{}]*)', key.get('Notes', '')))
print('Summary=%s|bold=%s' % (key.get('Summary'), bold.strip()))
PY
)
[ "$FIELDS" = "Summary=abc def|bold=twos" ] || fail "saved fields: $FIELDS"
end_program no
passed
