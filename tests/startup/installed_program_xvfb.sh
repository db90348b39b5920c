#!/bin/sh
# The installed desktop program, under an X server of its own: the build installed into a
# fresh prefix; its desktop entry valid, its icons there in every size, the five document
# types known to the prefix's type database and given to the entry; then the entry's own
# command line started with an outline (the first-run dialog answered), started again
# with a second outline while the first runs (handed over, ends with 0), and Alt+F4: the
# settings must list both outlines as open. Only programs started here are ended.
# Usage: installed_program_xvfb.sh <cmake> <build dir> <print_document> <outline pair folder>
#        (run inside xvfb-run -a)
CMAKE="$1"; BUILD="$2"; PRINT="$3"; DATA="$4"
. "$(dirname "$0")/../mainwindow/xvfb_program.sh"
PREFIX="$WORK/prefix"
"$CMAKE" --install "$BUILD" --prefix "$PREFIX" >>"$LOG" 2>&1 || fail "cmake --install failed"
ENTRY="$PREFIX/share/applications/quillmar.desktop"
desktop-file-validate "$ENTRY" >>"$LOG" 2>&1 || fail "desktop-file-validate rejects $ENTRY"
for size in 16 22 24 32 48 64 128 256; do
    icon="$PREFIX/share/icons/hicolor/${size}x${size}/apps/quillmar.png"
    [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || fail "no ${size}x${size} icon"
done
for t in outline:tqOutline outline-view:tqOutlineEx report:tqReport report-view:tqReportEx \
         color-scheme:tqColorScheme; do
    type="application/x-quillmar-${t%%:*}"
    grep -qix "50:$type:\*\.${t#*:}" "$PREFIX/share/mime/globs2" || fail "the type database lacks *.${t#*:}"
    grep -q "^$type=quillmar.desktop;" "$PREFIX/share/applications/mimeinfo.cache" ||
        fail "the desktop entry does not open $type"
done
# The entry's command line, with its %F taken by the files given.
EXEC=$(sed -n 's/^Exec=//p' "$ENTRY")
PROGRAM="${EXEC%% *}"
[ "$PROGRAM" = "$PREFIX/bin/quillmar" ] || fail "the entry starts $PROGRAM"
[ "${EXEC#* }" = "%F" ] || fail "the entry's arguments are ${EXEC#* }"
for name in first second; do
    cp "$DATA/golden.tqOutline" "$WORK/$name.tqOutline"
    cp "$DATA/golden.tqOutlineEx" "$WORK/$name.tqOutlineEx"
    chmod u+w "$WORK/$name.tqOutline" "$WORK/$name.tqOutlineEx"
done
start_fresh "$WORK/first.tqOutline"
timeout 30 "$PROGRAM" "$WORK/second.tqOutline" >>"$LOG" 2>&1 || fail "the hand-over ended with $?"
# The running program opens a handed-over file when it is next idle; a window shows no
# sign of it to wait for.
sleep 3
end_program no
SETTINGS=$(find "$WORK" -name '*.tqInit' | head -n 1)
OPEN=$("$PRINT" "$SETTINGS" | grep -o '<OpenFileList.*</OpenFileList>')
for name in first second; do
    echo "$OPEN" | grep -q "$WORK/$name.tqOutline" || fail "$name.tqOutline is not open: $OPEN"
done
passed
