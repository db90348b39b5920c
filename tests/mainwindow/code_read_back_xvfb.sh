#!/bin/sh
# The code manager's read-back in the real program under an X server of its own, in
# developer mode. Code typed as rich text with a line that reads as the summary's triple-bar
# comment and an empty line before a child's code (the child made by Shift+F9 from a line of
# the notes), triple bars written: an export with GUIDs, the shadow copied as the source
# file, a read-back asks nothing and changes nothing; an edit of one line in the source is
# asked about once, Yes changes exactly that line in the notes, and the source then asks
# nothing more. Then notes retyped with a comment in the summary: a read-back with no edit
# and a second one ask nothing, leave the shadow as it was and change no note; with the
# comments written ("+") and without them ("-"). Then a comment set beside the code: the
# export writes the GUIDs into the notes, which stay rich text in the fonts they were typed
# in, and a read-back of the source with the side comment edited asks nothing and changes
# no note. Only the program started here is ended.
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
# The saved notes of the top node and of its children, one line each.
saved_branch_notes() {
    keys ctrl+s
    sleep 1
    FILE=$(find "$WORK" -name Outline1.tqOutline -size +0 2>/dev/null | head -n 1)
    [ -n "$FILE" ] || fail "the outline was not saved"
    document_python "$FILE" <<'PY'
top = root.find('./KTRoot/Key')
for key in [top] + top.findall('./TheList/Key'):
    print(repr(key.get('Notes')))
PY
}
# The saved notes of the top node.
saved_notes() {
    saved_branch_notes | head -n 1
}
start_fresh
splash_gone
keys ctrl+n
sleep 1
unlock_developer_mode
click $TOP
click $NOTES
keys "type:[class Foo] ===" Return "type:public class Foo {" Return "type:int a;" Return Return "type:child();" Return \
    "type:    /// doc line" Return "type:    void Bar() {}" Return "type:}"
keys ctrl+Home Down Down Down Down Home shift+Down shift+F9
click $SUMMARY
keys "type:===" Return "type:/// doc line"
# The first save names the file.
keys ctrl+s
sleep 1
keys Return
eventually test -s "$(find "$WORK" -name Outline1.tqOutline | head -n 1)" || fail "the outline was not saved"
code_manager "#+--"
eventually grep -q "child();" "$SRC/Main.shadow.cs" || fail "no shadow with the child"
nothing_asked "export #+--"
cp "$SRC/Main.shadow.cs" "$SRC/Main.cs"
cp "$SRC/Main.shadow.cs" "$WORK/shadow"
grep -q "^/// doc line" "$SRC/Main.cs" && grep -q "^    /// doc line" "$SRC/Main.cs" ||
    fail "no triple bars in the shadow: $(cat "$SRC/Main.cs")"
BEFORE=$(saved_branch_notes)
# The top node's notes stay rich text (RTF as the saved file holds it, backslashes doubled).
case "$BEFORE" in *"int a;\\\\par"*"\\\\pard\\\\par"*"[  ] [\\\\{"*"\\\\}]....."*"    /// doc line"*"'[{"*"}]===\\r\\nchild();"*) ;;
*) fail "not the notes of a child after an empty line: $BEFORE" ;; esac
code_manager "&+--"
nothing_asked "read-back, triple bars"
cmp -s "$SRC/Main.shadow.cs" "$WORK/shadow" || fail "the shadow changed at the read-back (triple bars)"
[ "$(saved_branch_notes)" = "$BEFORE" ] || fail "the notes changed (triple bars): $BEFORE -> $(saved_branch_notes)"
sed -i 's/void Bar() {}/void Baz() {}/' "$SRC/Main.cs"
code_manager "&+--"
focus_window "Import Changes"
[ -n "${SHOT:-}" ] && import -window root "$SHOT.question.png"
xdotool key alt+y
nothing_asked "the read-back after Yes"
AFTER=$(saved_branch_notes)
[ "$AFTER" = "$(printf '%s\n' "$BEFORE" | sed 's/void Bar() /void Baz() /')" ] ||
    fail "Yes changed more than the edited line: $BEFORE -> $AFTER"
code_manager "&+--"
nothing_asked "a read-back of the source taken in"
click $NOTES
keys ctrl+Home shift+ctrl+End Delete "type:===" Return "type:int a;" Return "type:...." Return "type:b();"
click $SUMMARY
keys ctrl+Home shift+ctrl+End Delete "type:===" Return "type:a comment" Return "type:/// doc"
for comments in + -; do
    code_manager "#-$comments-"
    eventually test -s "$SRC/Main.shadow.cs" || fail "no shadow ($comments)"
    nothing_asked "export #-$comments-"
    cp "$SRC/Main.shadow.cs" "$SRC/Main.cs"
    cp "$SRC/Main.shadow.cs" "$WORK/shadow"
    BEFORE=$(saved_notes)
    case "$BEFORE" in *"}]==="*"}]...."*) ;; *) fail "no GUIDs in the notes: $BEFORE" ;; esac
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
click $NOTES
keys ctrl+Home shift+ctrl+End Delete "type:[class Foo] ===" Return "type:int a;" Return "type:int b;"
click $SUMMARY
keys ctrl+Home shift+ctrl+End Delete "type:===" Return "type:first comment"
TYPED=$(saved_notes)
code_manager "#++-"
eventually grep -q "first comment" "$SRC/Main.shadow.cs" || fail "no shadow with the side comment"
nothing_asked "export #++-"
cp "$SRC/Main.shadow.cs" "$SRC/Main.cs"
WITH_GUIDS=$(saved_notes)
# The font table and sizes as typed, and the GUID in the divider.
fonts() { printf '%s' "$1" | grep -o 'fonttbl[^}]*}\|\\\\fs[0-9]*' | sort -u; }
case "$WITH_GUIDS" in "'{\\\\rtf"*"[\\\\{"*"\\\\}]==="*) ;; *) fail "not rich text with a GUID: $WITH_GUIDS" ;; esac
[ "$(fonts "$WITH_GUIDS")" = "$(fonts "$TYPED")" ] || fail "the fonts changed: $TYPED -> $WITH_GUIDS"
sed -i 's/first comment/first remark/' "$SRC/Main.cs"
grep -q 'int a; /\*| first remark |\*/' "$SRC/Main.cs" || fail "no side comment in the source: $(cat "$SRC/Main.cs")"
code_manager "&++-"
nothing_asked "a read-back with the side comment edited"
[ "$(saved_notes)" = "$WITH_GUIDS" ] || fail "the notes changed at the edited side comment: $(saved_notes)"
end_program no
passed
