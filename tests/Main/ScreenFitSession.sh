#!/usr/bin/env bash
# Runs the real window at a scale on the screen that xvfb-run gives it and checks that the whole
# window lies on the screen, so that its menus and toolbars can be reached.
#   ScreenFitSession.sh <vestamoor executable> <scratch folder> <scale> <width> <height>
set -euo pipefail
program=$1
scratch=$2
export QT_SCALE_FACTOR=$3
width=$4
height=$5
source "$(dirname "$0")/SessionSteps.sh"
fresh_scratch "$scratch"

"$program" "$scratch/no-data" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

win=$(eventually visible_window '^Corvanna Test$') || fail "no window captioned 'Corvanna Test'"
eval "$(xdotool getwindowgeometry --shell "$win")"
echo "window ${WIDTH}x${HEIGHT} at $X,$Y on ${width}x${height} at scale $QT_SCALE_FACTOR"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] || fail "the window starts above or left of the screen"
[ $((X + WIDTH)) -le "$width" ] && [ $((Y + HEIGHT)) -le "$height" ] ||
    fail "the window runs over the screen's right or bottom edge"
