#!/bin/sh
# The notes of the real program under an X server of its own, edited by keys as a word
# processor is: three lines typed; the first cut with its line end and pasted back, then cut
# again and pasted below the next; "X" typed, undone by Ctrl+Z and redone by Ctrl+Y. After a
# node switch loads the saved note again, two Returns at its end, a selection from the end of
# the first line into the last (empty) paragraph, Return over it and "Z" typed. Each saved
# file must hold the lines as typed. Only the program started here is ended.
# Usage: notes_road_xvfb.sh <program>   (run inside xvfb-run -a)
. "$(dirname "$0")/xvfb_program.sh"
# The saved outline's first node's notes, paragraphs joined by "|".
saved_notes() {
    document_python "$1" <<'PY'
notes = root.find('./KTRoot/Key').get('Notes', '')
body = notes[notes.find('\\uc1') + 4:]
lines = []
for chunk in body.split('\\par\n')[:-1]:
    while True:
        plain = re.sub(r'\{[^{}]*\}', '', chunk)
        if plain == chunk:
            break
        chunk = plain
    lines.append(re.sub(r'\\[a-z]+-?[0-9]* ?', '', chunk))
print('|'.join(lines))
PY
}
start_fresh
splash_gone
keys ctrl+n
sleep 1
keys F2 type:Notes
click 500 390 # the notes
keys type:one Return type:two Return type:three
keys ctrl+Home shift+Down ctrl+x ctrl+v ctrl+Home shift+Down ctrl+x Down ctrl+v
keys ctrl+End type:X ctrl+z ctrl+y
SHAPE=$(saved_outline_shape)
[ "$SHAPE" = "Notes" ] || fail "saved outline: $SHAPE"
FILE=$(find "$WORK" -name Outline1.tqOutline | head -n 1)
NOTES=$(saved_notes "$FILE")
[ "$NOTES" = "two|one|threeX" ] || fail "saved notes after cut, paste and Ctrl+Y: $NOTES"

keys Escape F2 shift+ctrl+Return type:Kid Escape Up
click 500 390
keys ctrl+End Return Return ctrl+Home End shift+ctrl+End Return type:Z ctrl+s
second_save() { NOTES=$(saved_notes "$FILE" 2>/dev/null) && [ "$NOTES" = "two|Z" ]; }
eventually second_save
[ "$NOTES" = "two|Z" ] || fail "saved notes after Return over a selection: $NOTES"
end_program no
passed
