#!/usr/bin/env bash
# Configures and builds one flavour: scripts/build.sh release|asan|tsan|fuzz (VOSK_JOBS=N limits the
# parallel jobs). The fuzz flavour is a clang build of the fuzz targets only.
set -euo pipefail
cd "$(dirname "$0")/.."
flavour=${1:-release}
jobs=${VOSK_JOBS:-$(nproc)}
case "$flavour" in
  release) args=(-DCMAKE_BUILD_TYPE=Release) ;;
  asan)    args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOSK_SANITIZE=address,undefined -DVOSK_BENCHMARKS=OFF) ;;
  tsan)    args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOSK_SANITIZE=thread -DVOSK_BENCHMARKS=OFF -DVOSK_FRONTEND=OFF) ;;
  fuzz)    args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
                 -DVOSK_FUZZ=ON -DVOSK_BENCHMARKS=OFF -DVOSK_FRONTEND=OFF) ;;
  *) echo "usage: scripts/build.sh release|asan|tsan|fuzz" >&2; exit 2 ;;
esac
cmake -S . -B "build/$flavour" -G Ninja "${args[@]}" >/dev/null
if [ "$flavour" = fuzz ]; then
  cmake --build "build/$flavour" -j"$jobs" --target fuzz
else
  cmake --build "build/$flavour" -j"$jobs"
fi
