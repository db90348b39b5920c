#!/bin/sh
# Node editing by keyboard in the real program under an X server of its own: a new
# outline, children and siblings added and titled from the keyboard, moves by Ctrl+arrows
# from the title field and from the tree, Tab (its option on by default), F12, then Ctrl+S into
# the offered file; the saved file must hold the moved structure and the inactive flag.
# Only the program started here is ended.
# Usage: node_road_xvfb.sh <program>   (run inside xvfb-run -a)
. "$(dirname "$0")/xvfb_program.sh"
start_fresh
splash_gone
keys ctrl+n
sleep 1
click 90 98 # the outline's top node, the second row of the tree
# Three children from the keyboard: F2 goes to the title field, where Shift+Ctrl+Enter adds
# Alpha and Ctrl+Enter Beta and Gamma; Gamma goes under Beta from its title field, then
# Beta above Alpha from Beta's title field (Up selects Beta).
keys F2 shift+ctrl+Return type:Alpha ctrl+Return type:Beta ctrl+Return type:Gamma ctrl+Right Up ctrl+Up
# Into the tree, down to Alpha; Tab (its option is on in fresh settings) makes Alpha
# Beta's last child; F12 makes it inactive; Ctrl+Up from the tree puts it above Gamma.
keys Escape Down Down Tab F12 ctrl+Up
SHAPE=$(saved_outline_shape)
[ "$SHAPE" = "Top Outline Node[Beta[Alpha(inactive) Gamma]]" ] || fail "saved outline: $SHAPE"
# The help outline opened at the first start may ask to be saved.
end_program no
passed
