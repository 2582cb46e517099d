#!/usr/bin/env bash
# The display goes away under a running game (its X server is killed): the game says so,
# saves the progress and ends by itself with exit code 1, instead of hanging.
#   window_display_lost_test.sh GAME LAB
set -euo pipefail
game=$1
lab=$2

# shellcheck source=tests/app/window_support.sh
source "$(dirname "$0")/window_support.sh"
require_tools Xvfb xdotool

work=$(mktemp -d /tmp/sugary-displaylost-XXXXXX)
xpid=""
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; [ -n "$xpid" ] && kill "$xpid" 2>/dev/null; rm -rf "$work"' EXIT
store="$work/progress.db"
# The last save was on no day of the month at all, so this start is a new day: only a save
# made by this run writes today's day.
save_steps "$lab" "$store" init "set AvailableLevelIndex 7" "set sign_flag true" "set day_recode 0"

# A server of our own (its display number from -displayfd), so the test can end it.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 640x1000x24 >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

"$game" --window 512x911 --store "$store" >"$work/out" 2>"$work/err" </dev/null &
pid=$!
wait_for_window
sleep 3   # loading, then the map

kill -9 "$xpid"
wait "$xpid" 2>/dev/null || true
xpid=""
for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then echo "FAIL: the game still runs 30 s after its display went away"; exit 1; fi
code=0
wait "$pid" || code=$?
pid=""
[ "$code" = 1 ] || { echo "FAIL: the game ended with $code, not 1:"; cat "$work/err"; exit 1; }
grep -q "the connection to the display was lost" "$work/err" || { echo "FAIL: the game did not say why it ended:"; cat "$work/err"; exit 1; }
today=$(date +%-d)
"$lab" save show --store "$store" | grep -q "\"day_recode\": $today," ||
  { echo "FAIL: the progress was not saved as the game ended"; "$lab" save show --store "$store" | grep day_recode; exit 1; }
echo "PASS: losing the display saves the progress and ends the game with exit code 1"
