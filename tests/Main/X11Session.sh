#!/usr/bin/env bash
# Runs the real window on the X display that xvfb-run gives it and checks what a window manager
# and the user see: the exact captions of the window and of the item text box, that a toolbar
# button lit by the pointer goes dark once the toolbar popup has taken the pointer and closed
# elsewhere, and that the program prints nothing on its way, also started outside a login
# session (no XDG_RUNTIME_DIR).
#   X11Session.sh <vestamoor executable> <scratch folder>
set -euo pipefail
program=$1
scratch=$2
source "$(dirname "$0")/SessionSteps.sh"
fresh_scratch "$scratch"
unset QT_SCALE_FACTOR XDG_RUNTIME_DIR

"$program" "$scratch/no-data" 2>"$scratch/stderr" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

# Waits for a window whose caption is exactly $1 and prints its id.
window_named() {
    eventually visible_window "^$1\$"
}

# How many windows of the program are shown: the main window, and a popup while one is open.
shown_windows() {
    xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l
}

win=$(window_named "Corvanna Test") || fail "no window captioned exactly 'Corvanna Test'"
eval "$(xdotool getwindowgeometry --shell "$win")"

# The toolbar button "Новая папка": the third item of the first toolbar, below the menu bar.
bx=$((X + 80))
by=$((Y + 22))
shot() { import -window root -crop 32x32+$bx+$by "$scratch/$1.png"; }
differs() { [ "$(compare -metric AE "$scratch/$1.png" "$scratch/$2.png" null: 2>&1)" != 0 ]; }
# The button is painted, with its icon, and stays as it is.
painted() {
    shot dark && shot again && ! differs dark again &&
        [ "$(identify -format %k "$scratch/dark.png")" -gt 1 ]
}
lit() { shot lit && differs lit dark; }
dark_again() { shot after && ! differs after dark; }
popup_open() { [ "$(shown_windows)" -gt 1 ]; }

xdotool mousemove $((X + 140)) $((Y + 250))
eventually painted || fail "the toolbar button is not painted"
xdotool mousemove $((bx + 16)) $((by + 16))
eventually lit || fail "the button does not light up under the pointer"
# The popup opens at the pointer; its last item, "Дерево папок 2", lies below the button.
xdotool click 3
eventually popup_open || fail "no toolbar popup"
xdotool mousemove_relative 30 100
xdotool click 1
window_named "tbTree2" >/dev/null || fail "the popup's item was not chosen"
xdotool mousemove $((X + 140)) $((Y + 250))
eventually dark_again || fail "the button stays lit after the popup closed"

# The item icon in the right pane's header opens the item text box.
xdotool mousemove $((X + 290)) $((Y + 72)) click 1
box=$(window_named "Information") || fail "no box captioned exactly 'Information'"
xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
[ ! -s "$scratch/stderr" ] || fail "the program printed: $(cat "$scratch/stderr")"
echo "captions and hover as expected, nothing printed"
