#!/bin/sh
# Tab-indented text through the real clipboard of an X server of its own: three indented
# lines put there by xclip become nodes under the new outline's top node by Ctrl+E;
# Shift+Ctrl+Alt+F2 puts the branch back as text, read by xclip; Ctrl+S saves the nodes.
# Only the programs started here are ended.
# Usage: tab_text_road_xvfb.sh <program>   (run inside xvfb-run -a)
. "$(dirname "$0")/xvfb_program.sh"
command -v xclip >/dev/null || fail "xclip is not installed"
start_fresh
splash_gone
keys ctrl+n
sleep 1
keys F2 type:Top Return
printf 'One\r\n\tTwo\r\nThree\r\n' | xclip -selection clipboard -i
keys ctrl+e shift+ctrl+alt+F2
sleep 0.5
EXPORTED=$(xclip -selection clipboard -o | od -c | tr -s ' ')
EXPECTED=$(printf 'Top\r\n\tOne\r\n\t\tTwo\r\n\tThree\r\n' | od -c | tr -s ' ')
[ "$EXPORTED" = "$EXPECTED" ] || fail "exported text: $EXPORTED"
SHAPE=$(saved_outline_shape)
[ "$SHAPE" = "Top[One[Two] Three]" ] || fail "saved outline: $SHAPE"
end_program no
passed
