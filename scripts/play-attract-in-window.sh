#!/bin/bash
# Leaves the title alone in a real window under Xvfb :23 (no window manager) until the attract
# run starts, grabs it, presses Space to come back, and grabs the title again; the session is
# recorded and then replayed headless against the window's own summary, and the stored settings
# are compared before and after. Pictures go to the folder given.
set -u
B=${UA_GAME:-build/undead-avenue}
g() { python3 "$(dirname "$0")/../tools/x-grab.py" :23 432 768 "$1" 467 0; }
O=${1:-/tmp/attract-shots}; mkdir -p "$O"
d=$(mktemp -d)
$B --settings --data-dir $d --set-int KORMI_COINS=480 --set-int HIGHSCORE=321 \
  --set-int KORMI_TUTORIAL_AUTO_DISPLAY=1 > /dev/null
Xvfb :23 -screen 0 1366x768x24 >/dev/null 2>&1 &
XPID=$!
sleep 1
export DISPLAY=:23 SDL_AUDIODRIVER=dummy
# A first start stores the sound switches and the window's place; the settings are taken after it.
$B --no-ads --data-dir $d --seconds 2 > /dev/null 2>&1
$B --settings --data-dir $d > $d/before.json
$B --no-ads --data-dir $d --seconds 30 --record $d/window.input --summary $d/window.summary \
  --trace $d/t.jsonl > $d/out.txt 2>&1 &
GPID=$!
WID=$(xdotool search --sync --name "Undead Avenue" | head -1)
xdotool windowfocus $WID
sleep 4; g "$O/attract-title.png"
# The window's frames are capped, so game time runs behind the wall clock: wait for the log.
until grep -q "ATTRACT: the title was left alone" $d/out.txt; do sleep 0.1; done
sleep 1.0; g "$O/attract-run.png"
xdotool key space; sleep 1.5; g "$O/attract-back-on-title.png"
wait $GPID; echo "window exit code $?"
kill $XPID
$B --settings --data-dir $d > $d/after.json
if cmp -s $d/before.json $d/after.json; then echo "settings unchanged: $(cat $d/after.json)"
else echo "SETTINGS CHANGED:"; cat $d/before.json $d/after.json; fi
echo "window summary: $(cat $d/window.summary)"
$B --input $d/window.input --verify $d/window.summary > /dev/null 2> $d/replay.txt
echo "headless replay exit code $? ($(grep -c ' dt ' $d/window.input) frames of measured length)"
grep -h "undead-avenue:" $d/replay.txt
python3 - "$d/t.jsonl" <<'PY'
import json,sys
for l in open(sys.argv[1]):
    j=json.loads(l)
    ev=[e for e in j['events'] if e.startswith(('state','attract','died','restart'))]
    if ev: print(j['frame'], round(j['t'],2), j['state'], ev)
PY
