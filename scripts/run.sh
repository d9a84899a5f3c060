#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the game and starts it; arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release >/dev/null
exec build/release/app/vosk "$@"
