#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs every test: a release build, then the same tests
# under AddressSanitizer + UndefinedBehaviorSanitizer, then the advert-revenue forwarding (which runs on
# the mediation SDK's own thread) under ThreadSanitizer, then every fuzz target for a short, fixed time.
# Fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=${VOSK_JOBS:-$(nproc)}

scripts/build.sh release
ctest --test-dir build/release --output-on-failure -j"$jobs" --timeout 600

scripts/build.sh asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan --output-on-failure -j"$jobs" --timeout 900

# Only the impression-forwarding tests: they run the SDK's thread against the game's, and keep CI short.
scripts/build.sh tsan
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 build/tsan/tests/game_tests --gtest_filter='ImpressionForwarding.*'

# The readers of files and saved data against generated inputs (clang's libFuzzer, ASan + UBSan).
scripts/fuzz.sh "${VOSK_FUZZ_SECONDS:-30}"
