#!/usr/bin/env bash
# Builds the fuzz harnesses under the address and undefined-behaviour sanitizers in build-fuzz/ and
# runs their short tests. The game builds with the project's g++, so the harnesses run through the
# plain driver; CXX=clang++ (a clang that takes the whole game) adds the libFuzzer binaries.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORRIDORS_FUZZ=ON \
  -DCORRIDORS_BUILD_TESTS=OFF -DCORRIDORS_BUILD_BENCH=OFF
cmake --build build-fuzz -j "${JOBS:-4}" --target fuzz_slot_table fuzz_pack_listing fuzz_pack_installer \
  fuzz_script fuzz_values fuzz_corridor
ctest --test-dir build-fuzz -R '^fuzz_' --output-on-failure
