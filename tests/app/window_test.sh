#!/usr/bin/env bash
# The game in a real window on a virtual X display: it starts, a mouse drag swaps two pieces,
# the picture taken after the swap differs from the one before, and closing the window (as a
# window manager asks) ends it cleanly. A second start checks that the back key leaves too.
#   window_test.sh GAME LEVEL_FILE
set -euo pipefail
game=$1
level=$2

for tool in Xvfb xvfb-run xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (scripts/setup.sh installs it); the window test needs it"
    exit 77
  fi
done

if [ "${1:-}" != "--inside" ] && [ -z "${SUGARY_INSIDE_XVFB:-}" ]; then
  export SUGARY_INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 640x1000x24" "$0" "$@"
fi

work=$(mktemp -d /tmp/sugary-window-XXXXXX)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
# X and SDL libraries keep caches alive at exit; they are not the game's leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_AUDIODRIVER=dummy

"$game" --window 512x911 --store "$work/progress.db" --board "$level" --seed 3 --screenshot "$work/shot.png" >"$work/out" 2>"$work/err" </dev/null &
pid=$!

wid=""
for _ in $(seq 1 1200); do   # up to 120 s: a sanitizer build on a busy two-core machine starts slowly
  wid=$(xdotool search --name '^sugary$' 2>/dev/null | head -n1 || true)
  [ -n "$wid" ] && break
  if ! kill -0 "$pid" 2>/dev/null; then echo "FAIL: the game ended before its window opened:"; cat "$work/err"; exit 1; fi
  sleep 0.1
done
[ -n "$wid" ] || { echo "FAIL: no window titled sugary appeared"; cat "$work/err"; exit 1; }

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

close_and_wait() {   # $1: how it was closed, for the message
  for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then echo "FAIL: $1 did not end the game"; exit 1; fi
  if ! wait "$pid"; then echo "FAIL: the game did not end cleanly after $1:"; cat "$work/err"; exit 1; fi
}

python3 "$(dirname "$0")/wm_close.py" "$wid"
close_and_wait "closing the window"
grep -q "1 swap made" "$work/out" || { echo "FAIL: the game did not count the dragged swap:"; cat "$work/out"; exit 1; }

"$game" --window 512x911 --store "$work/progress.db" --board "$level" >"$work/out" 2>"$work/err" </dev/null &
pid=$!
wid=""
for _ in $(seq 1 1200); do   # up to 120 s: a sanitizer build on a busy two-core machine starts slowly
  wid=$(xdotool search --name '^sugary$' 2>/dev/null | head -n1 || true)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "FAIL: no window on the second start"; cat "$work/err"; exit 1; }
xdotool windowfocus --sync "$wid" 2>/dev/null || true
sleep 0.5
xdotool mousemove --window "$wid" 400 60 key Escape
close_and_wait "the back key"
echo "PASS: window opened, the drag swapped, closing and the back key both ended the game"
