#!/bin/sh
# The Reference field and the node sums in the real program under an X server of its own,
# with a window manager:
# Ctrl+Space on a reference naming a generated script with quoted parameters asks first
# whether to start it; answered No (Enter takes the default) nothing runs, answered Yes it
# runs with those parameters as its literal arguments, in its own folder. Ctrl+Space on a
# quoted path of a document, with a bar and blanks in it, hands the file to the desktop's
# opener (a stand-in xdg-open first on PATH records what it gets) without a question.
# Ctrl+Space on "^c: hi
# there" puts "hi there" on the clipboard (read by xclip); two children carry values in
# their key words, and the Summary Format Builder (Ctrl+K on their parent: numbers, no
# prefix, " = " as suffix, two decimals, OK) writes its token into the parent's key words.
# The saved file must hold what was typed and the token. Then each kind that is asked about
# (a link to a script, the file: address of a script named as text, a Java archive, a
# desktop entry, an address of another scheme) is answered No, Escape and Alt+F4: nothing runs and
# the opener gets nothing. Last a web address opens without a question: the opener has
# received only the document and the web address. Only the program started here is ended.
# Usage: refs_road_xvfb.sh <program>   (run inside xvfb-run -a)
. "$(dirname "$0")/xvfb_program.sh"
REFERENCE="553 173"
KEY_WORDS="553 200"
cat >"$WORK/record.sh" <<EOF
#!/bin/sh
for a in "\$@"; do printf '%s\n' "\$a"; done >"$WORK/args"
pwd >>"$WORK/args"
EOF
chmod +x "$WORK/record.sh"
mkdir -p "$WORK/bin" "$WORK/a | b"
: >"$WORK/a | b/c d.txt"
cat >"$WORK/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$@" >>"$WORK/opened"
EOF
chmod +x "$WORK/bin/xdg-open"
export PATH="$WORK/bin:$PATH"
# Answers the question before a program starts with the keys given; the main window is
# focused again.
answer_start() {
    wait_window '^Confirm$' ""
    xdotool windowfocus --sync "$WID" 2>/dev/null
    xdotool key "$1"
    sleep 0.5
    find_window '^Confirm$' "" 1 && fail "the question stayed after $1"
    xdotool windowfocus --sync "$MAIN" 2>/dev/null
}
start_window_manager
start_fresh
splash_gone
keys ctrl+n
sleep 1
click $REFERENCE
keys "type:$WORK/record.sh | \"a b\" \$(id) ;x *" Escape ctrl+space
answer_start Return
sleep 1
[ -e "$WORK/args" ] && fail "the script ran though the answer was No"
key ctrl+space
answer_start alt+y
eventually test -s "$WORK/args" || fail "the reference did not run the script"
ARGS=$(cat "$WORK/args")
[ "$ARGS" = "$(printf 'a b\n$(id)\n;x\n*\n%s' "$WORK")" ] || fail "recorded arguments: $ARGS"
keys F2 shift+ctrl+Return type:Rent Escape
click $REFERENCE
keys "type:\"$WORK/a | b/c d.txt\"" Escape ctrl+space
eventually test -s "$WORK/opened" || fail "the document was not handed to the opener"
find_window '^Confirm$' "" 1 && fail "a question came before a document opened"
OPENED=$(python3 -c 'import sys, urllib.parse; print(urllib.parse.unquote(open(sys.argv[1]).read().strip()))' "$WORK/opened")
[ "$OPENED" = "file://$WORK/a | b/c d.txt" ] || fail "the opener got: $OPENED"
click $KEY_WORDS
keys type:12 Escape F2 ctrl+Return type:Fuel Escape
click $KEY_WORDS
keys "type:0:45 | fuel" Escape F2 ctrl+Return type:Note Escape
click $REFERENCE
keys "type:^c: hi there" Escape ctrl+space
CLIP=$(xclip -o -selection clipboard 2>/dev/null)
[ "$CLIP" = "hi there" ] || fail "clipboard: $CLIP"
keys Up Up Up ctrl+k
focus_window "Summary Format Builder"
DIALOG="$WID"
in_dialog() {
    xdotool mousemove --window "$DIALOG" "$1" "$2" click 1
    sleep 0.3
}
in_dialog 27 40 # numbers
in_dialog 160 80 # prefix
keys End shift+Home BackSpace
in_dialog 430 80 # suffix
keys End shift+Home "type: = "
in_dialog 195 137 # the decimals slider's handle
keys Right Right Return
sleep 0.5
find_window '^Summary Format Builder$' "" 1 && fail "the dialog stayed"
xdotool windowfocus --sync "$MAIN" 2>/dev/null
SHAPE=$(saved_outline_shape)
[ "$SHAPE" = "Top Outline Node[Rent Fuel Note]" ] || fail "saved outline: $SHAPE"
FILE=$(find "$WORK" -name Outline1.tqOutline | head -n 1)
FIELDS=$(document_python "$FILE" <<'PY'
top = root.find('./KTRoot/Key')
for key in [top] + top.findall('./TheList/Key'):
    print('%s|%s|%s' % (key.get('Title'), key.get('KeyWords'), key.get('ExternalReference')))
PY
)
EXPECTED=$(printf '%s\n%s\n%s\n%s' \
    "Top Outline Node|[sum-:\"\"%0.2f\" = \"]|$WORK/record.sh | \"a b\" \$(id) ;x *" \
    "Rent|12|\"$WORK/a | b/c d.txt\"" "Fuel|0:45 | fuel|" "Note||^c: hi there")
[ "$FIELDS" = "$EXPECTED" ] || fail "saved fields: $FIELDS"
# Each asked kind, answered three ways: nothing runs, nothing more reaches the opener.
cat >"$WORK/real tool" <<EOF
#!/bin/sh
: >"$WORK/ran"
EOF
cp "$WORK/real tool" "$WORK/notes.txt"
chmod +x "$WORK/real tool" "$WORK/notes.txt"
ln -s "$WORK/real tool" "$WORK/middle"
ln -s "$WORK/middle" "$WORK/viewer"
printf 'PK\003\004' >"$WORK/app.jar"
printf '[Desktop Entry]\nType=Application\nExec=touch %s/ran\n' "$WORK" >"$WORK/app.desktop"
DOCUMENT=$(cat "$WORK/opened")
for REF in "$WORK/viewer" "file://$WORK/notes.txt" "$WORK/app.jar" "$WORK/app.desktop" "quilltest:run"; do
    click $REFERENCE
    keys End shift+Home BackSpace "type:$REF" Escape
    for ANSWER in Return Escape alt+F4; do
        key ctrl+space
        if [ "$REF" = "$WORK/viewer" ] && [ "$ANSWER" = Return ] && [ -n "${SHOT:-}" ]; then
            wait_window '^Confirm$' ""
            sleep 0.5
            import -window root "${SHOT%.png}-link.png" 2>/dev/null
        fi
        answer_start "$ANSWER"
        [ -e "$WORK/ran" ] && fail "$REF ran after $ANSWER"
        [ "$(cat "$WORK/opened")" = "$DOCUMENT" ] || fail "$REF reached the opener after $ANSWER: $(cat "$WORK/opened")"
    done
done
click $REFERENCE
keys End shift+Home BackSpace "type:https://example.org/x" Escape ctrl+space
eventually test "$(wc -l <"$WORK/opened")" -eq 2 || fail "the web address was not handed to the opener"
find_window '^Confirm$' "" 1 && fail "a question came before a web address opened"
[ "$(cat "$WORK/opened")" = "$(printf '%s\n%s' "$DOCUMENT" https://example.org/x)" ] ||
    fail "the opener got: $(cat "$WORK/opened")"
end_program no
passed
