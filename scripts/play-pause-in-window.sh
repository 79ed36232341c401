#!/bin/bash
# Plays pause, the count-in and the exit dialog in a real window under Xvfb :21 (no window
# manager), grabs the window at each step into the folder given, and prints the trace's states.
set -u
B=${UA_GAME:-build/undead-avenue}
g() { python3 "$(dirname "$0")/../tools/x-grab.py" :21 432 768 "$1" 467 0; }; G=g
O=${1:-/tmp/pause-shots}; mkdir -p $O
d=$(mktemp -d)
Xvfb :21 -screen 0 1366x768x24 >/dev/null 2>&1 &
XPID=$!
sleep 1
export DISPLAY=:21 SDL_AUDIODRIVER=dummy
$B --no-ads --data-dir $d --set-int KORMI_TUTORIAL_AUTO_DISPLAY=1 --trace $d/t.jsonl > $d/out.txt 2>&1 &
GPID=$!
WID=$(xdotool search --sync --name "Undead Avenue" | head -1)
sleep 3
eval $(xdotool getwindowgeometry --shell $WID); echo "window $X,$Y ${WIDTH}x$HEIGHT"
xdotool windowfocus $WID; sleep 0.5
xdotool key Escape; sleep 1; $G $O/title-exit.png
xdotool key Escape; sleep 1; $G $O/title-after-no.png
xdotool key Return; sleep 1.0      # PLAY via the focus ring
xdotool key Escape; sleep 1.5; $G $O/pause.png
xdotool key Escape; sleep 0.4; $G $O/countin.png; sleep 3
xdotool windowminimize $WID; sleep 2
xdotool windowmap $WID 2>/dev/null; xdotool windowfocus $WID; sleep 1; $G $O/after-minimise.png
xdotool key Escape; sleep 1; xdotool key Escape; sleep 6; $G $O/gameover.png
xdotool key Escape; sleep 1; $G $O/gameover-exit.png
xdotool key Tab; sleep 0.3; xdotool key Return; sleep 2
if kill -0 $GPID 2>/dev/null; then echo "still running after Yes"; kill $GPID; fi
wait $GPID; echo "exit code $?"
kill $XPID
python3 - "$d/t.jsonl" <<'PY'
import json,sys
prev=None
for l in open(sys.argv[1]):
    j=json.loads(l)
    ev=[e for e in j['events'] if e.startswith('state') or e.startswith('died')]
    ui=[u for u in j['ui_visible'] if u in ('pauseUI','pauseCountIn','exitDialog')]
    key=(j['state'],tuple(ui))
    if key!=prev or ev:
        print(j['frame'], round(j['t'],2), j['state'], ui, ev, j.get('death_cause'))
        prev=key
PY
