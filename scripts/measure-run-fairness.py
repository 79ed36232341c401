#!/usr/bin/env python3
"""Plays seeded headless runs and counts what makes a run fair or unfair: deaths just after
boarding, warning windows and edge deaths, and runs that leave the road without dying.

    scripts/measure-run-fairness.py [--build build] [--seeds 20] [--seconds 300] [--jobs 6]
                                    [--no-autoplay] [--tap-every N ...] [--let-go-every S]

Every seed plays an --autoplay run; each --tap-every N adds a run with a tap every N frames (a
player who keeps a fixed rhythm and never looks). The bot steers too well to ever drift off the
road, so --let-go-every S replays each seed's first bot life tap for tap and lets the runner go
unsteered every S seconds of it, to see what ends a run that heads off the road. Not part of the
test suite: 20 seeds take a few minutes.
"""

import argparse
import collections
import json
import os
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor

VERTICAL = ("STREET_UP", "STREET_DOWN")
# A death this soon after boarding cannot come from driving into something: the vehicle has
# moved a few units at most, so it is the parked spot and the boarding swing that killed.
BOARDING_WINDOW = 0.5
# A player this far outside the picture and still alive a second later has left the road
# where nothing ends the run.
OFF_SCREEN = 0.35
OFF_SCREEN_FOR = 1.0


def play(build, seed, seconds, tap_every):
    with tempfile.TemporaryDirectory() as tmp:
        trace = os.path.join(tmp, "trace.jsonl")
        cmd = [os.path.join(build, "undead-avenue"), "--headless", "--seed", str(seed),
               "--seconds", str(seconds), "--data-dir", os.path.join(tmp, "data"),
               "--trace", trace, "--no-ads"]
        if tap_every:
            script = os.path.join(tmp, "taps.txt")
            frames = int(seconds * 60)
            with open(script, "w", encoding="utf-8") as f:
                # The start button once a second: it starts the first run and restarts after
                # every game over, and does nothing during play.
                for frame in range(30, frames, 60):
                    f.write(f"{frame} ui StartGame\n")
                for frame in range(60, frames, tap_every):
                    f.write(f"{frame} tap\n")
            cmd += ["--input", script, "--set-int", "KORMI_TUTORIAL_AUTO_DISPLAY=1"]
        else:
            cmd.append("--autoplay")
        out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
        summary = json.loads(out.strip().splitlines()[-1])
        with open(trace, encoding="utf-8") as f:
            frames = [json.loads(line) for line in f if line.strip()]
    return summary, frames


def run_game(build, seed, tmp, args):
    trace = os.path.join(tmp, "trace.jsonl")
    cmd = [os.path.join(build, "undead-avenue"), "--headless", "--seed", str(seed),
           "--data-dir", os.path.join(tmp, "data"), "--trace", trace,
           "--set-int", "KORMI_TUTORIAL_AUTO_DISPLAY=1", "--no-ads"] + args
    subprocess.run(cmd, check=True, capture_output=True, text=True)
    with open(trace, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


def let_go(build, seed, seconds, every):
    """The bot's first life replayed tap for tap, then let go at moments `every` s apart: the
    runner runs on unsteered until it dies or 10 s pass. What ended each let-go run, by the
    street it was let go on."""
    out = collections.Counter()
    with tempfile.TemporaryDirectory() as tmp:
        bot = run_game(build, seed, tmp, ["--autoplay", "--seconds", str(seconds)])
        start = next(f["frame"] for f in bot if "state:Playing" in f["events"])
        end = next((f["frame"] for f in bot if any(e.startswith("died:") for e in f["events"])),
                   bot[-1]["frame"])
        taps = [f["frame"] for f in bot if "tap" in f["events"]]
        by_frame = {f["frame"]: f for f in bot}
        step = int(every * 60)
        for release in range(start + step, end - 60, step):
            f = by_frame[release]
            mode = f.get("player_street_mode")
            if f["state"] != "Playing" or not f["is_player"] or mode == "NONE":
                continue
            script = os.path.join(tmp, "input.txt")
            with open(script, "w", encoding="utf-8") as o:
                o.write(f"{start} ui StartGame\n")
                o.writelines(f"{t} tap\n" for t in taps if t <= release)
            frames = run_game(build, seed, tmp,
                              ["--input", script, "--frames", str(release + 600)])
            warned = False
            how = "alive"
            off_since = None
            for g in frames[release:]:
                warned = warned or g["state"] == "PreGameOver"
                died = [e for e in g["events"] if e.startswith("died:")]
                if died:
                    how = died[0]
                    break
                vx, vy = g["vx"], g["vy"]
                if min(vx, vy) < -OFF_SCREEN or max(vx, vy) > 1 + OFF_SCREEN:
                    off_since = g["t"] if off_since is None else off_since
                    if g["t"] - off_since >= OFF_SCREEN_FOR:
                        how = "left the road alive"
                        break
            out[f"let go on a {axis(mode)} street: {how}" + (", warned" if warned else "")] += 1
    return out


def side(frame):
    return "left" if (frame.get("vx") or 0.5) < 0.5 else "right"


def axis(mode):
    return "vertical" if mode in VERTICAL else "horizontal"


def measure(summary, frames):
    m = collections.Counter()
    boardings = []  # (t, side, axis)
    off_since = None
    escaped_runs = set()
    last_state = None
    last_mode = "STREET_DOWN"
    lives = []
    began = None
    for f in frames:
        t = f["t"]
        mode = f.get("player_street_mode") or "NONE"
        if mode != "NONE":
            last_mode = mode
        state = f.get("state")
        if state == "Playing" and last_state not in ("Playing", "PreGameOver"):
            began = t
        if state == "PreGameOver" and last_state != "PreGameOver":
            m["warning windows, " + axis(last_mode)] += 1
        last_state = state
        for event in f.get("events", []):
            if event.startswith("board:"):
                boardings.append((t, side(f), axis(last_mode)))
                m[f"boardings, {side(f)} {axis(last_mode)}"] += 1
            elif event.startswith("died:"):
                cause = event.split(":", 1)[1]
                if began is not None:
                    lives.append(t - began)
                    began = None
                m[f"deaths by {cause}, {axis(last_mode)}"] += 1
                near = [b for b in boardings if 0 <= t - b[0] <= BOARDING_WINDOW]
                if near:
                    b = near[-1]
                    m[f"deaths within {BOARDING_WINDOW} s of boarding, {b[1]} {b[2]} ({cause})"] += 1
        vx, vy = f.get("vx"), f.get("vy")
        alive = state in ("Playing", "PreGameOver")
        outside = vx is not None and (vx < -OFF_SCREEN or vx > 1 + OFF_SCREEN or
                                      vy < -OFF_SCREEN or vy > 1 + OFF_SCREEN)
        if alive and outside:
            off_since = t if off_since is None else off_since
            if t - off_since >= OFF_SCREEN_FOR:
                escaped_runs.add(f["run"])
        else:
            off_since = None
    m["runs that left the road without dying"] = len(escaped_runs)
    return m, lives


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default="build")
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--seconds", type=float, default=300)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--tap-every", type=int, action="append", default=[])
    ap.add_argument("--no-autoplay", action="store_true")
    ap.add_argument("--let-go-every", type=float, default=0,
                    help="also replay each seed's first bot life and let go every this many s")
    a = ap.parse_args()
    seeds = range(a.first_seed, a.first_seed + a.seeds)

    if a.let_go_every:
        with ThreadPoolExecutor(a.jobs) as pool:
            counts = list(pool.map(lambda s: let_go(a.build, s, a.seconds, a.let_go_every), seeds))
        total = sum(counts, collections.Counter())
        print(f"== the bot's first lives let go every {a.let_go_every:g} s: {a.seeds} seeds")
        for key in sorted(total):
            print(f"  {key}: {total[key]}")

    kinds = ([] if a.no_autoplay else [0]) + a.tap_every
    for tap_every in kinds:
        with ThreadPoolExecutor(a.jobs) as pool:
            results = list(pool.map(lambda s: play(a.build, s, a.seconds, tap_every), seeds))
        total = collections.Counter()
        lives = []
        for summary, frames in results:
            m, l = measure(summary, frames)
            total.update(m)
            lives += l
        label = f"tap every {tap_every} frames" if tap_every else "autoplay"
        print(f"== {label}: {a.seeds} seeds x {a.seconds:g} s")
        for key in sorted(total):
            print(f"  {key}: {total[key]}")
        if lives:
            print(f"  lives: {len(lives)}, mean survival {sum(lives) / len(lives):.1f} s")


if __name__ == "__main__":
    main()
