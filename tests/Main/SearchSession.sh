#!/usr/bin/env bash
# Runs the real working window (vestamoor --edit) on the virtual display that xvfb-run gives it,
# inside a D-Bus session of its own with the accessibility bus, and drives it with the keys as a
# user does: SearchWalk.py searches a folder and reads the result as a screen reader hears it;
# then Ctrl+P prints the hit shown through the desktop's print dialog into a PDF file, and
# Ctrl+O makes a note of a text file through the file dialog, which vmf finds saved.
#   SearchSession.sh <vestamoor executable> <vmf executable> <scratch folder>
# Run as: dbus-run-session -- xvfb-run -a SearchSession.sh ...
set -euo pipefail
program=$1
vmf=$2
scratch=$3
here=$(dirname "$0")
source "$here/SessionSteps.sh"
fresh_scratch "$scratch"
mkdir "$scratch/data"
unset QT_SCALE_FACTOR
data=$scratch/data
cat >"$scratch/notes.json" <<'JSON'
{"format": "vmf", "version": 1, "files": [
  {"file": "Notes.VMF", "kind": "file", "text": "Записи", "children": [
    {"kind": "folder", "text": "Дом", "children": [
      {"kind": "note", "text": "Кран\r\nПочинить кран на кухне"},
      {"kind": "note", "text": "Сад\r\nПосадить яблони, купить удобрение"}
    ]},
    {"kind": "note", "text": "Работа\r\nОтчёт к пятнице\r\nКупить картриджи"},
    {"kind": "note", "text": "Книги\r\nДочитать книгу, потом купить новую"},
    {"kind": "note", "text": "Покупки\r\nхлеб, молоко"}
  ]}
]}
JSON
"$vmf" import --from json "$scratch/notes.json" "$data/Notes.VMF" >/dev/null
printf 'Список дел\nпозвонить маме\n' >"$scratch/list.txt"

on_fail() { "$vmf" tree "$data"; }
keys() { xdotool key --delay 80 "$@"; }

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$program" --edit "$data" &
pid=$!
trap 'kill $pid $launcher 2>/dev/null || true' EXIT
win=$(eventually visible_window "^Corvanna Test" $pid) || fail "no window"
xdotool windowfocus --sync "$win"

/usr/bin/python3 "$here/SearchWalk.py" "$win"

# The hit shown, printed: the print dialog offers a PDF file named after it in the home folder.
keys ctrl+p
shown() { xdotool search --onlyvisible --pid "$pid" --name "^$1\$" >/dev/null 2>&1; }
eventually shown "Печать объекта" || fail "Ctrl+P shows no print dialog"
keys Return
pdf_holds() { [ -f "$HOME/Сад.pdf" ] && pdftotext "$HOME/Сад.pdf" - | grep -q "Посадить яблони"; }
eventually pdf_holds || fail "the printout $HOME/Сад.pdf does not hold the note's text"
echo "Ctrl+P, Enter -> $HOME/Сад.pdf holds the note"

# A text file made a note of the folder: the root, the folder, Ctrl+O, the file's path typed
# into the file dialog.
xdotool windowfocus --sync "$win"
keys Home Down ctrl+o
eventually shown LoadFromFile || fail "Ctrl+O shows no file dialog"
xdotool type --delay 40 "$scratch/list.txt"
keys Return
holds() { "$vmf" tree "$data" 2>/dev/null | grep -q -- "$1"; }
eventually holds "Список дел" || fail "the file's note was not saved"
"$vmf" cat "$data/Notes.VMF" "Записи/Список дел" | grep -q "позвонить маме" ||
    fail "the file's note lacks its second line"
echo "Ctrl+O, the file -> the note 'Список дел' is saved"
echo "search session as expected"
