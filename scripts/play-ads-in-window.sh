#!/bin/bash
# Plays the ads in a real window under Xvfb :22 (no window manager): five rewarded videos (the
# first watched to its end, the second skipped, the rest watched), the sixth not offered, then a
# run whose game over shows the interstitial before the game-over card. Grabs the window at
# each step into the folder given and prints the trace's ad events and the analytics log.
set -u
B=${UA_GAME:-build/undead-avenue}
g() { python3 "$(dirname "$0")/../tools/x-grab.py" :22 432 768 "$1" 467 0; }
O=${1:-/tmp/ad-shots}; mkdir -p "$O"
d=$(mktemp -d)
# A reward every two seconds, so a day's five fit in one sitting.
python3 - "$(dirname "$0")/../assets/config.json" "$d/config.json" <<'PY'
import json, sys
c = json.load(open(sys.argv[1]))
c["dailyReward"].update(intervalHours=0, intervalMinutes=0, intervalSeconds=2)
json.dump(c, open(sys.argv[2], "w"))
PY
Xvfb :22 -screen 0 1366x768x24 >/dev/null 2>&1 &
XPID=$!
sleep 1
export DISPLAY=:22 SDL_AUDIODRIVER=dummy
$B --data-dir "$d/data" --config "$d/config.json" --set-int KORMI_TUTORIAL_AUTO_DISPLAY=1 \
  --trace "$d/t.jsonl" > "$d/out.txt" 2>&1 &
GPID=$!
WID=$(xdotool search --sync --name "Undead Avenue" | head -1)
sleep 3
xdotool windowfocus $WID; sleep 0.5
reward() { xdotool mousemove 683 504 click 1; }   # GRAB YOUR REWARD! (window 216,504)
skip() { xdotool mousemove 831 24 click 1; }      # SKIP (window 364,24)
g "$O/start.png"
# The clip runs on the game's frames, which a busy machine may slow: the waits leave room.
collect() { xdotool mousemove 683 648 click 1; }  # COLLECT (window 216,648), below PLAY
reward; sleep 6.5; g "$O/rewarded-video.png"; sleep 9; g "$O/reward-panel.png"
sleep 5; collect; sleep 3; collect; sleep 2
reward; sleep 8; skip; sleep 1.5; g "$O/after-skip.png"; sleep 3
for n in 3 4 5; do reward; sleep 20; collect; sleep 3; collect; sleep 2; done
g "$O/sixth-not-offered.png"
reward; sleep 2
xdotool key Return; sleep 3.4; g "$O/interstitial.png"; sleep 3; g "$O/interstitial-closable.png"
xdotool mousemove 855 76 click 1; sleep 2; g "$O/gameover-after-interstitial.png"
xdotool key Escape; sleep 1; xdotool key Tab; sleep 0.3; xdotool key Return; sleep 2
if kill -0 $GPID 2>/dev/null; then echo "still running after Yes"; kill $GPID; fi
wait $GPID; echo "exit code $?"
kill $XPID
python3 - "$d/t.jsonl" <<'PY'
import json, sys
for l in open(sys.argv[1]):
    j = json.loads(l)
    ev = [e for e in j['events'] if e.startswith('ad:') or e.startswith('state') or e.startswith('analytics:session')]
    if ev:
        print(j['frame'], round(j['t'], 2), j['state'], 'coins', j['coins'], j['reward_label'], ev)
PY
grep -h "rewardOfWatchTime" "$d/out.txt" | tail -6
echo "--- analytics.jsonl"
cat "$d/data/analytics.jsonl" 2>/dev/null || find "$d" -name analytics.jsonl -exec cat {} \;
