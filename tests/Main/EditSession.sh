#!/usr/bin/env bash
# Runs the real working window (vestamoor --edit) on the X display that xvfb-run gives it and
# drives it with the keys, as a user does; the program's own tool vmf reads what reached the
# disk. A new note is typed, the process is killed without warning and started again: the text
# is there. The note is deleted: it is in the trash, also after a restart; undo brings it back.
# Then the viewer, without --edit, is driven through keys and clicks: it writes no file and opens
# no dialog.
#   EditSession.sh <vestamoor executable> <vmf executable> <worked-example.VMF> <scratch folder>
set -euo pipefail
program=$1
vmf=$2
example=$3
scratch=$4
source "$(dirname "$0")/SessionSteps.sh"
fresh_scratch "$scratch"
mkdir "$scratch/data"
unset QT_SCALE_FACTOR
data=$scratch/data
# The folder "abc" with the note "hi".
cp "$example" "$data/Notes.VMF"

pid=
trap '[ -n "$pid" ] && kill -9 $pid 2>/dev/null || true' EXIT

on_fail() { [ -f "$data/Notes.VMF" ] && "$vmf" tree "$data"; }

# Starts the program with "$@" and gives its window the keyboard (there is no window manager).
start() {
    "$program" "$@" &
    pid=$!
    win=$(eventually visible_window "^Corvanna Test" $pid) || fail "no window for $*"
    xdotool windowfocus --sync "$win"
    eventually focused || fail "the window does not take the keyboard"
}

focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$win" ]; }

keys() { xdotool key --delay 80 "$@"; }
typed() { xdotool type --delay 60 "$1"; }
holds() { "$vmf" tree "$1" 2>/dev/null | grep -q -- "$2"; }
lacks() { ! holds "$1" "$2"; }
caption_is() { [ "$(xdotool getwindowname "$win")" = "$1" ]; }

start --edit "$data"
eventually caption_is "Corvanna Test — правка: $data" ||
    fail "the caption does not name the working window: $(xdotool getwindowname "$win")"
# Down selects abc, Ctrl+N makes a note in it with the editor on its title, which typing
# replaces.
keys Down ctrl+n
typed "Hello from X"
keys Return
typed "its second line"
eventually holds "$data/Notes.VMF" "Hello from X" || fail "the new note was not saved"
kill -9 $pid
wait $pid 2>/dev/null || true
pid=

start --edit "$data"
holds "$data/Notes.VMF" "Hello from X" || fail "the note is gone after the kill"
"$vmf" cat "$data/Notes.VMF" "abc/Hello from X" | grep -q "its second line" ||
    fail "the note's second line is gone"
# abc, opened; the note is found by its first letter and deleted into the trash.
keys Down Return
typed "H"
keys Delete
eventually holds "$data/Trash.DAT" "Hello from X" || fail "the deleted note is not in the trash"
eventually lacks "$data/Notes.VMF" "Hello from X" || fail "the deleted note is still in abc"
keys ctrl+z
eventually holds "$data/Notes.VMF" "Hello from X" || fail "undo did not bring the note back"
eventually lacks "$data/Trash.DAT" "Hello from X" || fail "undo left the note in the trash"
keys ctrl+shift+z
eventually holds "$data/Trash.DAT" "Hello from X" || fail "redo did not delete the note again"
keys ctrl+q
eventually bash -c "! kill -0 $pid 2>/dev/null" || fail "Ctrl+Q did not end the program"
pid=
[ -f "$HOME/.config/vestamoor/vestamoor.ini" ] || fail "the working window kept no settings"
# Without them the window starts on the root again, all folders closed, as the keys below expect.
rm -rf "$HOME/.config/vestamoor"
start --edit "$data"
holds "$data/Trash.DAT" "Hello from X" || fail "the note is not in the trash after a restart"
"$vmf" check "$data/Trash.DAT" >/dev/null || fail "vmf check finds the trash damaged"
# abc opened, "hi" found by its first letter, the editor reached with Tab; what is typed there
# is saved when the session ends the program with SIGTERM right after it.
keys Down Return
typed "h"
keys Tab Tab
typed "Term "
# The caption marks what is not saved yet; the signal comes before the save would.
eventually caption_is "Corvanna Test — правка: $data*" || fail "the typed change is not marked"
kill -TERM $pid
eventually bash -c "! kill -0 $pid 2>/dev/null" || fail "SIGTERM did not end the program"
pid=
holds "$data/Notes.VMF" "Term hi" || fail "what was typed before SIGTERM was not saved"

# The viewer over the same folder: keys of every command, typing, clicks on every toolbar
# button; no file of the data folder, of the home folder or the viewer's trash changes.
sums() {
    { find "$data" "$HOME" -type f -print0 | sort -z | xargs -0 md5sum
      md5sum /Trash.DAT 2>/dev/null || echo "no /Trash.DAT"; } | grep -v "/.cache/"
}
before=$(sums)
start "$data"
eventually caption_is "Corvanna Test" || fail "the viewer's caption is not 'Corvanna Test'"
keys Down ctrl+n ctrl+shift+n Delete ctrl+d ctrl+m ctrl+x ctrl+v ctrl+z alt+Left
# The keys of links, the search, printing and loading a file; and below, their buttons, the
# last of them "LoadFromFile".
keys ctrl+l ctrl+f ctrl+p ctrl+o
typed "typed into the viewer"
eval "$(xdotool getwindowgeometry --shell "$win")"
for x in 18 53 88 123 175 210 245 280 315 350 385 445 605; do
    xdotool mousemove $((X + x)) $((Y + 38)) click 1
done
# No dialog came up: the window is the program's only one.
windows=$(xdotool search --onlyvisible --pid $pid --name . 2>/dev/null | wc -l)
[ "$windows" -eq 1 ] || fail "the viewer opened $((windows - 1)) more windows"
kill $pid
wait $pid 2>/dev/null || true
pid=
[ "$(sums)" = "$before" ] || fail "the viewer changed a file: $(diff <(echo "$before") <(sums))"
echo "edit session as expected"
