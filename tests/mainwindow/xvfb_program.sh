# Sourced by the real-window checks (run inside xvfb-run -a) with the program as $1: a fresh
# home in $WORK, the programs' output in $LOG, and the steps the checks share. start_fresh
# [arguments] starts the program, answers the first-run dialog and waits for the main
# window ($MAIN, also $WID); end_program ends it by Alt+F4 and checks its exit code; passed
# removes $WORK. Below them, the keys, clicks and windows of the roads through the program. Only programs started here are ever ended, by their pid.
set -u
PROGRAM="$1"
WORK="$(mktemp -d)"
export HOME="$WORK" XDG_CONFIG_HOME="$WORK/.config" XDG_DATA_HOME="$WORK/.local/share"
export XDG_RUNTIME_DIR="$WORK/run" QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
LOG="$WORK/program.log"
PID=""
WID=""
MAIN=""
# With SHOT set, a failure leaves a picture of the screen there.
fail() {
    echo "FAIL: $*"
    [ -n "${SHOT:-}" ] && import -window root "$SHOT" 2>/dev/null
    cat "$LOG"
    if [ -n "$PID" ]; then
        if kill -0 "$PID" 2>/dev/null; then
            kill "$PID" 2>/dev/null
        else
            wait "$PID"
            echo "the program had ended with exit code $?"
        fi
    fi
    exit 1
}
# A window manager (openbox, when installed) for the checks that need frames and stacking;
# ended when the check ends.
WM=""
start_window_manager() {
    command -v openbox >/dev/null 2>&1 || return 0
    openbox >/dev/null 2>&1 &
    WM=$!
    trap '[ -n "$WM" ] && kill "$WM" 2>/dev/null' EXIT
    sleep 1
}
# Starts the program in the background with the arguments given; its pid in PID.
start_program() {
    "$PROGRAM" "$@" >>"$LOG" 2>&1 &
    PID=$!
}
# A visible window of the program named $1 whose size hints match $2 (any when empty; the
# splash shares the main window's title); its id in WID, or nothing when none came within
# $3 tenths of a second or the program ended.
find_window() {
    for _ in $(seq 1 "$3"); do
        for WID in $(xdotool search --all --onlyvisible --pid "$PID" --name "$1" 2>/dev/null); do
            [ -z "$2" ] && return 0
            xprop -id "$WID" WM_NORMAL_HINTS 2>/dev/null | grep -q "minimum size: $2" && return 0
        done
        kill -0 "$PID" 2>/dev/null || break
        sleep 0.1
    done
    WID=""
    return 1
}
# The same within a minute (a loaded machine starts slowly), or the check fails.
wait_window() {
    find_window "$1" "$2" 600 && return 0
    kill -0 "$PID" 2>/dev/null || fail "the program ended before its window \"$1\" ($2) showed"
    fail "no window \"$1\" ($2)"
}
# A fresh home: the first-run dialog comes first; OK takes the preselected place.
answer_first_run() {
    wait_window '^Select Location of the User Files$' "760 by 420"
    xdotool windowfocus --sync "$WID" 2>/dev/null
    xdotool key Return # through the keyboard: a key sent to the closing dialog would stay down
}
# The main window, focused; its id in MAIN and WID.
main_window() {
    wait_window '^Quillmar Outline$' "300 by 4[0-9][0-9]"
    MAIN="$WID"
    xdotool windowfocus --sync "$MAIN" 2>/dev/null
}
start_fresh() {
    start_program "$@"
    answer_first_run
    main_window
}
# Answers a save question with No when one shows within $1 tenths of a second.
answer_no() {
    find_window '^Confirm -abc$' "" "$1" || return 0
    xdotool windowfocus --sync "$WID" 2>/dev/null
    xdotool key alt+n
    sleep 0.3
}
# Alt+F4 on the main window; with "no" as $1, every save question at closing is answered
# No. The program must end with exit code 0.
end_program() {
    # Through the keyboard of the focused main window: a key event sent to a window that
    # has not the focus can reach the program as F4 alone, which opens the report window.
    # Shift and Ctrl go down and up first: keys sent to a window (xdotool key --window) leave
    # the program's idea of the held modifiers behind, and Alt+F4 would pass unseen.
    xdotool windowfocus --sync "$MAIN" 2>/dev/null
    xdotool key shift ctrl alt+F4
    # A loaded machine can take a while to write the settings and end.
    for i in $(seq 1 300); do
        kill -0 "$PID" 2>/dev/null || break
        [ "${1:-}" = no ] && [ $((i % 10)) -eq 0 ] && answer_no 1
        sleep 0.1
    done
    if kill -0 "$PID" 2>/dev/null; then
        # Where it waits, when a debugger is at hand.
        command -v gdb >/dev/null 2>&1 &&
            gdb -p "$PID" -batch -ex "thread apply all bt 30" >>"$LOG" 2>&1
        fail "Alt+F4 did not end the program"
    fi
    wait "$PID"
    CODE=$?
    PID=""
    [ "$CODE" -eq 0 ] || fail "exit code $CODE"
}
# True once the command given succeeds, tried for up to twenty seconds (a save on a loaded
# machine takes a while to reach the disk).
eventually() {
    for _ in $(seq 1 100); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}
# Keys pressed one after another at a hand's pace; "type:TEXT" types the text. A run of
# keys goes to one xdotool, which keeps the pace itself.
keys() {
    run=""
    for k in "$@"; do
        case "$k" in
        type:*)
            [ -n "$run" ] && xdotool key --delay 250 $run && sleep 0.25
            run=""
            xdotool type --delay 20 "${k#type:}"
            sleep 0.25 ;;
        *) run="$run $k" ;;
        esac
    done
    [ -n "$run" ] && xdotool key --delay 250 $run && sleep 0.25
    return 0
}
# Keys on the main window, focused first.
key() {
    xdotool windowfocus --sync "$MAIN" 2>/dev/null
    xdotool key "$@"
    sleep 0.3
}
# A click on the main window at $1 $2, the pointer then taken off it (a node hint would take
# the keys), the main window focused again.
click() {
    xdotool mousemove --window "$MAIN" "$1" "$2"
    sleep 0.3
    xdotool click 1
    sleep 0.3
    xdotool mousemove 1000 800
    sleep 0.3
    xdotool windowfocus --sync "$MAIN" 2>/dev/null
}
# Waits until the splash, the one other visible window of the main window's title, has gone
# (its closing would take the keyboard focus with it), then focuses the main window.
splash_gone() {
    for _ in $(seq 1 100); do
        [ "$(xdotool search --onlyvisible --pid "$PID" --name '^Quillmar Outline$' 2>/dev/null)" = "$MAIN" ] &&
            break
        sleep 0.1
    done
    xdotool windowfocus --sync "$MAIN" 2>/dev/null
}
# The program's visible window titled exactly $1, focused; its id in WID.
focus_window() {
    for _ in $(seq 1 100); do
        for WID in $(xdotool search --onlyvisible --pid "$PID" '' 2>/dev/null); do
            [ "$(xdotool getwindowname "$WID" 2>/dev/null)" = "$1" ] || continue
            xdotool windowfocus --sync "$WID" 2>/dev/null
            return 0
        done
        sleep 0.1
    done
    fail "no window \"$1\""
}
# Developer mode: Help > About, the five hidden keys, OK; the main window focused again.
unlock_developer_mode() {
    click 565 9
    click 593 99
    focus_window "About Quillmar Outline"
    # In one go: each must follow the one before within a second, also on a loaded machine.
    xdotool key ctrl+alt+shift+q ctrl+alt+shift+u ctrl+alt+shift+i ctrl+alt+shift+l ctrl+alt+shift+m
    sleep 0.5
    keys Return
    sleep 0.5
    find_window '^About Quillmar Outline$' "" 1 && fail "the About box stayed"
    xdotool windowfocus --sync "$MAIN" 2>/dev/null
}
# Runs the Python read from standard input on the document file $1 (inflated when packed),
# its parsed XML in `root`.
document_python() {
    {
        printf '%s\n' "import re, sys, zlib, xml.etree.ElementTree as ET" \
            "data = open(sys.argv[1], 'rb').read()" "if not data.lstrip().startswith(b'<?xml'):" \
            "    data = zlib.decompress(data)" "root = ET.fromstring(data)"
        cat
    } | python3 - "$1"
}
# Ctrl+S on a new outline, Enter in the Save As dialog (it offers Outline1 in the outline
# folder); prints the saved tree as "title[child child]", "(inactive)" after an inactive
# node's title.
saved_outline_shape() {
    keys ctrl+s
    sleep 1
    keys Return
    FILE=""
    for _ in $(seq 1 50); do
        FILE=$(find "$WORK" -name Outline1.tqOutline -size +0 2>/dev/null | head -n 1)
        [ -n "$FILE" ] && break
        sleep 0.1
    done
    [ -n "$FILE" ] || fail "the outline was not saved"
    document_python "$FILE" <<'PY'
def shape(key):
    text = key.get('Title') + ('' if key.get('NodeIsActive') == 'true' else '(inactive)')
    children = [shape(k) for k in key.findall('./TheList/Key')]
    return text + ('[' + ' '.join(children) + ']' if children else '')
print(shape(root.find('./KTRoot/Key')))
PY
}
passed() {
    rm -rf "$WORK"
    echo "OK"
}
