# Sourced by the real-window checks: starts the program ($1) with a fresh home under the
# X server of xvfb-run, answers the first-run dialog and waits for the main window; ends
# with end_program (Alt+F4, exit code 0). Only the program started here is ever ended.
set -u
PROGRAM="$1"
WORK="$(mktemp -d)"
export HOME="$WORK" XDG_CONFIG_HOME="$WORK/.config" XDG_DATA_HOME="$WORK/.local/share"
export XDG_RUNTIME_DIR="$WORK/run" QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
LOG="$WORK/program.log"
"$PROGRAM" >"$LOG" 2>&1 &
PID=$!
fail() {
    echo "FAIL: $*"
    cat "$LOG"
    kill "$PID" 2>/dev/null
    exit 1
}
# Waits for a visible "Quillmar Outline" window of the program whose size hints match $1
# (the splash shares the title).
wait_window() {
    for _ in $(seq 1 150); do
        for WID in $(xdotool search --onlyvisible --pid "$PID" --name '^Quillmar Outline$' 2>/dev/null); do
            xprop -id "$WID" WM_NORMAL_HINTS 2>/dev/null | grep -q "minimum size: $1" && return
        done
        kill -0 "$PID" 2>/dev/null || fail "the program ended before its window showed"
        sleep 0.1
    done
    fail "no Quillmar Outline window with minimum size $1"
}
# Alt+F4; with "no" as $1, every save question at closing is answered No.
end_program() {
    xdotool key --window "$WID" alt+F4 2>/dev/null
    for i in $(seq 1 100); do
        kill -0 "$PID" 2>/dev/null || break
        [ "${1:-}" = no ] && [ $((i % 10)) -eq 0 ] && xdotool key alt+n
        sleep 0.1
    done
    kill -0 "$PID" 2>/dev/null && fail "Alt+F4 did not end the program"
    wait "$PID"
    CODE=$?
    [ "$CODE" -eq 0 ] || fail "exit code $CODE"
    rm -rf "$WORK"
    echo "OK"
}
# A fresh home: the first-run dialog comes first; OK takes the preselected place.
wait_window "760 by 420"
xdotool windowfocus --sync "$WID" 2>/dev/null
xdotool key Return # through the keyboard: a key sent to the closing dialog would stay down
wait_window "300 by 4[0-9][0-9]"
xdotool windowfocus --sync "$WID" 2>/dev/null
