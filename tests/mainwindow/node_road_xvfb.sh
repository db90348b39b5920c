#!/bin/sh
# Node editing by keyboard in the real program under an X server of its own: a new
# outline, children and siblings added and titled from the keyboard, moves by Ctrl+arrows
# from the title field and from the tree, Tab (its option on by default), F12, then Ctrl+S into
# the offered file; the saved file must hold the moved structure and the inactive flag.
# Only the program started here is ended.
# Usage: node_road_xvfb.sh <program>   (run inside xvfb-run -a)
. "$(dirname "$0")/xvfb_program.sh"
start_fresh
keys() {
    for k in "$@"; do
        case "$k" in
        type:*) xdotool type --delay 20 "${k#type:}" ;;
        *) xdotool key "$k" ;;
        esac
        sleep 0.25
    done
}
# A click on the window, the pointer then taken off it (a node hint would take the keys).
click() {
    xdotool mousemove --window "$WID" "$1" "$2"
    sleep 0.3
    xdotool click 1
    sleep 0.3
    xdotool mousemove 1000 800
    sleep 0.3
    xdotool windowfocus --sync "$WID" 2>/dev/null
}
sleep 0.3
# The splash goes first (its closing would take the keyboard focus with it).
for _ in $(seq 1 100); do
    [ "$(xdotool search --onlyvisible --pid "$PID" '' 2>/dev/null | wc -l)" -le 1 ] && break
    sleep 0.1
done
xdotool windowfocus --sync "$WID" 2>/dev/null
keys ctrl+n
sleep 1
click 90 98 # the outline's top node, the second row of the tree
# Three children from the keyboard: F2 goes to the title field, where Shift+Ctrl+Enter adds
# Alpha and Ctrl+Enter Beta and Gamma; Gamma goes under Beta from its title field, then
# Beta above Alpha from Beta's title field (Up selects Beta).
keys F2 shift+ctrl+Return type:Alpha ctrl+Return type:Beta ctrl+Return type:Gamma ctrl+Right Up ctrl+Up
# Into the tree, down to Alpha; Tab (its option is on in fresh settings) makes Alpha
# Beta's last child; F12 makes it inactive; Ctrl+Up from the tree puts it above Gamma.
keys Escape Down Down Tab F12 ctrl+Up
keys ctrl+s
sleep 1
keys Return # the Save As dialog offers Outline1 in the outline folder
for _ in $(seq 1 50); do
    FILE=$(find "$WORK" -name Outline1.tqOutline -size +0 2>/dev/null | head -n 1)
    [ -n "$FILE" ] && break
    sleep 0.1
done
[ -n "$FILE" ] || fail "the outline was not saved"
SHAPE=$(python3 - "$FILE" <<'PY'
import sys, zlib, xml.etree.ElementTree as ET
data = open(sys.argv[1], 'rb').read()
if not data.lstrip().startswith(b'<?xml'):
    data = zlib.decompress(data)
def shape(key):
    text = key.get('Title') + ('' if key.get('NodeIsActive') == 'true' else '(inactive)')
    children = [shape(k) for k in key.findall('./TheList/Key')]
    return text + ('[' + ' '.join(children) + ']' if children else '')
print(shape(ET.fromstring(data).find('./KTRoot/Key')))
PY
)
[ "$SHAPE" = "Top Outline Node[Beta[Alpha(inactive) Gamma]]" ] || fail "saved outline: $SHAPE"
# The help outline opened at the first start may ask to be saved.
end_program no
passed
