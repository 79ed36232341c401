#!/bin/bash
# Lets the bot play in a real window under Xvfb :27 (no window manager) for a few minutes,
# grabs the window now and then into the folder given, and prints the deaths, streets and
# boardings from the trace, with the window's frame log.
set -u
B=${UA_GAME:-build/undead-avenue}
SECONDS_TO_PLAY=${2:-240}
O=${1:-/tmp/bot-shots}; mkdir -p "$O"
d=$(mktemp -d)
Xvfb :27 -screen 0 1366x768x24 >/dev/null 2>&1 &
XPID=$!
sleep 1
export DISPLAY=:27 SDL_AUDIODRIVER=dummy
$B --autoplay --no-ads --data-dir "$d" --trace "$d/t.jsonl" --trace-every 6 > "$d/out.txt" 2>&1 &
GPID=$!
WID=$(xdotool search --sync --name "Undead Avenue" | head -1)
sleep 2
eval "$(xdotool getwindowgeometry --shell "$WID")"; echo "window $X,$Y ${WIDTH}x$HEIGHT"
for at in 30 90 150; do
  [ "$at" -lt "$SECONDS_TO_PLAY" ] || break
  sleep $((at - ${last:-0})); last=$at
  python3 "$(dirname "$0")/../tools/x-grab.py" :27 "$WIDTH" "$HEIGHT" "$O/bot-window-${at}s.png" "$X" "$Y"
done
sleep $((SECONDS_TO_PLAY - ${last:-0}))
# A terminate is a close: the game quits and logs its frames.
kill "$GPID"
wait "$GPID"
kill "$XPID"
grep 'WINDOW:' "$d/out.txt"
python3 - "$d/t.jsonl" <<'PY'
import json, sys
streets, boards, deaths, last = [], [], [], None
for line in open(sys.argv[1]):
    j = json.loads(line)
    last = j
    for e in j["events"]:
        if e.startswith("street:"): streets.append(e.split(":")[1])
        if e.startswith("board:"): boards.append(e[6:])
        if e.startswith("died:"): deaths.append((round(j["t"], 1), e[5:], j["player_street_mode"], j["is_player"], round(j["vx"], 2)))
print(f"played {last['t']:.0f} s of game time, {last['frame']} frames")
print("streets:", " ".join(s[7:] for s in streets))
print("boardings:", " ".join(boards))
print("deaths:", deaths if deaths else "none")
PY
