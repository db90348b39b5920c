#!/bin/sh
# The view and colour keys in the real program under an X server of its own: opens a copy
# of a saved outline named on the command line, answers the first-run dialog, waits for
# the main window (by its minimum size), presses Ctrl+=, Shift+Ctrl+=, Alt+=, F6, F7,
# Ctrl+F1 to Ctrl+F11 on the selected node (ending on the node's branch in override set 3)
# and F11, saves with Ctrl+S and ends with Alt+F4. The saved outline must then hold the
# override mode and the next colour scheme's name: each key reached its command. Only the
# program started here is ended.
# Usage: view_road_xvfb.sh <program> <outline pair folder>   (run inside xvfb-run -a)
. "$(dirname "$0")/xvfb_program.sh"
DATA="$2"
cp "$DATA/golden.tqOutline" "$DATA/golden.tqOutlineEx" "$WORK/"
chmod u+w "$WORK/golden.tqOutline" "$WORK/golden.tqOutlineEx"
start_fresh "$WORK/golden.tqOutline"
sleep 0.5
for key in ctrl+equal shift+ctrl+equal alt+equal F6 F7 ctrl+F1 ctrl+F2 ctrl+F4 ctrl+F5 ctrl+F6 ctrl+F7 \
           ctrl+F8 ctrl+F9 ctrl+F10 ctrl+F11 ctrl+F3 ctrl+F3 F11; do
    xdotool key --window "$WID" "$key"
    sleep 0.05
done
xdotool key --window "$WID" ctrl+s
sleep 0.5
[ -n "${SHOT:-}" ] && import -window root "$SHOT"
end_program
OUTLINE=$(python3 -c 'import sys,zlib
d=open(sys.argv[1],"rb").read()
print((d if d.startswith(b"<?xml") else zlib.decompress(d)).decode("utf-8"))' "$WORK/golden.tqOutline") ||
    fail "the outline cannot be read"
echo "$OUTLINE" | grep -q 'OM-DE-MainDisplay-="-3"' || fail "no override mode -3 in the saved outline"
echo "$OUTLINE" | grep -q 'ColorSchemeName="100_Black_on_White"' && fail "F11 left the colour scheme"
echo "$OUTLINE" | grep -q 'ColorSchemeName="' || fail "no colour scheme name"
passed
