#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the game and starts it; arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# The build shows its progress: the first one compiles everything and takes a few minutes.
echo "run.sh: building the game into build/release (the first build takes a few minutes)" >&2
if ! scripts/build.sh release >&2; then
  echo "run.sh: the build failed; its messages are above" >&2
  exit 1
fi
exec build/release/vosk "$@"
