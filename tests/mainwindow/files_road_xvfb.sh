#!/bin/sh
# Files and settings in the real program, under an X server of its own:
#   first start: a new outline saved as "Kept" and closed; a second new outline's Save As
#     (Ctrl+A, in the tree) typed onto "Kept" asks before replacing it: No goes back to the dialog and
#     Escape leaves "Kept" as it was, byte for byte; the same again with Yes replaces it.
#     The scheme editor opened from the tree's popup closes on Cancel without a question,
#     and a scheme chosen there reaches the saved file; the Options menu's Save As warning
#     is switched off and saved so.
#   second start, with the settings only in the system's configuration folder: no
#     first-run dialog, and the settings are saved at the end into the user's own folder,
#     which did not exist (no error box keeps the program from ending).
# What the program wrote is read through print_document. Only programs started here are
# ended, by their pid.
# Usage: files_road_xvfb.sh <program> <print_document>   (run inside xvfb-run -a)
. "$(dirname "$0")/xvfb_program.sh"
PRINT="$2"
OUTLINES="$WORK/Documents/Tolvek/Quillmar/Outlines"
KEPT="$OUTLINES/Kept.tqOutline"
# The Save As dialog: the name typed over the proposed one, Return.
save_as_name() {
    wait_window '^Save As$' ""
    sleep 0.5
    xdotool windowfocus --sync "$WID" 2>/dev/null
    xdotool key ctrl+a BackSpace
    xdotool type --delay 20 "$1"
    xdotool key Return
    sleep 0.5
}
# The question about an existing file: a second "Save As" window of the program.
wait_question() {
    for _ in $(seq 1 50); do
        [ "$(xdotool search --onlyvisible --pid "$PID" --name '^Save As$' 2>/dev/null | wc -l)" -ge 2 ] && return 0
        sleep 0.1
    done
    fail "no question before replacing $KEPT"
}
checksum() { md5sum <"$KEPT" | cut -d' ' -f1; }
# The top node's popup, Colors and Styles, "edit color schemes ..." by the keyboard; the
# editor's window in EDITOR.
popup_scheme_editor() {
    xdotool mousemove --window "$MAIN" 90 98 click 1
    sleep 0.3
    xdotool click 3
    sleep 0.8
    xdotool mousemove --window "$MAIN" 600 450
    keys Down Down Down Right Up Return
    wait_window '^Edit Color Schemes$' ""
    EDITOR="$WID"
    sleep 0.5
}
click_in_editor() {
    xdotool mousemove --window "$EDITOR" "$1" "$2" click 1
    sleep 0.3
}

# ---- first start
start_fresh
splash_gone
key ctrl+w
answer_no 20
key ctrl+n
key ctrl+s
save_as_name Kept
[ -f "$KEPT" ] || fail "\"Kept\" was not saved"
"$PRINT" "$KEPT" >/dev/null || fail "\"Kept\" does not read"
BEFORE=$(checksum)
key ctrl+w # closed: an open outline is no target of Save As
key ctrl+n
key ctrl+a
save_as_name Kept
wait_question
xdotool key alt+n
sleep 0.5
find_window '^Save As$' "" 20 || fail "No closed the Save As dialog"
xdotool windowfocus --sync "$WID" 2>/dev/null
xdotool key Escape
sleep 0.5
[ "$(checksum)" = "$BEFORE" ] || fail "No did not keep \"Kept\""
[ -f "$OUTLINES/Kept.tqOutline.tqOutline" ] && fail "the extension was added twice"
key ctrl+a
save_as_name Kept
wait_question
xdotool key alt+y
sleep 1
[ "$(checksum)" != "$BEFORE" ] || fail "Yes did not replace \"Kept\""
"$PRINT" "$KEPT" | grep -q 'Title="Top Outline Node"' || fail "the replaced \"Kept\" does not read"
# The scheme editor from the tree's popup: an untouched Cancel closes at once; a scheme
# chosen there is the outline's, saved by Ctrl+S.
popup_scheme_editor
click_in_editor 898 572 # Cancel
sleep 1
find_window '^Edit Color Schemes$' "" 5 && fail "Cancel right after opening did not close the scheme editor"
popup_scheme_editor
click_in_editor 68 159 # "White on Black"
click_in_editor 812 572 # OK
sleep 0.5
key ctrl+s
scheme_saved() { "$PRINT" "$KEPT" 2>/dev/null | grep -q 'ColorSchemeName="White on Black"'; }
eventually scheme_saved || fail "the scheme chosen in the popup was not saved"
# Options > Show "Save As" warning: the last item but two of the menu; saved off.
xdotool mousemove --window "$MAIN" 443 9 click 1
sleep 0.5
keys Up Up Up Return
end_program no
"$PRINT" "$(find "$XDG_CONFIG_HOME" -name '*.tqInit' | head -1)" | grep -q 'ShowTheSaveAsWarningOnExport="false"' ||
    fail "the Save As warning option was not saved off"

# ---- second start: the settings in the system's folder only
LOCAL="$XDG_CONFIG_HOME/Tolvek/Quillmar"
SETTINGS=$(find "$LOCAL" -name '*.tqInit' | head -1)
[ -n "$SETTINGS" ] || fail "no settings file after the first start"
mkdir -p "$WORK/etc/Tolvek/Quillmar"
mv "$SETTINGS" "$WORK/etc/Tolvek/Quillmar/"
rm -rf "$XDG_CONFIG_HOME/Tolvek"
export XDG_CONFIG_DIRS="$WORK/etc"
start_program
main_window
splash_gone
end_program no
SAVED=$(find "$LOCAL" -name '*.tqInit' 2>/dev/null | head -1)
[ -n "$SAVED" ] || fail "the settings were not saved into $LOCAL"
"$PRINT" "$SAVED" >/dev/null || fail "the saved settings do not read"
passed
