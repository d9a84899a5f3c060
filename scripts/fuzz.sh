#!/usr/bin/env bash
# Runs every fuzz target for a while, all at once: scripts/fuzz.sh [SECONDS] [TARGET...]
# (default 30 seconds each, every target). Builds them first (scripts/build.sh fuzz). Each target starts
# from its seeds (the project's own assets, test data and fuzz/seeds/<target>/) plus what earlier runs
# found (build/fuzz/corpus/<target>/). A crash, a leak, a timeout or a sanitizer report fails the run; the
# input that did it is saved as build/fuzz/artifacts/<target>-*, to become a regression test.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
scripts/build.sh fuzz

out=build/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$out"/fuzz/fuzz_*; do targets+=("$(basename "$exe" | sed 's/^fuzz_//')"); done
fi

# Seed folders and files for a target, besides fuzz/seeds/<target>/.
seeds_for() {
  case "$1" in
    json_file) find assets tests/engine/data tests/frontend/assets -name '*.json' ;;
    scene)     find assets/scenes tests/engine/data/assets/scenes -name '*.json' ! -name build.json ;;
    settings)  find tests -name 'settings*.json' ;;
    lottie_document) find assets/text -name 'Emoji*.json' ;;
  esac
}

mkdir -p "$out/artifacts" "$out/logs"
pids=()
for t in "${targets[@]}"; do
  corpus="$out/corpus/$t"
  mkdir -p "$corpus"
  [ -d "fuzz/seeds/$t" ] && cp -n fuzz/seeds/"$t"/* "$corpus"/ 2>/dev/null || true
  seeds_for "$t" | while read -r f; do cp -n "$f" "$corpus/$(echo "$f" | tr / _)"; done
  dict=()
  case "$t" in json_file|record_reader|settings|scene|lottie_document) dict=(-dict=fuzz/json.dict) ;; esac
  max_len=4096
  [ "$t" = scene ] || [ "$t" = json_file ] || [ "$t" = lottie_document ] && max_len=131072
  [ "$t" = store_open ] && max_len=65536
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$out/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len="$max_len" -timeout=20 -rss_limit_mb=2048 \
    "${dict[@]}" -print_final_stats=1 -artifact_prefix="$out/artifacts/$t-" "$corpus" >"$out/logs/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/logs/$t.log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz $t: clean after $runs inputs"
  else
    failed=1
    echo "fuzz $t: FAILED (log: $out/logs/$t.log)"
    tail -n 40 "$out/logs/$t.log"
  fi
done
exit $failed
