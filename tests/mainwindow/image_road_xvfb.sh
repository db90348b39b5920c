#!/bin/sh
# The image window in the real program, under a window manager (openbox, when installed):
# the top node names the picture folder, "Tree" below it names "<a>/tree.png" and "Leaf"
# below "Tree" names nothing: selecting Leaf shows the picture window captioned "Tree".
# Alt+I moves the focus to the image window and back; Down in the image window steps the
# tree to "Bush", whose picture the window then shows; the popup's "Save Window Dimensions
# as MAXIMUM size limit" puts the window's size into Bush's Reference, which the saved file
# holds. The program ends with Alt+F4 while the picture shows. Only programs started here
# are ended, by their pid.
# Usage: image_road_xvfb.sh <program>   (run inside xvfb-run -a)
. "$(dirname "$0")/xvfb_program.sh"
start_window_manager
REFERENCE="553 173"
mkdir -p "$WORK/pics"
convert -size 300x200 xc:green "$WORK/pics/tree.png" || fail "no picture made"
convert -size 240x160 xc:orange "$WORK/pics/bush.png" || fail "no picture made"
# The id of the program's visible window titled $1, within ten seconds; empty for none.
titled() {
    for _ in $(seq 1 100); do
        for w in $(xdotool search --onlyvisible --pid "$PID" '' 2>/dev/null); do
            [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && echo "$w" && return 0
        done
        sleep 0.1
    done
}
# True once window $1 is the active one, within five seconds.
active_is() {
    for _ in $(seq 1 50); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}
start_fresh
splash_gone
keys ctrl+n
sleep 1
click $REFERENCE
keys "type:$WORK/pics" Escape F2 shift+ctrl+Return type:Tree Escape
click $REFERENCE
keys "type:<a>/tree.png" Escape F2 ctrl+Return type:Bush Escape
click $REFERENCE
keys "type:<a>/bush.png" Escape Up F2 shift+ctrl+Return type:Leaf Escape
IMAGE=$(titled Tree)
[ -n "$IMAGE" ] || fail "no image window captioned Tree for Leaf"
active_is "$MAIN" || fail "the main window did not keep the focus"
keys alt+i
active_is "$IMAGE" || fail "Alt+I did not move the focus to the image window"
keys alt+i
active_is "$MAIN" || fail "Alt+I in the image window did not give the focus back"
keys alt+i
active_is "$IMAGE" || fail "Alt+I did not move the focus to the image window again"
keys Down
BUSH=$(titled Bush)
[ -n "$BUSH" ] || fail "Down in the image window did not show Bush's picture"
keys alt+i
active_is "$BUSH" || fail "no focus in the image window on Bush"
xdotool mousemove --window "$BUSH" 100 60 click 3
sleep 0.5
xdotool mousemove 1200 850 # off the menu: no item under the pointer
sleep 0.3
keys Down Down Down Down Down Down Return
sleep 0.5
xdotool windowfocus --sync "$MAIN" 2>/dev/null
SHAPE=$(saved_outline_shape)
[ "$SHAPE" = "Top Outline Node[Tree[Leaf] Bush]" ] || fail "saved outline: $SHAPE"
FILE=$(find "$WORK" -name Outline1.tqOutline | head -n 1)
BUSH_REFERENCE=$(document_python "$FILE" <<'PY'
for key in root.iter('Key'):
    if key.get('Title') == 'Bush':
        print(key.get('ExternalReference'))
PY
)
[ "$BUSH_REFERENCE" = "<a>/bush.png | [ImageSizeLimits:W=240;H=160]" ] || fail "Bush's reference: $BUSH_REFERENCE"
[ -n "$(titled Bush)" ] || fail "the image window went before the end"
end_program no
passed
