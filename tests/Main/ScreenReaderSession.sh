#!/usr/bin/env bash
# Runs the real window on a store file, on the virtual display that xvfb-run gives it, inside a
# D-Bus session of its own with the accessibility bus that a screen reader listens on, and walks
# it with ScreenReaderWalk.py, which prints what a reader hears.
#   ScreenReaderSession.sh <vestamoor executable> <vmf executable> <example json> <scratch folder>
# Run as: dbus-run-session -- xvfb-run -a ScreenReaderSession.sh ...
set -euo pipefail
program=$1
vmf=$2
example=$3
scratch=$4
here=$(dirname "$0")
source "$here/SessionSteps.sh"
fresh_scratch "$scratch"
mkdir "$scratch/notes"
unset QT_SCALE_FACTOR
"$vmf" import --from json "$example" "$scratch/notes/Work.VMF" >/dev/null

# The accessibility bus, as a desktop session starts it; Qt joins it when a reader asks.
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$program" "$scratch/notes/Work.VMF" &
pid=$!
trap 'kill $pid $launcher 2>/dev/null || true' EXIT

win=$(eventually visible_window '^Corvanna Test$') || fail "no window"
/usr/bin/python3 "$here/ScreenReaderWalk.py" "Работа" "$win"
