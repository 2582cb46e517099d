#!/usr/bin/env bash
# The layouts on disk are what the layout tools write: a hand edit to a generated layout would
# be lost the next time a tool runs, so it belongs in the tool.
#   layouts_match_tools.sh SOURCE_DIR
set -euo pipefail
src=$1
work=$(mktemp -d /tmp/sugary-layouts-XXXXXX)
trap 'rm -rf "$work"' EXIT
python3 "$src/tools/make_layouts.py" --out "$work" >/dev/null
mkdir -p "$work/reward"
python3 "$src/tools/make_reward_layouts.py" --out "$work/reward" >/dev/null
status=0
for made in "$work"/csb_ui_glen/*.json "$work"/reward/*.json; do
  shipped="$src/assets/csb_ui_glen/$(basename "$made")"
  if ! cmp -s "$made" "$shipped"; then
    echo "FAIL: $shipped differs from what its tool writes (run the tool, or move the edit into it)"
    status=1
  fi
done
exit $status
