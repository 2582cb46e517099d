#!/usr/bin/env bash
# The whole game in a real window: Escape is the phone's back key. On the map with no dialog
# open it does nothing (the map has no back key; its home button leads to the home screen);
# with a dialog open it closes the dialog; on the home screen it saves and quits. Closing the
# window quits too, whatever is open, after saving.
#   window_back_key_test.sh GAME LAB
set -euo pipefail
game=$1
lab=$2

# shellcheck source=tests/app/window_support.sh
source "$(dirname "$0")/window_support.sh"
require_tools Xvfb xvfb-run xdotool
run_on_virtual_display 640x1000x24 "$@"

work=$(mktemp -d /tmp/sugary-backkey-XXXXXX)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
store="$work/progress.db"
# A returning player (level 7, today's sign-in taken): the map opens no dialog by itself.
save_steps "$lab" "$store" init "set AvailableLevelIndex 7" "set sign_flag true"

start() {
  "$game" --window 512x911 --store "$store" --screenshot "$work/shot.png" >"$work/out" 2>"$work/err" </dev/null &
  pid=$!
  wait_for_window
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  sleep 4   # the loading scene, then the map
}
shots=0
shot=""
shoot() {   # F12 writes shot-N.png (N counts up in each run of the game); waits for it, names it $shot
  shots=$((shots + 1))
  xdotool mousemove --window "$wid" 256 450 key F12
  for _ in $(seq 1 300); do [ -s "$work/shot-$shots.png" ] && break; sleep 0.1; done
  [ -s "$work/shot-$shots.png" ] || { echo "FAIL: F12 wrote no picture"; cat "$work/err"; exit 1; }
  sleep 0.2
  shot="$work/shot-$shots.png"
}
alive() { kill -0 "$pid" 2>/dev/null; }
key_back() { xdotool mousemove --window "$wid" 256 450 key Escape; sleep 1.5; }
# Design point (x, y) of the 512 by 911 screen, y up, to a click in the 512 by 911 window.
click() { xdotool mousemove --window "$wid" "$1" $((911 - $2)) click 1; sleep 1.5; }

# The map moves (clouds, a balloon), so two pictures are told apart by a grid of 80 pixels:
# another screen or a dialog changes far more of them than the map's own motion does.
grid=""
for x in 30 80 130 180 230 280 330 380 430 480; do for y in 120 220 320 420 520 620 720 820; do grid="$grid $x,$y"; done; done
differs() {   # $1 $2: pictures; true when over a quarter of the grid's pixels changed clearly
  # shellcheck disable=SC2086
  paste <(python3 "$(dirname "$0")/png_pixel.py" "$1" $grid) <(python3 "$(dirname "$0")/png_pixel.py" "$2" $grid) |
    awk '{ d = ($1-$4)^2 + ($2-$5)^2 + ($3-$6)^2; if (d > 3600) n++ } END { exit !(n > 20) }'
}

start
shoot; map=$shot
key_back
alive || { echo "FAIL: the back key on the map quit the game"; cat "$work/err"; exit 1; }
shoot
if differs "$map" "$shot"; then echo "FAIL: the back key on the map changed the screen ($shot)"; exit 1; fi

click 460 38   # the bottom bar's shop button opens the coin shop
shoot
differs "$map" "$shot" || { echo "FAIL: the shop button opened nothing ($shot)"; exit 1; }
key_back
alive || { echo "FAIL: the back key over the shop quit the game"; exit 1; }
shoot
if differs "$map" "$shot"; then echo "FAIL: the back key did not close the shop ($shot)"; exit 1; fi

click 63 38    # the home button
shoot
differs "$map" "$shot" || { echo "FAIL: the home button did not lead to the home screen ($shot)"; exit 1; }
key_back
wait_until_ended "the back key on the home screen"
shots=0

# Closing the window with a dialog open quits as well.
start
click 460 38
python3 "$(dirname "$0")/wm_close.py" "$wid"
wait_until_ended "closing the window over the shop"
echo "PASS: back on the map does nothing, closes a dialog, quits from home; closing the window quits"
