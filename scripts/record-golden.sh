#!/usr/bin/env bash
# Records the expected `sugary-lab play` output of every case in
# tests/fixtures/golden/play_cases.txt into tests/fixtures/golden/play/NAME.json (and, when
# the play ends with an exit code other than 0, that code into NAME.exit).
# Run it after a change that is meant to change how boards play, then review the diff.
#
#   scripts/record-golden.sh [LAB]     LAB: the sugary-lab program (default build/debug/...)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
lab="${1:-$root/build/debug/sugary-lab}"
[ -x "$lab" ] || { echo "record-golden: no sugary-lab program; build first or pass its path" >&2; exit 2; }
cases="$root/tests/fixtures/golden/play_cases.txt"
out="$root/tests/fixtures/golden/play"
mkdir -p "$out"
cd "$root"
n=0
while read -r name level options; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    rm -f "$out/$name.exit"
    code=0
    # shellcheck disable=SC2086  # the options are words
    "$lab" play "$root/$level" $options >"$out/$name.json" 2>/dev/null || code=$?
    if [ "$code" -ne 0 ]; then
        echo "$code" >"$out/$name.exit"
        echo "record-golden: $name ends with exit code $code" >&2
    fi
    n=$((n + 1))
done <"$cases"
echo "recorded $n cases into $out"
