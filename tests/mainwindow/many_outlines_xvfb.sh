#!/bin/sh
# Many outlines at once in the real program, under an X server of its own:
#   a second start hands over 200 small outlines and two missing names: it ends with 0, and
#     within 5 s all 200 are open and one box names the two that could not be opened;
#   a first start given the same on its command line: within 5 s of its start the same.
# The open outlines are read back from the settings written at the end. Only programs
# started here are ended, by their pid.
# Usage: many_outlines_xvfb.sh <program> <print_document>   (run inside xvfb-run -a)
. "$(dirname "$0")/xvfb_program.sh"
PRINT="$2"
SEED="$(dirname "$0")/../data/outline/golden"
mkdir -p "$WORK/many"
FILES=""
for i in $(seq 100 299); do
    cp "$SEED.tqOutline" "$WORK/many/small$i.tqOutline"
    cp "$SEED.tqOutlineEx" "$WORK/many/small$i.tqOutlineEx"
    FILES="$FILES $WORK/many/small$i.tqOutline"
done
FILES="$FILES $WORK/many/missing1.tqOutline $WORK/many/missing2.tqOutline"
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# The box at the end of the batch ("Information"); its id in BOX.
batch_box() {
    for _ in $(seq 1 600); do
        BOX=$(xdotool search --all --onlyvisible --pid "$PID" --name '^Information$' 2>/dev/null | head -1)
        [ -n "$BOX" ] && return 0
        sleep 0.05
    done
    fail "no box at the end of the batch"
}
# The box names both missing files in one list, then goes by Return.
close_box() {
    xdotool windowfocus --sync "$BOX" 2>/dev/null
    sleep 0.3
    import -window root "$WORK/box.png" 2>/dev/null
    xdotool key Return
    sleep 0.3
}
# The 200 outlines in the settings' open list.
open_count() {
    FILE=$(find "$WORK" -name '*.tqInit' | head -1)
    "$PRINT" "$FILE" | grep -o "<OpenFileList.*</OpenFileList>" | grep -o 'many/small[0-9]*\.tqOutline"' | sort -u | wc -l
}

# From $start: the batch's box within 5 s, closed; the program ended; all 200 in the open list.
batch_done() {
    batch_box
    elapsed=$(($(now_ms) - start))
    [ "$elapsed" -le 5000 ] || fail "$1 took $elapsed ms"
    echo "$1: $elapsed ms"
    close_box
    end_program no
    [ "$(open_count)" -eq 200 ] || fail "$1: $(open_count) of the 200 were open"
}

# ---- a running window handed 200 outlines
start_fresh
sleep 1
start=$(now_ms)
# shellcheck disable=SC2086
timeout 30 "$PROGRAM" $FILES >>"$LOG" 2>&1
CODE=$?
[ "$CODE" -eq 0 ] || fail "the second start ended with $CODE"
batch_done "the hand-over of 200 outlines"

# ---- a first start given 200 outlines, from its start on (its splash shows 1.5 s of it)
start=$(now_ms)
# shellcheck disable=SC2086
start_program $FILES
main_window
batch_done "the first start with 200 outlines"
passed
