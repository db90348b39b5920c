#!/bin/sh
# The windows' places under a window manager (openbox, when installed), over three starts:
#   first start: the first-run dialog and then the main window are centred on the screen,
#     their title bars on it; Alt+F4 stores the main window's place, which is its frame's.
#   second start: the main window's frame comes back where it was; then a place stored
#     partly below the screen is brought inside it, title bar and all.
#   a start with a file that is no outline: the error box about it stands above the
#     splash.
# Only programs started here are ended, by their pid.
# Usage: windows_xvfb.sh <program> <print_document>   (run inside xvfb-run -a)
. "$(dirname "$0")/xvfb_program.sh"
PRINT="$2"
start_window_manager
SCREEN=$(xdpyinfo | sed -n 's/ *dimensions: *\([0-9]*x[0-9]*\).*/\1/p')
SW=${SCREEN%x*}
SH=${SCREEN#*x}
# The frame of window $1 (the window manager's parent, or the window itself): "x y w h".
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
# The frame's window id, as it stands among the root's children.
frame_id() {
    w=$1
    while :; do
        p=$(xwininfo -id "$w" -tree 2>/dev/null | sed -n 's/ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
        xwininfo -id "$p" 2>/dev/null | grep -q "(the root window)" && break
        w=$p
    done
    printf '0x%x\n' "$w"
}
# The frame $1 lies on the screen and is centred on it within 30 pixels.
on_screen() {
    set -- $1
    [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le "$SW" ] && [ $(($2 + $4)) -le "$SH" ]
}
centred() {
    set -- $1
    dx=$(($1 + $3 / 2 - SW / 2)); dy=$(($2 + $4 / 2 - SH / 2))
    [ "${dx#-}" -le 30 ] && [ "${dy#-}" -le 30 ]
}
settings_file() { find "$WORK" -name '*.tqInit' | head -1; }

# ---- first start
start_program
wait_window '^Select Location of the User Files$' "760 by 420"
sleep 0.5
F=$(frame "$WID")
on_screen "$F" && centred "$F" || fail "the first-run dialog is at $F on a $SCREEN screen"
xdotool windowfocus --sync "$WID" 2>/dev/null
xdotool key Return
main_window
splash_gone
sleep 0.5
FIRST=$(frame "$MAIN")
on_screen "$FIRST" && centred "$FIRST" || fail "the main window is at $FIRST on a $SCREEN screen"
end_program no
set -- $FIRST
"$PRINT" "$(settings_file)" | grep -q "<Location [^>]*Left=\"$1\" Top=\"$2\" Width=\"$3\" Height=\"$4\"" ||
    fail "the stored place is not the frame $FIRST: $("$PRINT" "$(settings_file)" | grep -o '<Location [^>]*>')"

# ---- second start: the same place; then a place partly below the screen
start_program
main_window
splash_gone
sleep 0.5
# The window manager may frame the window a moment after it is shown.
same_place() { [ "$(frame "$MAIN")" = "$FIRST" ]; }
eventually same_place || fail "the main window came back at $(frame "$MAIN"), not $FIRST"
end_program no
python3 - "$(settings_file)" "$((SH - 200))" <<'PY' || fail "the settings file could not be changed"
import re, sys, zlib
path, top = sys.argv[1], sys.argv[2]
data = open(path, 'rb').read()
plain = not data.lstrip().startswith(b'<?xml')
text = (zlib.decompress(data) if plain else data).decode('utf-8')
text = re.sub(r'(<Location [^>]*Top=")[^"]*"', r'\g<1>' + top + '"', text, count=1)
out = text.encode('utf-8')
open(path, 'wb').write(zlib.compress(out, 9) if plain else out)
PY
start_program
main_window
splash_gone
sleep 0.5
F=$(frame "$MAIN")
on_screen "$F" || fail "a place below the screen came back at $F on a $SCREEN screen"
end_program no

# ---- a file that is no outline: its error box stands above the splash
echo "no outline" >"$WORK/notes.txt"
start_program "$WORK/notes.txt"
for _ in $(seq 1 600); do
    BOX=$(xdotool search --all --onlyvisible --pid "$PID" --name '^Error$' 2>/dev/null | head -1)
    [ -n "$BOX" ] && break
    sleep 0.1
done
[ -n "$BOX" ] || fail "no error box about the file"
SPLASH=$(xdotool search --all --onlyvisible --pid "$PID" '' 2>/dev/null |
         while read -r w; do xprop -id "$w" _NET_WM_WINDOW_TYPE | grep -q SPLASH && echo "$w"; done | head -1)
[ -n "$SPLASH" ] || fail "no splash beside the error box"
# The root's children, the topmost first.
ORDER=$(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p')
B=$(frame_id "$BOX")
S=$(frame_id "$SPLASH")
[ "$B" != "$S" ] || fail "the error box and the splash share a frame"
above=$(echo "$ORDER" | grep -x -e "$B" -e "$S" | head -1)
[ "$above" = "$B" ] || fail "the error box lies under the splash"

xdotool windowfocus --sync "$BOX" 2>/dev/null
xdotool key Return
main_window
end_program no
passed
