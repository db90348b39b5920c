#!/bin/sh
# Clipboard picture capture in the real program under an X server of its own: the top node's
# Reference names a folder; while locked, Shift+Ctrl+Alt+F5 arms nothing and a picture copied
# by another X client (xclip) saves nothing; after the About box's hidden unlock the same key
# arms the node, and the next picture copied by xclip becomes a JPEG file in the folder and a
# child node. Ctrl+S, and the saved outline holds the child with its Reference "<~>/<file>".
# Only the programs started here (the program, xclip) are ended.
# Usage: capture_road_xvfb.sh <program>   (run inside xvfb-run -a)
. "$(dirname "$0")/xvfb_program.sh"
REFERENCE="553 173"
TOP="90 98"
SHOTS="$WORK/shots"
mkdir -p "$SHOTS"
convert -size 64x48 xc:red -fill blue -draw "rectangle 0,0 31,47" "$WORK/red.png" ||
    fail "no picture made"
convert -size 40x30 xc:green "$WORK/green.png" || fail "no picture made"
XCLIP=""
# Another X client owns the clipboard with the picture $1 until the next copy.
copy_picture() {
    [ -n "$XCLIP" ] && kill "$XCLIP" 2>/dev/null
    xclip -quiet -selection clipboard -t image/png -i "$1" >/dev/null 2>&1 &
    XCLIP=$!
}
shots() { find "$SHOTS" -name '*.jpg' | wc -l; }
# Polled: the count is taken at every try, not once before the first.
one_shot() { test "$(shots)" -eq 1; }
start_fresh
splash_gone
keys ctrl+n
sleep 1
click $REFERENCE
keys "type:$SHOTS | a parameter" Escape
# Locked: the key arms nothing.
click $TOP
keys shift+ctrl+alt+F5
copy_picture "$WORK/red.png"
sleep 2
[ "$(shots)" -eq 0 ] || fail "a picture was saved while locked"
unlock_developer_mode
click $TOP
keys shift+ctrl+alt+F5
# Armed: the next picture another client copies is captured.
copy_picture "$WORK/green.png"
eventually one_shot || fail "no picture was captured"
NAME=$(basename "$(find "$SHOTS" -name '*.jpg')")
case "$NAME" in
[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9].jpg) ;;
*) fail "captured file: $NAME" ;;
esac
python3 - "$SHOTS/$NAME" <<'PY' || fail "the captured file is no 40x30 JPEG"
import struct, sys
data = open(sys.argv[1], 'rb').read()
assert data[:2] == b'\xff\xd8', 'no JPEG'
i = 2
while True:
    marker, length = data[i + 1], struct.unpack('>H', data[i + 2:i + 4])[0]
    if marker == 0xC0:
        height, width = struct.unpack('>HH', data[i + 5:i + 9])
        assert (width, height) == (40, 30), (width, height)
        break
    i += 2 + length
PY
kill "$XCLIP" 2>/dev/null
XCLIP=""
click $TOP
SHAPE=$(saved_outline_shape)
[ "$SHAPE" = "Top Outline Node[$NAME]" ] || fail "saved outline: $SHAPE"
FILE=$(find "$WORK" -name Outline1.tqOutline | head -n 1)
CHILD=$(document_python "$FILE" <<'PY'
child = root.find('./KTRoot/Key/TheList/Key')
print('%s|%s' % (child.get('Title'), child.get('ExternalReference')))
PY
)
[ "$CHILD" = "$NAME|<~>/$NAME" ] || fail "saved child: $CHILD"
end_program no
passed
