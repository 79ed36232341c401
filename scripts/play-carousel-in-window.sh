#!/bin/bash
# Earns coins in headless bot runs, then plays the character carousel in a real 540x960 window
# under Xvfb :23 (no window manager): RUNNERS, a mouse drag to the cowboy, BUY, the arrows to a
# runner the coins do not reach and back, SELECT, PLAY. Grabs the window at each step into the
# folder given, prints the trace's carousel lines and what the runs stored.
set -u
B=${UA_GAME:-build/undead-avenue}
O=${1:-/tmp/carousel-shots}; mkdir -p "$O"
g() { python3 "$(dirname "$0")/../tools/x-grab.py" :23 540 960 "$1" 0 0; }
d=$(mktemp -d)
$B --headless --autoplay --seconds 240 --data-dir "$d" --set-int KORMI_TUTORIAL_AUTO_DISPLAY=1 |
  tail -1 | python3 -c 'import json,sys; s=json.load(sys.stdin); print("bot runs:", s["game_count"], "coins:", s["coins"])'
Xvfb :23 -screen 0 540x960x24 >/dev/null 2>&1 &
XPID=$!
sleep 1
export DISPLAY=:23 SDL_AUDIODRIVER=dummy
$B --data-dir "$d" --trace "$d/t.jsonl" > "$d/out.txt" 2>&1 &
GPID=$!
WID=$(xdotool search --sync --name "Undead Avenue" | head -1)
sleep 3
eval "$(xdotool getwindowgeometry --shell "$WID")"; echo "window $X,$Y ${WIDTH}x$HEIGHT"
xdotool windowfocus "$WID"; sleep 0.5
click() { xdotool mousemove --window "$WID" "$1" "$2"; sleep 0.1; xdotool click 1; sleep "${3:-1}"; }
click 82 875 2; g "$O/carousel-owned.png"                 # RUNNERS
# A drag to the left across the row, one step a frame or so.
xdotool mousemove --window "$WID" 420 380; sleep 0.1; xdotool mousedown 1
for x in 400 380 360 340 320 300; do xdotool mousemove --window "$WID" $x 380; sleep 0.02; done
xdotool mouseup 1; sleep 1.5; g "$O/carousel-locked.png"
click 270 685 1.5; g "$O/carousel-bought.png"             # BUY
for i in 1 2 3 4 5 6; do xdotool key Right; sleep 0.4; done
sleep 1; g "$O/carousel-too-few-coins.png"
for i in 1 2 3 4 5 6; do xdotool key Left; sleep 0.4; done
sleep 1; g "$O/carousel-cowboy-selectable.png"
click 270 770 2                                           # SELECT
g "$O/start-after-select.png"
click 270 745 3; g "$O/next-run.png"                      # PLAY
kill "$GPID"; wait "$GPID" 2>/dev/null
kill "$XPID"
python3 - "$d/t.jsonl" <<'PY'
import json,sys
prev=None
for l in open(sys.argv[1]):
    j=json.loads(l)
    c=j.get('carousel')
    key=(j['run'], j['state'], c and c['index'])
    if key!=prev:
        print(j['frame'], 'run', j['run'], j['state'], 'coins', j['coins'], 'carousel', c)
        prev=key
PY
$B --data-dir "$d" --settings
grep -i -E "music|environment|currentPlayer" "$d/out.txt" | sort | uniq -c | head
