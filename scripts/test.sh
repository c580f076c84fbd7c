#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
"./scripts/build.sh" --werror
jobs=$(nproc 2>/dev/null || echo 4)
# Screenshot tests want an X display; give them a virtual one when there is none.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build --output-on-failure --parallel "$jobs"
fi
exec ctest --test-dir build --output-on-failure --parallel "$jobs"
