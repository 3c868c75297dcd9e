#!/usr/bin/env bash
# Runs the real window on the X display that xvfb-run gives it and checks what a window manager
# and the user see: the exact captions of the window and of the item text box, and that a
# toolbar button lit by the pointer goes dark once the toolbar popup has taken the pointer and
# closed elsewhere.
#   X11Session.sh <vestamoor executable> <scratch folder>
set -euo pipefail
program=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/home"
export HOME=$scratch/home
unset QT_QPA_PLATFORM QT_SCALE_FACTOR

"$program" "$scratch/no-data" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Waits for a window whose caption is exactly $1 and prints its id.
window_named() {
    for _ in $(seq 100); do
        if id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) && [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

win=$(window_named "Corvanna Test") || fail "no window captioned exactly 'Corvanna Test'"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$win")"

# The toolbar button "Новая папка": the third item of the first toolbar, below the menu bar.
bx=$((X + 80))
by=$((Y + 22))
shot() { import -window root -crop 32x32+$bx+$by "$scratch/$1.png"; }
xdotool mousemove $((X + 140)) $((Y + 250))
sleep 0.3
shot dark
xdotool mousemove $((bx + 16)) $((by + 16))
sleep 0.3
shot lit
[ "$(compare -metric AE "$scratch/dark.png" "$scratch/lit.png" null: 2>&1)" != 0 ] ||
    fail "the button does not light up under the pointer"
# The popup opens at the pointer; its last item, "Дерево папок 2", lies below the button.
xdotool click 3
sleep 0.5
xdotool mousemove_relative 30 100
sleep 0.3
xdotool click 1
sleep 0.5
xdotool mousemove $((X + 140)) $((Y + 250))
sleep 0.5
shot after
[ "$(compare -metric AE "$scratch/dark.png" "$scratch/after.png" null: 2>&1)" = 0 ] ||
    fail "the button stays lit after the popup closed"

xdotool search --onlyvisible --name "^tbTree2\$" >/dev/null || fail "the popup's item was not chosen"

# The item icon in the right pane's header opens the item text box.
xdotool mousemove $((X + 290)) $((Y + 72)) click 1
box=$(window_named "Information") || fail "no box captioned exactly 'Information'"
xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
echo "captions and hover as expected"
