#!/bin/sh
# Under a virtual display (run through xvfb-run -a): the program started twice with a
# settings folder of its own. The second start must end with 0 at once (about 0.1 s on an
# idle machine; the limit leaves room for a loaded one and still lies far below the
# eleven seconds of a start that finds no first instance) and the first instance's window
# must then have the focus. Ends only what it started.
# Usage: second_start_check.sh <program>
set -u
program=$1
work=$(mktemp -d)
mkdir -m 700 "$work/runtime" "$work/other-runtime"
mkdir "$work/settings"
first=""
other=""
cleanup() {
  for pid in $first $other; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "second start check: $*"; exit 1; }

# The main window of a process, once it is there (about fifteen seconds at most); a
# first-run dialog on the way is answered with its preselected place.
window_of() {
  i=0
  while [ $i -lt 150 ]; do
    for w in $(xdotool search --all --onlyvisible --pid "$1" --name '^(Quillmar Outline|Select Location of the User Files)$' 2>/dev/null); do
      hints=$(xprop -id "$w" WM_NORMAL_HINTS 2>/dev/null)
      if echo "$hints" | grep -q "minimum size: 760 by 420"; then
        xdotool windowfocus --sync "$w" 2>/dev/null
        xdotool key --window "$w" Return
      elif echo "$hints" | grep -q "minimum size: 300 by 4[0-9][0-9]"; then
        echo "$w"
        return 0
      fi
    done
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}

# Waits until the process shows its main window alone: the splash, when it goes, hands
# the focus to the main window, which would steal it back later.
alone() {
  i=0
  while [ $i -lt 150 ]; do
    [ "$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l)" -eq 1 ] && return 0
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}

XDG_RUNTIME_DIR=$work/runtime "$program" "-p:$work/settings" &
first=$!
first_window=$(window_of "$first") || fail "the first instance shows no window"
alone "$first" || fail "the first instance keeps a second window"

# Another, separate instance takes the focus away.
XDG_RUNTIME_DIR=$work/other-runtime "$program" "-p:$work/settings" &
other=$!
other_window=$(window_of "$other") || fail "the other instance shows no window"
alone "$other" || fail "the other instance keeps a second window"
xdotool windowfocus --sync "$other_window" || fail "cannot focus the other window"

start=$(date +%s%N)
XDG_RUNTIME_DIR=$work/runtime timeout 10 "$program" "-p:$work/settings" "$work/settings/none.tqOutline"
code=$?
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$code" -eq 0 ] || fail "the second start ended with $code"
[ "$elapsed_ms" -lt 5000 ] || fail "the second start took $elapsed_ms ms"

i=0
while [ $i -lt 100 ]; do
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$first_window" ] && { echo "second start check: ok ($elapsed_ms ms)"; exit 0; }
  sleep 0.1
  i=$((i + 1))
done
fail "the focus is on $(xdotool getwindowfocus), not on the first window $first_window"
