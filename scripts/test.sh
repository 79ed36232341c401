#!/usr/bin/env bash
# Sets everything up, builds, and runs the whole test suite (plus the engine tests under ASan).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)

# Routines and object lifetimes are checked under AddressSanitizer in a build of their own.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DUA_SANITIZE=ON -DUA_ENGINE_TESTS_ONLY=ON >/dev/null
cmake --build build-asan -j"$jobs" --target ua_engine_tests
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j"$jobs" --timeout 300)

# The model generator's checks guard the committed models against drift.
if command -v python3 >/dev/null; then python3 tools/test_make_models.py; fi

cd build
ctest --output-on-failure -j"$jobs" --timeout 600
