#!/usr/bin/env bash
# Sets everything up, builds, and runs the whole test suite, then all of it again under ASan+UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)

scripts/check-format.sh

# The model generator's checks guard the committed models against drift.
if command -v python3 >/dev/null; then python3 tools/test_make_models.py; fi
# The frame cost reads callgrind's listings, whose form depends on where they are made.
if command -v python3 >/dev/null; then python3 tools/test_frame_cost.py; fi

(cd build && ctest --output-on-failure -j"$jobs" --timeout 600)

# The game killed at 50 random moments while it writes: nothing it had stored is lost and the
# database stays sound (scripts/crashloop.sh N runs longer loops). Then a full disk: the game
# plays on, warns once and keeps what was stored.
python3 tools/crashloop.py 50 --max-delay 0.8 --full-disk

# Lifetimes, routines and arithmetic are checked under AddressSanitizer and UBSan in a build of
# their own; -O1 keeps the scenario tests quick enough, and -g1 (line tables, no variables) is all
# a sanitizer's report needs while costing a fifth less compile time and disk than full debug info.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
  -DUA_SANITIZE=ON -DUA_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Mesa's software rasteriser starts a thread per core and stops them as the process exits; the leak
# check stops the world at exit too, and a rasteriser thread still leaving then crashes the checker
# itself ("Tracer caught signal 11", seen under a fully loaded machine). Rasterising in the
# drawing thread leaves no such threads.
# The two sweeps of every street joint are arithmetic over the street builder's output, already
# run in the build above; under the sanitizers they took a fifth of this pass's time.
sweeps='^StreetJointsTest\.(FromEveryTurnIntoAHorizontalStreetNoWayLeavesTheRoadAlive|EveryStreetEndAndEveryTurnJoinsRoadAndWallsEdgeToEdge)$'
(cd build-asan && LP_NUM_THREADS=0 ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j"$jobs" --timeout 900 -LE display -E "$sweeps")
# Mesa's driver is unloaded before the leak check runs, so what it never frees shows up as leaks
# of an unknown module; the tests that draw are checked for everything but leaks.
(cd build-asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j"$jobs" --timeout 900 -L display)

# The same game built for the browser and played in headless Chromium: title, PLAY, taps, a
# death, RETRY, a reload, offline. Unoptimised, the page builds in about 5 minutes on two cores
# instead of 8 and still plays the test, only slower.
UA_WEB_BUILD_TYPE=${UA_WEB_BUILD_TYPE:-None} scripts/web.sh --test
