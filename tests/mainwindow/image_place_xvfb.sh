#!/bin/sh
# The image window's place in the real program, under openbox (when installed), at the screen
# size xvfb-run gives. A fresh start, a photo in the top node's Reference and Ctrl+Space: its
# window lies clear of the main window where the screen leaves room for it at half its size,
# and always clear of the main window's bars, its tree and the focused Reference field. Keep
# Image Window on Top toggled three times from the picture's popup menu leaves the frame where
# it was (and the window owned by the main window exactly while it is ticked). Dragged by its
# title bar to the top left, the window keeps that place for the next picture, a small one,
# and for a large one, which shrinks to the room from there. With SHOTS naming a folder, the
# screen is saved there at each step. Only programs started here are ended, by their pid.
# Usage: image_place_xvfb.sh <program>   (run inside xvfb-run -a)
. "$(dirname "$0")/xvfb_program.sh"
start_window_manager
REFERENCE="553 173"
mkdir -p "$WORK/pics"
convert -size 800x600 xc:orange "$WORK/pics/photo.png" || fail "no picture made"
convert -size 400x300 xc:lime "$WORK/pics/small.png" || fail "no picture made"
convert -size 3000x2000 xc:blue "$WORK/pics/large.png" || fail "no picture made"
shot() { [ -n "${SHOTS:-}" ] && import -window root "$SHOTS/$1.png"; return 0; }
# The id of the program's visible window titled $1, within ten seconds; empty for none.
titled() {
    for _ in $(seq 1 100); do
        for w in $(xdotool search --onlyvisible --pid "$PID" '' 2>/dev/null); do
            [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && echo "$w" && return 0
        done
        sleep 0.1
    done
}
# "x y w h" of window $1 as xwininfo gives it.
geometry() {
    xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}
# The frame of window $1 (its window manager's parent): "x y w h".
frame() {
    w=$1
    while :; do
        p=$(xwininfo -id "$w" -tree 2>/dev/null | sed -n 's/ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
        [ -z "$p" ] && break
        xwininfo -id "$p" 2>/dev/null | grep -q "(the root window)" && break
        w=$p
    done
    geometry "$w"
}
# The frame of window $1 once it has stood still for half a second (ten seconds at most).
still_frame() {
    last=""
    for _ in $(seq 1 20); do
        now=$(frame "$1")
        [ "$now" = "$last" ] && echo "$now" && return 0
        last=$now
        sleep 0.5
    done
    echo "$last"
}
# True when the rectangles "x y w h" $1 and $2 meet.
meet() {
    set -- $1 $2
    [ "$1" -lt $(($5 + $7)) ] && [ "$5" -lt $(($1 + $3)) ] && [ "$2" -lt $(($6 + $8)) ] && [ "$6" -lt $(($2 + $4)) ]
}
# True when the rectangle $1 lies inside $2.
inside() {
    set -- $1 $2
    [ "$1" -ge "$5" ] && [ "$2" -ge "$6" ] && [ $(($1 + $3)) -le $(($5 + $7)) ] && [ $(($2 + $4)) -le $(($6 + $8)) ]
}
# True while window $1 is owned by the main window (kept above it).
owned() { xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | grep -q "window id"; }
SCREEN=$(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print 0, 0, d[1], d[2]}')
start_fresh
splash_gone
keys ctrl+n
sleep 1
click $REFERENCE
keys "type:$WORK/pics/photo.png" ctrl+space
PHOTO=$(titled "Top Outline Node")
[ -n "$PHOTO" ] || fail "the Reference button showed no picture"
PLACED=$(still_frame "$PHOTO")
shot 1-photo
MAIN_FRAME=$(frame "$MAIN")
set -- $(geometry "$MAIN")
BARS="$(echo "$MAIN_FRAME" | cut -d' ' -f1,2,3) $(($2 + 25 - $(echo "$MAIN_FRAME" | cut -d' ' -f2)))"
TREE="$(($1 + 5)) $(($2 + 80)) 330 300"
FIELD="$(($1 + 445)) $(($2 + 163)) 218 20"
for part in "$BARS:the bars" "$TREE:the tree" "$FIELD:the focused Reference field"; do
    meet "$PLACED" "${part%%:*}" && fail "the photo ($PLACED) covers ${part#*:} (${part%%:*})"
done
inside "$PLACED" "$SCREEN" || fail "the photo ($PLACED) is not inside the screen ($SCREEN)"
# Room beside the main window for the photo at half its size (400x300 and a frame)?
set -- $MAIN_FRAME $SCREEN
if [ $(($7 - $1 - $3)) -ge 410 ] || [ "$1" -ge 410 ] || [ $(($8 - $2 - $4)) -ge 330 ] || [ "$2" -ge 330 ]; then
    meet "$PLACED" "$MAIN_FRAME" && fail "the photo ($PLACED) covers the main window ($MAIN_FRAME), which leaves room"
fi
# Keep on Top from the popup menu, three times: the frame stays where it is.
owned "$PHOTO" || fail "the photo's window is not kept above the main window at first"
for turn in 1 2 3; do
    set -- $PLACED
    xdotool mousemove $(($1 + $3 / 2)) $(($2 + $4 / 2)) click 3
    sleep 0.5
    keys Down Down Down Return
    PHOTO=$(titled "Top Outline Node")
    [ -n "$PHOTO" ] || fail "Keep on Top hid the picture (turn $turn)"
    NOW=$(still_frame "$PHOTO")
    shot "2-on-top-toggled-$turn"
    [ "$NOW" = "$PLACED" ] || fail "Keep on Top moved the frame from $PLACED to $NOW (turn $turn)"
    if [ $((turn % 2)) -eq 1 ]; then
        owned "$PHOTO" && fail "unticked, the window is still kept above the main window (turn $turn)"
    else
        owned "$PHOTO" || fail "ticked, the window is not kept above the main window (turn $turn)"
    fi
done
# Dragged by its title bar to the top left corner, as a user drags it.
set -- $PLACED
xdotool mousemove $(($1 + $3 / 2)) $(($2 + 8)) mousedown 1
for step in 1 2 3 4 5; do
    xdotool mousemove $(($1 + $3 / 2 - $1 * step / 5)) $(($2 + 8 - $2 * step / 5))
    sleep 0.1
done
xdotool mouseup 1
MOVED=$(still_frame "$PHOTO")
shot 3-dragged
[ "$MOVED" != "$PLACED" ] || fail "the drag did not move the window"
USERS="$(echo "$MOVED" | cut -d' ' -f1,2)"
# The next pictures, on a child node and its own child: a small one, then a large one.
xdotool windowfocus --sync "$MAIN" 2>/dev/null
keys F2 shift+ctrl+Return type:Small Escape
click $REFERENCE
keys "type:$WORK/pics/small.png" ctrl+space
SMALL=$(titled "Small")
[ -n "$SMALL" ] || fail "no window for the small picture"
AT=$(still_frame "$SMALL")
shot 4-small-at-the-users-place
[ "$(echo "$AT" | cut -d' ' -f1,2)" = "$USERS" ] || fail "the small picture ($AT) left the user's place ($USERS)"
xdotool windowfocus --sync "$MAIN" 2>/dev/null
keys F2 shift+ctrl+Return type:Large Escape
click $REFERENCE
keys "type:$WORK/pics/large.png" ctrl+space
LARGE=$(titled "Large")
[ -n "$LARGE" ] || fail "no window for the large picture"
AT=$(still_frame "$LARGE")
shot 5-large-at-the-users-place
inside "$AT" "$SCREEN" || fail "the large picture ($AT) is not inside the screen ($SCREEN)"
[ "$(echo "$AT" | cut -d' ' -f1,2)" = "$USERS" ] || fail "the large picture ($AT) left the user's place ($USERS)"
end_program no
passed
