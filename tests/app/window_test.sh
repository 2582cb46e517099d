#!/usr/bin/env bash
# The game in a real window on a virtual X display: it starts, a mouse drag swaps two pieces,
# the picture taken after the swap differs from the one before, and closing the window (as a
# window manager asks) ends it cleanly. A second start checks that the back key leaves too.
#   window_test.sh GAME LEVEL_FILE
set -euo pipefail
game=$1
level=$2

# shellcheck source=tests/app/window_support.sh
source "$(dirname "$0")/window_support.sh"
require_tools Xvfb xvfb-run xdotool
run_on_virtual_display 640x1000x24 "$@"

work=$(mktemp -d /tmp/sugary-window-XXXXXX)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

"$game" --window 512x911 --store "$work/progress.db" --board "$level" --seed 3 --screenshot "$work/shot.png" >"$work/out" 2>"$work/err" </dev/null &
pid=$!
wait_for_window

xdotool windowfocus --sync "$wid" 2>/dev/null || true
sleep 1   # the board settles before it takes a swap

shoot() {   # F12 writes shot-N.png; wait until it is there
  xdotool mousemove --window "$wid" 400 60 key F12
  for _ in $(seq 1 300); do [ -s "$work/shot-$1.png" ] && return 0; sleep 0.1; done
  echo "FAIL: F12 wrote no picture shot-$1.png"; cat "$work/err"; exit 1
}

shoot 1
# The 5 by 5 fixture at the play screen's scale: cell (2, 0) is at window pixel (256, 666).
# Its piece goes right onto (3, 0), lining up three pieces in the bottom row.
xdotool mousemove --window "$wid" 256 666 mousedown 1
for x in 266 276 286 296; do xdotool mousemove --window "$wid" "$x" 666; sleep 0.03; done
xdotool mouseup 1
sleep 2
shoot 2

if cmp -s "$work/shot-1.png" "$work/shot-2.png"; then
  echo "FAIL: the picture did not change after the swap"
  exit 1
fi

python3 "$(dirname "$0")/wm_close.py" "$wid"
wait_until_ended "closing the window"
grep -q "1 swap made" "$work/out" || { echo "FAIL: the game did not count the dragged swap:"; cat "$work/out"; exit 1; }

"$game" --window 512x911 --store "$work/progress.db" --board "$level" >"$work/out" 2>"$work/err" </dev/null &
pid=$!
wait_for_window
xdotool windowfocus --sync "$wid" 2>/dev/null || true
sleep 0.5
xdotool mousemove --window "$wid" 400 60 key Escape
wait_until_ended "the back key"
echo "PASS: window opened, the drag swapped, closing and the back key both ended the game"
