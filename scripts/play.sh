#!/usr/bin/env bash
# Sets everything up, builds, and starts the game in a window (or headless when no display exists).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play: no display found; running under xvfb-run (nothing will be visible)" >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build/undead-avenue "$@"
fi
exec build/undead-avenue "$@"
