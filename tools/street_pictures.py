#!/usr/bin/env python3
"""Draws the street pictures of docs/screenshots/ from a bot's run: the runner with a zombie
running at it, a wreck ahead, a boarding and the game-over card naming the cause.

    python3 tools/street_pictures.py [--game build/undead-avenue] [--out docs/screenshots]

The bot's run is a function of its seed, so the moments are found in a trace of the same run
and each picture is that run replayed to its frame; a change to play moves the moments and this
script finds them again.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SECONDS = 300

# Environment, the character who brings it (its place in the carousel) and the bot's seed.
RUNS = [("suburb", 0, 3), ("night", 3, 3)]

# Frames before or after a moment of the trace at which each picture is taken. A zombie that has
# seen the runner closes in over about half a second; the card arrives 30 frames after a death.
CHASE_BEFORE_BITE = 14
WRECK_BEFORE_CRASH = 30
AFTER_BOARDING = 10
CARD_AFTER_DEATH = 42


def run_game(game, seed, human, extra):
    with tempfile.TemporaryDirectory() as data:
        cmd = [game, "--headless", "--autoplay", "--seed", str(seed), "--data-dir", data, "--no-ads",
               "--set-int", f"KORMI_CURRENT_HUMAN={human}"] + extra
        done = subprocess.run(cmd, capture_output=True, text=True, check=True)
        return json.loads(done.stdout.strip().splitlines()[-1])


def moments(game, seed, human):
    """Frames of the first bite, crash into a wreck, boarding and death of the run."""
    with tempfile.TemporaryDirectory() as tmp:
        trace = os.path.join(tmp, "trace.jsonl")
        run_game(game, seed, human, ["--seconds", str(SECONDS), "--trace", trace])
        found = {}
        with open(trace, encoding="utf-8") as f:
            for line in f:
                frame = json.loads(line)
                for event in frame.get("events", []):
                    for key, prefix in (("bite", "died:zombie"), ("crash", "died:obstacle"),
                                        ("board", "board:"), ("death", "died:")):
                        if event.startswith(prefix) and key not in found:
                            found[key] = frame["frame"]
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "undead-avenue"))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots"))
    args = parser.parse_args()
    for env, human, seed in RUNS:
        found = moments(args.game, seed, human)
        # The card of a bite says the most; any death will do when the run has none.
        death = found.get("bite", found.get("death"))
        shots = {"chase": found.get("bite", 0) - CHASE_BEFORE_BITE,
                 "wreck": found.get("crash", 0) - WRECK_BEFORE_CRASH,
                 "boarding": found.get("board", -AFTER_BOARDING) + AFTER_BOARDING,
                 "death-card": (death or 0) + CARD_AFTER_DEATH}
        for name, frame in shots.items():
            if frame <= 0 or (name == "death-card" and death is None):
                print(f"{env}: the run of seed {seed} has no {name}", file=sys.stderr)
                continue
            picture = os.path.join(args.out, f"{env}-{name}.png")
            run_game(args.game, seed, human, ["--screenshot", picture, "--at-frame", str(frame),
                                              "--frames", str(frame + 1)])
            print(f"{picture}: seed {seed}, character {human}, frame {frame}")


if __name__ == "__main__":
    main()
