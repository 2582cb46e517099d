#!/usr/bin/env bash
# The game in a real window on a virtual X display, on two promises of the desktop window:
#  - a seed makes the window's board repeatable: two window runs with the same seed
#    end on the same picture, and the board in it is the one the offscreen picture shows;
#  - a window resized to another shape keeps the design screen's shape between black bars,
#    and the mouse reaches the board through the same bars (a drag in the taller window swaps).
#   window_shape_test.sh GAME LEVEL_FILE
set -euo pipefail
game=$1
level=$2
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/app/window_support.sh
source "$here/window_support.sh"
require_tools Xvfb xvfb-run xdotool python3
run_on_virtual_display 1200x1600x24 "$@"

work=$(mktemp -d /tmp/sugary-shape-XXXXXX)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; [ -f "$work/err" ] && cat "$work/err"; exit 1; }
# Exits 0 when two pictures of the same size show the same board: on a grid of points 8
# pixels apart, all but 3 in 100 have a pixel within 2 of them in the other picture that is
# within 12 of their colour in every channel. The window's renderer and the offscreen one
# may place an edge a pixel apart; another board differs in whole cells.
same_board() {
  python3 - "$here" "$1" "$2" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from png_pixel import read_png
(w, h, ca, ra), (wb, hb, cb, rb) = read_png(sys.argv[2]), read_png(sys.argv[3])
if (w, h) != (wb, hb):
    sys.exit(1)
def matched(x, y):
    for y2 in range(max(0, y - 2), min(h, y + 3)):
        for x2 in range(max(0, x - 2), min(w, x + 3)):
            if max(abs(ra[y][x * ca + i] - rb[y2][x2 * cb + i]) for i in range(3)) <= 12:
                return True
    return False
points = [(x, y) for y in range(4, h, 8) for x in range(4, w, 8)]
unmatched = sum(1 for x, y in points if not matched(x, y))
sys.exit(0 if unmatched * 100 <= 3 * len(points) else 1)
PY
}

# --- A seed makes the window's board repeatable -------------------------------------------
# Level 1 starts from pieces the generator deals: without a seed the clock would decide them.
seeded=(--board 1 --seed 11 --frames 90)
for run in 1 2; do
  "$game" --window 512x911 "${seeded[@]}" --screenshot "$work/window-$run.png" \
    >"$work/out" 2>"$work/err" </dev/null || fail "seeded window run $run did not end cleanly"
  [ -s "$work/window-$run.png" ] || fail "seeded window run $run wrote no picture"
done
cmp -s "$work/window-1.png" "$work/window-2.png" || fail "two window runs with seed 11 ended on different pictures"
"$game" --window 512x911 --board 1 --seed 12 --frames 90 --screenshot "$work/window-other.png" \
  >"$work/out" 2>"$work/err" </dev/null || fail "the window run with seed 12 did not end cleanly"
same_board "$work/window-1.png" "$work/window-other.png" && fail "seeds 11 and 12 dealt the same board"
"$game" --offscreen "${seeded[@]}" --screenshot "$work/offscreen.png" >"$work/out" 2>"$work/err" </dev/null ||
  fail "the offscreen run did not end cleanly"
same_board "$work/window-1.png" "$work/offscreen.png" ||
  fail "the seeded window shows another board than the offscreen picture with the same seed"

# --- A resized window keeps the shape; the mouse follows the bars ---------------------------
"$game" --window 512x911 --store "$work/progress.db" --board "$level" --seed 3 --screenshot "$work/tall.png" \
  >"$work/out" 2>"$work/err" </dev/null &
pid=$!
wait_for_window
# Taller than the design: one pixel a design unit, bars of 244.5 pixels above and below.
xdotool windowsize --sync "$wid" 512 1400 2>/dev/null || xdotool windowsize "$wid" 512 1400
xdotool windowfocus --sync "$wid" 2>/dev/null || true
sleep 1   # the board settles before it takes a swap
xdotool mousemove --window "$wid" 500 1390 key F12
for _ in $(seq 1 300); do [ -s "$work/tall-1.png" ] && break; sleep 0.1; done
[ -s "$work/tall-1.png" ] || fail "F12 wrote no picture in the resized window"
# The board sits as in a 512 by 911 picture, 244 pixels lower (the level's pieces are fixed,
# so the settled board is the same whatever the seed), between black bars.
"$game" --offscreen --board "$level" --seed 3 --frames 60 --screenshot "$work/design.png" \
  >"$work/out-design" 2>&1 </dev/null || fail "the offscreen run of the settled board did not end cleanly"
python3 - "$here" "$work/tall-1.png" "$work/design.png" <<'PY' || fail "the taller window does not show the design screen between bars"
import sys
sys.path.insert(0, sys.argv[1])
from png_pixel import read_png
(w, h, ct, tall), (_, _, cd, design) = read_png(sys.argv[2]), read_png(sys.argv[3])
rgb = lambda rows, c, x, y: tuple(rows[y][x * c:x * c + 3])
if (w, h) != (512, 1400):
    sys.exit(f"the picture of the resized window is {w} by {h}, not 512 by 1400")
for x, y in [(256, 100), (256, 1300), (10, 10), (500, 1395)]:
    if rgb(tall, ct, x, y) != (0, 0, 0):
        sys.exit(f"pixel {x},{y} is {rgb(tall, ct, x, y)}, not a black bar")
# Cell (c, r) of the 5 by 5 board is at pixel (146 + 55c, 666 - 55r) of the design screen.
for c in range(5):
    for r in range(5):
        x, y = 146 + 55 * c, 666 - 55 * r
        a, b = rgb(tall, ct, x, y + 244), rgb(design, cd, x, y)
        if max(abs(p - q) for p, q in zip(a, b)) > 8:
            sys.exit(f"cell ({c}, {r}) shows {a} in the taller window, {b} on the design screen")
PY
# Cell (2, 0) is now at pixel (256, 910): stretched over the window it would be a cell and a
# half higher, and the drag would miss the bottom row's line.
xdotool mousemove --window "$wid" 256 910 mousedown 1
for x in 266 276 286 296; do xdotool mousemove --window "$wid" "$x" 910; sleep 0.03; done
xdotool mouseup 1
sleep 1
xdotool mousemove --window "$wid" 400 60 key Escape
for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the back key did not end the game"
wait "$pid" || fail "the game did not end cleanly"
pid=""
grep -q "1 swap made" "$work/out" || { cat "$work/out"; fail "the drag in the taller window did not swap"; }
echo "PASS: a seeded window repeats its board and matches the offscreen one; a resized window keeps its shape and its mouse"
