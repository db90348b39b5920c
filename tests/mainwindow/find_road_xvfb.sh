#!/bin/sh
# The find commands in the real program under an X server of its own: a new outline with
# five titles typed; Ctrl+F finds "apple" (the hit selected in its title field, so typing
# replaces it) and F3 the next one; in the text box "ap" completes to "apple" from the
# history and the first Enter searches; "Save Search As ..." names a search for "kiwi",
# Shift+Ctrl+1 in the dialog marks it quick search 1, Esc keeps it; Shift+Ctrl+1 in the main
# window runs it and, pressed again, goes on; Ctrl+F from inside a title starts at its cursor. The saved outline must hold every replaced
# word, the saved searches the marked search, and Alt+F4 must end the program without a
# save question. Only the program started here is ended.
# Usage: find_road_xvfb.sh <program>   (run inside xvfb-run -a)
. "$(dirname "$0")/xvfb_program.sh"
start_fresh
splash_gone
# A dialog of the find commands, focused; back in the main window after it closes.
dialog() { focus_window "$1"; }
main() { sleep 0.3; xdotool windowfocus --sync "$MAIN" 2>/dev/null; }
keys ctrl+n
sleep 1
click 90 98 # the outline's top node, the second row of the tree
keys F2 shift+ctrl+Return "type:Alpha apple" ctrl+Return "type:Beta apple" ctrl+Return "type:Gamma apple" \
     ctrl+Return "type:Delta kiwi" ctrl+Return "type:Epsilon kiwi" ctrl+Return "type:dog dog dog"
# Back to the top node in the tree: the searches start there.
keys Escape Up Up Up Up Up
keys ctrl+f && dialog "Search ..." && keys type:apple Return && main && keys type:plum
keys F3 && main && keys type:pear
# The word at the cursor ("pear") comes first and selected; typing replaces it.
keys ctrl+f && dialog "Search ..." && keys type:ap Return && main && keys type:fig
keys ctrl+f && dialog "Search ..." && keys type:kiwi
xdotool mousemove --window "$WID" 80 368 click 1 # "Save Search As ..."
dialog "Save Search as ..." && keys type:fruit Return
dialog "Search ..." && keys shift+ctrl+1 Escape && main
keys shift+ctrl+1 && main && keys type:lime
keys shift+ctrl+1 && main && keys type:lemon
# Ctrl+F from inside a field starts at its cursor: from "dog d|og dog" the hit is the last "dog".
keys Escape Down F2 Home Right Right Right Right Right
keys ctrl+f && dialog "Search ..." && keys type:dog Return && main && keys type:cat
SHAPE=$(saved_outline_shape)
[ "$SHAPE" = "Top Outline Node[Alpha plum Beta pear Gamma fig Delta lime Epsilon lemon dog dog cat]" ] ||
    fail "saved outline: $SHAPE"
SEARCHES=$(find "$WORK" -name '*.tqSearch' | head -n 1)
[ -n "$SEARCHES" ] || fail "no saved-search file"
document_python "$SEARCHES" <<'PY' || fail "the saved searches lack quick search 1 named fruit for kiwi"
found = [s for s in root.iter('OneSearch')
         if s.get('Name') == 'fruit' and s.get('ShortcutCode') == '1'
         and s.find('./SearchHistory/TheList/TextOfTheSearch').get('SearchText') == 'kiwi']
sys.exit(0 if found else 1)
PY
# Nothing else is left to save: the help outline opened at the first start was only shown.
end_program
passed
