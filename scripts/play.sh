#!/usr/bin/env bash
# Sets everything up, builds, and starts the game in a window (or headless when no display exists).
# With --promo first, the local cross-promotion service runs beside it and the start screen shows
# its more-games board.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
run=(build/undead-avenue)
if [ "${1:-}" = "--promo" ]; then
  shift
  log=$(mktemp)
  scripts/promo-server >"$log" 2>&1 &
  server=$!
  trap 'kill "$server" 2>/dev/null; rm -f "$log" "${config:-}"' EXIT
  base=""
  for _ in $(seq 100); do
    base=$(sed -n 's/^promo-server: \(http:[^ ]*\) .*/\1/p' "$log" | head -1)
    [ -n "$base" ] && break
    sleep 0.1
  done
  [ -n "$base" ] || { cat "$log" >&2; echo "play: the promotion service did not start" >&2; exit 1; }
  echo "play: the more-games board comes from $base" >&2
  config=$(mktemp --suffix=.json)
  sed "s|\"crossPromotionBaseUrl\": *\"[^\"]*\"|\"crossPromotionBaseUrl\": \"$base\"|" \
    assets/config.json >"$config"
  run+=(--config "$config")
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play: no display found; running under xvfb-run (nothing will be visible)" >&2
  xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}" "$@"
else
  "${run[@]}" "$@"
fi
