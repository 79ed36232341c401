#!/usr/bin/env bash
# Kills the game N times at random moments while it writes (settings, scores, analytics, the
# cross-promotion cache) and checks after each kill that every write it had made is stored and
# the database is sound; --full-disk also runs it under a file-size limit. tools/crashloop.py
# says what is checked.
#   scripts/crashloop.sh N [--seed S] [--max-delay SECONDS] [--full-disk] [--keep]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -x build/undead-avenue ] || [ ! -x build/promo-server ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build --target undead-avenue promo-server -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
fi
exec python3 tools/crashloop.py "$@"
