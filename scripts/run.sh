#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the game and starts it; arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Quiet when the build works; its output when it does not.
if ! log=$(scripts/build.sh release 2>&1); then
  printf '%s\n' "$log" >&2
  exit 1
fi
exec build/release/vosk "$@"
