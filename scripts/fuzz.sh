#!/usr/bin/env bash
# Builds the fuzz harnesses with clang (AddressSanitizer + UndefinedBehaviorSanitizer) and runs
# each for SECONDS (default 60), seeded from the project's own files (tests/fuzz/seeds.txt)
# and a dictionary per harness (tests/fuzz/dict/). Exits 1 if any harness crashed; the input
# that did is named, to be kept under tests/fixtures/fuzz/HARNESS/ as a test.
# Usage: scripts/fuzz.sh [SECONDS] [HARNESS...]   (harnesses: level layout xml_data host_answer store game)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "fuzz: SECONDS must be a whole number of 1 or more, not '$seconds'" >&2
  exit 2
fi

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  while read -r name _; do
    [[ -z "$name" || "$name" == \#* ]] || harnesses+=("$name")
  done < tests/fuzz/seeds.txt
fi

bash scripts/setup.sh
cmake --preset fuzz >/dev/null  # again each time: the preset's flags may have changed
bash scripts/build.sh fuzz fuzzers >/dev/null

work=build/fuzz/fuzzing
# Saves and level files are written for every input: keep them in memory when we can.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
# The game's caches live until exit; they are not leaks of one input.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# Every report stops the run except the few library ones named in ubsan.supp.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}print_stacktrace=1:halt_on_error=1:suppressions=$PWD/tests/fuzz/ubsan.supp"

# Copies the seed files of a harness into its working corpus (which the fuzzer grows).
seed_corpus() {
  local name=$1 corpus=$2 line pattern file
  line=$(awk -v n="$name" '$1 == n { $1 = ""; print }' tests/fuzz/seeds.txt)
  for pattern in $line; do
    for file in $pattern; do
      [ -f "$file" ] && cp -f "$file" "$corpus/seed-$(basename "$file")"
    done
  done
  for file in tests/fixtures/fuzz/"$name"/*; do
    [ -f "$file" ] && cp -f "$file" "$corpus/kept-$(basename "$file")"
  done
  if [ "$name" = store ]; then
    # Saves as the game writes them: a first start, and one with progress in it.
    local lab=build/fuzz/sugary-lab
    rm -f "$corpus"/seed-first.db "$corpus"/seed-progress.db
    "$lab" save init --store "$corpus/seed-first.db" >/dev/null
    "$lab" save init --store "$corpus/seed-progress.db" >/dev/null
    "$lab" save set coin 4242 --store "$corpus/seed-progress.db" >/dev/null
    "$lab" save set AvailableLevelIndex 12 --store "$corpus/seed-progress.db" >/dev/null
  fi
  return 0
}

failed=()
for name in "${harnesses[@]}"; do
  program=build/fuzz/tests/fuzz_$name
  if [ ! -x "$program" ]; then
    echo "fuzz: no harness '$name' (see tests/fuzz/seeds.txt)" >&2
    exit 2
  fi
  corpus=$work/corpus/$name
  crashes=$work/crashes/$name
  mkdir -p "$corpus" "$crashes"
  seed_corpus "$name" "$corpus"
  echo "fuzz: $name for ${seconds}s ($(ls "$corpus" | wc -l) inputs in the corpus)"
  if ! "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -dict="tests/fuzz/dict/$name.dict" -artifact_prefix="$crashes/" -print_final_stats=1 \
      "$corpus" >"$work/$name.log" 2>&1; then
    failed+=("$name")
    echo "fuzz: $name FOUND A CRASH; the last lines of $work/$name.log:" >&2
    tail -n 40 "$work/$name.log" >&2
    echo "fuzz: the input is in $crashes/; keep it as a test with" >&2
    echo "  cp $crashes/<file> tests/fixtures/fuzz/$name/" >&2
  else
    grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$work/$name.log" | tr '\n' ' ' || true
    echo
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: crashes in: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: no crash in ${harnesses[*]}"
