#!/bin/sh
# The code manager's read-back in the real program under an X server of its own, in
# developer mode: notes typed as rich text with a comment in the summary; an export with
# GUIDs, the shadow copied as the source file, then a read-back of it with no edit and a
# second one ask nothing, leave the shadow as it was and change no note; with the comments
# written ("+") and without them ("-"). Only the program started here is ended.
# Usage: code_read_back_xvfb.sh <program>   (run inside xvfb-run -a)
. "$(dirname "$0")/xvfb_program.sh"
TOP="90 98"
REFERENCE="553 173"
SUMMARY="545 252"
NOTES="500 390"
SRC="$WORK/src"
mkdir -p "$SRC"
# No titled window of the program but the main window shows within two seconds.
nothing_asked() {
    sleep 2
    for w in $(xdotool search --onlyvisible --pid "$PID" '' 2>/dev/null); do
        case "$(xdotool getwindowname "$w" 2>/dev/null)" in "" | Openbox) continue ;; esac
        [ "$w" = "$MAIN" ] && continue
        fail "$1: a window showed: $(xdotool getwindowname "$w" 2>/dev/null)"
    done
    xdotool windowfocus --sync "$MAIN" 2>/dev/null
}
# Runs the code-manager command with the options $1 from the Reference field.
code_manager() {
    click $REFERENCE
    keys End shift+Home BackSpace "type:[CodeManager:$1:$SRC/Main.cs]" Escape ctrl+space
}
# The saved notes of the top node.
saved_notes() {
    keys ctrl+s
    sleep 1
    FILE=$(find "$WORK" -name Outline1.tqOutline -size +0 2>/dev/null | head -n 1)
    [ -n "$FILE" ] || fail "the outline was not saved"
    document_python "$FILE" <<'PY'
print(repr(root.find('./KTRoot/Key').get('Notes')))
PY
}
start_fresh
splash_gone
keys ctrl+n
sleep 1
unlock_developer_mode
click $TOP
click $NOTES
keys "type:===" Return "type:int a;" Return "type:...." Return "type:b();"
click $SUMMARY
keys "type:===" Return "type:a comment" Return "type:/// doc"
# The first save names the file.
keys ctrl+s
sleep 1
keys Return
eventually test -s "$(find "$WORK" -name Outline1.tqOutline | head -n 1)" || fail "the outline was not saved"
for comments in + -; do
    code_manager "#-$comments-"
    eventually test -s "$SRC/Main.shadow.cs" || fail "no shadow ($comments)"
    nothing_asked "export #-$comments-"
    cp "$SRC/Main.shadow.cs" "$SRC/Main.cs"
    cp "$SRC/Main.shadow.cs" "$WORK/shadow"
    BEFORE=$(saved_notes)
    case "$BEFORE" in *"[{"*"}]==="*"[{"*"}]...."*) ;; *) fail "no GUIDs in the notes: $BEFORE" ;; esac
    for round in 1 2; do
        code_manager "&-$comments-"
        nothing_asked "read-back $round, comments $comments"
        cmp -s "$SRC/Main.shadow.cs" "$WORK/shadow" || fail "the shadow changed at read-back $round ($comments)"
    done
    [ "$comments" = + ] && grep -q '/\*| a comment |\*/' "$SRC/Main.shadow.cs" || [ "$comments" = - ] ||
        fail "no comment box in the shadow"
    [ -n "${SHOT:-}" ] && import -window root "$SHOT.$comments.png"
    AFTER=$(saved_notes)
    [ "$AFTER" = "$BEFORE" ] || fail "the notes changed ($comments): $BEFORE -> $AFTER"
done
end_program no
passed
