#!/bin/sh
# The image window kept on top in the real program, under a window manager (openbox, when
# installed), at the screen size xvfb-run gives: the top node names a small picture and
# Ctrl+Space (the Reference button) shows it; Ctrl+F opens the find dialog above it (later in
# the stacking order, and where the two meet the screen shows the dialog, not the picture).
# A child names a picture larger than the screen: its window keeps clear of the main
# window's title and menu bars and of the tree, and a click on the tree selects the top
# node there, whose small picture shows at its own place, not at the large one's, and so
# again after Down and Up. Alt+I and Escape close the window. With SHOTS naming a folder, the screen is saved there at each
# step. Only programs started here are ended, by their pid.
# Usage: image_window_xvfb.sh <program>   (run inside xvfb-run -a)
. "$(dirname "$0")/xvfb_program.sh"
start_window_manager
REFERENCE="553 173"
mkdir -p "$WORK/pics"
convert -size 240x160 xc:lime "$WORK/pics/small.png" || fail "no picture made"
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
# The frame of window $1 (its window manager's parent): "x y w h".
frame() {
    w=$1
    while :; do
        p=$(xwininfo -id "$w" -tree 2>/dev/null | sed -n 's/ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
        [ -z "$p" ] && break
        xwininfo -id "$p" 2>/dev/null | grep -q "(the root window)" && break
        w=$p
    done
    xwininfo -id "$w" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}
# The client area of window $1: "x y w h".
client() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}
# True when the rectangles "x y w h" $1 and $2 meet.
meet() {
    set -- $1 $2
    [ "$1" -lt $(($5 + $7)) ] && [ "$5" -lt $(($1 + $3)) ] && [ "$2" -lt $(($6 + $8)) ] && [ "$6" -lt $(($2 + $4)) ]
}
# The position of window $1 in the window manager's stacking order, bottom first.
stacked_at() {
    xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, /\n/g' | awk -v id="$(printf '0x%x' "$1")" '$1 == id {print NR}'
}
start_fresh
splash_gone
keys ctrl+n
sleep 1
click $REFERENCE
keys "type:$WORK/pics/small.png" Escape ctrl+space
SMALL=$(titled "Top Outline Node")
[ -n "$SMALL" ] || fail "the Reference button showed no picture"
sleep 0.5
shot 1-small
MAIN_FRAME=$(frame "$MAIN")
set -- $(client "$MAIN")
# The main window's title bar and menu bar: from its frame's top down to the tool bar.
BARS="$(echo "$MAIN_FRAME" | cut -d' ' -f1,2,3) $(($2 + 25 - $(echo "$MAIN_FRAME" | cut -d' ' -f2)))"
TREE="$(($1 + 5)) $(($2 + 80)) 330 300"
SMALL_FRAME=$(frame "$SMALL")
meet "$SMALL_FRAME" "$BARS" && fail "the small picture ($SMALL_FRAME) covers the menu bar ($BARS)"
keys ctrl+f
FIND=$(titled "Search ...")
[ -n "$FIND" ] || fail "no find dialog"
sleep 0.5
shot 2-find-above-the-picture
[ "$(stacked_at "$FIND")" -gt "$(stacked_at "$SMALL")" ] || fail "the find dialog lies under the picture"
# A click on the picture, as a user makes it, does not bring it above the dialog.
set -- $SMALL_FRAME
xdotool mousemove $(($1 + $3 / 2)) $(($2 + $4 - 10)) click 1
sleep 0.5
[ "$(stacked_at "$FIND")" -gt "$(stacked_at "$SMALL")" ] || fail "a click brought the picture above the dialog"
shot 3-find-after-a-click-on-the-picture
xdotool windowfocus --sync "$FIND" 2>/dev/null
keys Escape
sleep 0.5
xdotool windowfocus --sync "$MAIN" 2>/dev/null
keys F2 shift+ctrl+Return type:Large Escape
click $REFERENCE
keys "type:$WORK/pics/large.png" Escape ctrl+space
LARGE=$(titled "Large")
[ -n "$LARGE" ] || fail "no window for the large picture"
sleep 1
shot 4-large
LARGE_FRAME=$(frame "$LARGE")
meet "$LARGE_FRAME" "$BARS" && fail "the large picture ($LARGE_FRAME) covers the menu bar ($BARS)"
meet "$LARGE_FRAME" "$TREE" && fail "the large picture ($LARGE_FRAME) covers the tree ($TREE)"
# A click on the tree's second line (the top node) reaches the tree: its picture shows.
set -- $(client "$MAIN")
xdotool mousemove $(($1 + 80)) $(($2 + 98)) click 1
sleep 1
xdotool mousemove 5 5
SMALL=$(titled "Top Outline Node")
[ -n "$SMALL" ] || fail "the click on the tree did not reach it"
shot 5-tree-clicked
sleep 0.5
AGAIN=$(frame "$SMALL")
[ "$(echo "$AGAIN" | cut -d' ' -f1,2)" != "$(echo "$LARGE_FRAME" | cut -d' ' -f1,2)" ] ||
    fail "the small picture opened at the large one's place ($AGAIN)"
[ "$AGAIN" = "$SMALL_FRAME" ] || fail "the small picture moved from $SMALL_FRAME to $AGAIN"
xdotool windowfocus --sync "$MAIN" 2>/dev/null
keys Down
LARGE=$(titled "Large")
[ -n "$LARGE" ] || fail "Down did not show the large picture again"
keys Up
SMALL=$(titled "Top Outline Node")
[ -n "$SMALL" ] || fail "Up did not show the small picture"
sleep 1
shot 6-small-after-large
AGAIN=$(frame "$SMALL")
[ "$(echo "$AGAIN" | cut -d' ' -f1,2)" != "$(echo "$LARGE_FRAME" | cut -d' ' -f1,2)" ] ||
    fail "the small picture opened at the large one's place ($AGAIN)"
[ "$AGAIN" = "$SMALL_FRAME" ] || fail "the small picture moved from $SMALL_FRAME to $AGAIN"
keys alt+i
sleep 0.5
keys Escape
gone() {
    for w in $(xdotool search --onlyvisible --pid "$PID" '' 2>/dev/null); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Top Outline Node" ] && return 1
    done
    return 0
}
eventually gone || fail "Escape did not close the image window"
shot 7-escape
end_program no
passed
