#!/bin/bash
# Plays the more-games board in a real window under Xvfb :25 (no window manager): the local
# promotion service feeds it, a click on the first small picture goes to a stand-in for xdg-open
# that prints the address it was given, and a second start with the service stopped builds the
# board from the cache. Grabs the window into the folder given and prints the board's trace events.
set -u
cd "$(dirname "$0")/.."
B=${UA_GAME:-build/undead-avenue}
O=${1:-/tmp/board-shots}; mkdir -p "$O"
g() { python3 tools/x-grab.py :25 432 768 "$1" 467 0; }
d=$(mktemp -d)
mkdir -p "$d/bin"
printf '#!/bin/sh\necho "xdg-open $*" >> %s/opened.txt\n' "$d" > "$d/bin/xdg-open"
chmod +x "$d/bin/xdg-open"

scripts/promo-server --folder "$d/promo" > "$d/server.txt" 2>&1 &
SPID=$!
for _ in $(seq 50); do grep -q '^promo-server: http' "$d/server.txt" && break; sleep 0.1; done
base=$(sed -n 's/^promo-server: \(http:[^ ]*\) .*/\1/p' "$d/server.txt")
echo "service at $base"
sed "s|\"crossPromotionBaseUrl\": *\"[^\"]*\"|\"crossPromotionBaseUrl\": \"$base\"|" \
  assets/config.json > "$d/config.json"

Xvfb :25 -screen 0 1366x768x24 >/dev/null 2>&1 &
XPID=$!
sleep 1
export DISPLAY=:25 SDL_AUDIODRIVER=dummy PATH="$d/bin:$PATH"
play() {  # $1: trace file
  $B --data-dir "$d/data" --config "$d/config.json" --set-int KORMI_TUTORIAL_AUTO_DISPLAY=1 \
    --trace "$1" > "$d/out.txt" 2>&1 &
  GPID=$!
  WID=$(xdotool search --sync --name "Undead Avenue" | head -1)
  sleep 4
  xdotool windowfocus "$WID"; sleep 0.3
}
play "$d/first.jsonl"
g "$O/board-portrait.png"
# The first small picture of the portrait card.
xdotool mousemove --window "$WID" 82 436 click 1; sleep 1
kill $GPID; wait $GPID 2>/dev/null
echo "the URL opener was asked: $(cat "$d/opened.txt" 2>/dev/null || echo nothing)"

kill $SPID; wait $SPID 2>/dev/null
echo "service stopped; second start"
play "$d/second.jsonl"
g "$O/board-from-cache.png"
kill $GPID; wait $GPID 2>/dev/null
kill $XPID
for f in first second; do
  echo "$f start: $(grep -o '"promo:[a-z]*"' "$d/$f.jsonl" | tr '\n' ' ')"
done
echo "requests the service saw on the first start: $(grep -c GET "$d/server.txt")"
