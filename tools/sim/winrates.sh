#!/usr/bin/env bash
# The win-rate table: every level over RUNS seeds with the in-app tuning, one level per core.
#
#   tools/sim/winrates.sh [RUNS] [SEED] [vosk-sim flags...]     default 100 runs from seed 1
#   VOSK_SIM=build/release/vosk-sim tools/sim/winrates.sh 100 1 --rescue
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-100}
seed=${2:-1}
shift $(( $# > 2 ? 2 : $# ))
sim=${VOSK_SIM:-build/release/vosk-sim}
[ -x "$sim" ] || { echo "winrates: no $sim (scripts/build.sh release, or set VOSK_SIM)" >&2; exit 2; }
levels=$("$sim" --levels $*)
out=$(mktemp -d)
seq 1 "$levels" | xargs -P "$(nproc)" -I{} sh -c "\"$sim\" --level {} --runs $runs --seed $seed --quiet $* | tail -n 1 > $out/{}.row"
echo "| level | runs | won | won rescued | lost | stuck | proved winnable | proved lost | taps | sim s | wall s | sim s / wall s |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|"
for l in $(seq 1 "$levels"); do cat "$out/$l.row"; done
rm -rf "$out"
