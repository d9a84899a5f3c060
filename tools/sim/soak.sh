#!/usr/bin/env bash
# The long soak: random levels (any of the game's) with random seeds, played by random tappers and by the solver
# with and without noise, under AddressSanitizer + UndefinedBehaviorSanitizer. Every level must end in a
# win or a defeat within the simulator's bound, without a sanitizer report or a leak.
#
#   tools/sim/soak.sh [LEVELS] [SEED]     default 1000 levels from seed 1, one shard per core
#
# Builds the asan flavour first (scripts/build.sh asan); VOSK_SOAK_BUILD=DIR uses an existing build instead.
set -euo pipefail
cd "$(dirname "$0")/../.."
levels=${1:-1000}
seed=${2:-1}
jobs=${VOSK_SOAK_JOBS:-$(nproc)}
build=${VOSK_SOAK_BUILD:-build/asan}
if [ -z "${VOSK_SOAK_BUILD:-}" ]; then scripts/build.sh asan; fi
sim="$build/vosk-sim"
[ -x "$sim" ] || { echo "soak: no $sim" >&2; exit 2; }

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
logs=$(mktemp -d)
start=$(date +%s)
pids=()
for ((shard = 0; shard < jobs; shard++)); do
  count=$(( levels / jobs + (shard < levels % jobs ? 1 : 0) ))
  [ "$count" -gt 0 ] || continue
  "$sim" --soak "$count" --seed $(( seed * 1000 + shard )) --quiet > "$logs/$shard.log" 2>&1 &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
for f in "$logs"/*.log; do
  if grep -q "FAILED\|ERROR: \|runtime error" "$f"; then cat "$f"; else tail -n 1 "$f"; fi
done
rm -rf "$logs"
echo "soak: $levels levels in $(( $(date +%s) - start )) s wall, $jobs shards: $([ $failed = 0 ] && echo passed || echo FAILED)"
exit $failed
