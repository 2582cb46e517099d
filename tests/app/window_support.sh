#!/usr/bin/env bash
# What the window tests share, sourced by each: the tools they need, a virtual X display, the
# game's environment under test, and waiting for its window to open and for it to end. The
# caller keeps the game's process id in $pid and its standard error in $work/err.

# Skips the test (exit code 77) when one of the tools is missing.
require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: $tool is not installed (scripts/setup.sh installs it); the window test needs it"
      exit 77
    fi
  done
}

# Runs the calling script again on a virtual display of its own, WIDTHxHEIGHTxDEPTH ($1);
# the rest are the script's arguments. Inside that display it returns at once.
run_on_virtual_display() {
  local screen=$1
  shift
  if [ -z "${SUGARY_INSIDE_XVFB:-}" ]; then
    export SUGARY_INSIDE_XVFB=1
    exec xvfb-run -a -s "-screen 0 $screen" "$0" "$@"
  fi
}

# X and SDL libraries keep caches alive at exit; they are not the game's leaks. No sound card.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_AUDIODRIVER=dummy

# Runs `LAB save STEP --store STORE` for each STEP after the first two arguments.
save_steps() {
  local lab=$1 store=$2 step
  shift 2
  for step in "$@"; do
    # shellcheck disable=SC2086
    "$lab" save $step --store "$store" >/dev/null
  done
}

# Waits for the window titled sugary of the game $pid and names it $wid; fails when the game
# ends first or no window comes.
wait_for_window() {
  wid=""
  for _ in $(seq 1 1200); do   # up to 120 s: a sanitizer build on a busy machine starts slowly
    wid=$(xdotool search --name '^sugary$' 2>/dev/null | head -n1 || true)
    [ -n "$wid" ] && break
    if ! kill -0 "$pid" 2>/dev/null; then echo "FAIL: the game ended before its window opened:"; cat "$work/err"; exit 1; fi
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "FAIL: no window titled sugary appeared"; cat "$work/err"; exit 1; }
}

# Waits up to 30 s for the game $pid to end after $1 (what ended it, for the message), and
# fails unless it ended cleanly.
wait_until_ended() {
  for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then echo "FAIL: $1 did not end the game"; exit 1; fi
  if ! wait "$pid"; then echo "FAIL: the game did not end cleanly after $1:"; cat "$work/err"; exit 1; fi
  pid=""
}
