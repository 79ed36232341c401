#!/usr/bin/env bash
# Plays HOURS of game time headless with the bot (restarting after every game over) and prints
# memory after the first hour and at the end, crashes and the game's summary.
#   scripts/soak.sh HOURS [--seed S] [--fps F] [--keep]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -x build/undead-avenue ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build --target undead-avenue -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
fi
exec python3 tools/soak.py "$@"
