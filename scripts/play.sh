#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game (in a window, or headless without a display).
# Extra arguments go to the game: ./scripts/play.sh --size 1080x1920
set -euo pipefail
cd "$(dirname "$0")/.."
"./scripts/build.sh"
exec ./build/apps/game/corridors "$@"
