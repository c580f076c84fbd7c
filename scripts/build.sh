#!/usr/bin/env bash
# Configures and builds everything into build/ (in parallel, with ccache when present).
# --werror makes warnings errors, as the tests and CI want; without it an existing build/ keeps the
# setting it was configured with, and a new one builds like a plain cmake build (warnings shown only).
set -euo pipefail
cd "$(dirname "$0")/.."
werror=""
for arg in "$@"; do
  case "$arg" in
    --werror) werror="-DCORRIDORS_WERROR=ON" ;;
    *) echo "usage: scripts/build.sh [--werror]" >&2; exit 2 ;;
  esac
done
"./scripts/install-deps.sh"
jobs=$(nproc 2>/dev/null || echo 4)
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${werror} >/dev/null
elif [ -n "$werror" ]; then
  # A build dir configured before (or without the flag) picks it up here.
  cmake -S . -B build ${werror} >/dev/null
fi
cmake --build build --parallel "$jobs" -- -k 0
