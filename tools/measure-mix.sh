#!/usr/bin/env bash
# Measures the sound mix of a bot session in the real window: peak, loudness, full-scale samples.
#
# The game runs windowed under Xvfb with SDL's dummy audio driver, which mixes in real time into
# nothing; the device's post-mix tap adds up every buffer and logs the totals when the game
# quits. A session takes as long as it plays.
#
#   tools/measure-mix.sh [seconds (300)] [seed (3)] [display (:15)] [build dir (build)]
#
# The game finds its data beside itself: a copied binary needs the build's assets folder next
# to it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
seed=${2:-3}
display=${3:-:15}
build=${4:-build}

data=$(mktemp -d)
log=$(mktemp)
Xvfb "$display" -screen 0 1366x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$data" "$log"' EXIT
sleep 1

DISPLAY=$display SDL_AUDIODRIVER=dummy "$build/undead-avenue" --autoplay --no-ads --seed "$seed" \
  --seconds "$seconds" --data-dir "$data" 2>"$log" >/dev/null || true

if ! grep -E "AUDIO: (playing|mixed|the limiter|one-shots)" "$log"; then
  echo "measure-mix: the game logged no mix totals; its log ends:" >&2
  tail -20 "$log" >&2
  exit 1
fi
