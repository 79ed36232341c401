#!/usr/bin/env python3
"""How long the autoplay bot lives: headless runs over a set of seeds, a few at a time.

    tools/bot_survival.py --seeds 1-50 --seconds 600 --fps 60 [--jobs 3] [--binary build/undead-avenue]

Prints the median life (from a run's start to its death; a run still alive at the end counts
with the time it had), the causes of death with when they happened, the street directions and
turn kinds reached, and the boardings by kind. --deaths-out FILE keeps every death with its
seed, street and time for a closer look.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
from collections import Counter
from concurrent.futures import ThreadPoolExecutor

TURN_KINDS = [
    ("STREET_DOWN", "STREET_RIGHT"), ("STREET_DOWN", "STREET_LEFT"),
    ("STREET_UP", "STREET_RIGHT"), ("STREET_UP", "STREET_LEFT"),
    ("STREET_RIGHT", "STREET_UP"), ("STREET_RIGHT", "STREET_DOWN"),
    ("STREET_LEFT", "STREET_DOWN"),
]
KINDS = ["SmallCar", "Truck", "DefenceCar", "DefenceTruck", "ArmoredCar"]
TRACE_EVERY = 6


def seeds_of(text):
    out = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            out.extend(range(int(a), int(b) + 1))
        else:
            out.append(int(part))
    return out


def one_run(binary, seed, seconds, fps, workdir):
    trace = os.path.join(workdir, f"trace-{seed}.jsonl")
    data = os.path.join(workdir, f"data-{seed}")
    cmd = ["taskset", "-c", "2-14", binary, "--headless", "--autoplay", "--no-ads",
           "--seed", str(seed), "--seconds", str(seconds), "--fps", str(fps),
           "--data-dir", data, "--trace", trace, "--trace-every", str(TRACE_EVERY)]
    done = subprocess.run(cmd, capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"seed {seed}: exit {done.returncode}: {done.stderr[-500:]}")
    summary = json.loads(done.stdout.strip().splitlines()[-1])
    # Each run's start and end from the trace's events; the lines sit TRACE_EVERY frames
    # apart, so a time is good to a tenth of a second.
    starts, ends, streets_at = {}, {}, []
    with open(trace) as f:
        for line in f:
            o = json.loads(line)
            for e in o.get("events", []):
                if e == "state:Playing" and o["run"] not in starts:
                    starts[o["run"]] = o["t"]
                elif e.startswith("died:"):
                    ends[o["run"]] = (o["t"], e[5:], o.get("street_mode"), o.get("is_player"))
    os.remove(trace)
    return seed, summary, starts, ends


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--seeds", default="1-50")
    ap.add_argument("--seconds", type=float, default=600)
    ap.add_argument("--fps", type=float, default=60)
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--binary", default="build/undead-avenue")
    ap.add_argument("--deaths-out")
    args = ap.parse_args()

    seeds = seeds_of(args.seeds)
    lives, deaths = [], []
    modes, turns, boardings = Counter(), Counter(), Counter()
    with tempfile.TemporaryDirectory() as work, ThreadPoolExecutor(args.jobs) as pool:
        jobs = [pool.submit(one_run, args.binary, s, args.seconds, args.fps, work) for s in seeds]
        for job in jobs:
            seed, summary, starts, ends = job.result()
            for run, start in starts.items():
                if run in ends:
                    t, cause, mode, on_foot = ends[run]
                    lives.append(t - start)
                    deaths.append({"seed": seed, "run": run, "cause": cause, "life": round(t - start, 1),
                                   "t": t, "street": mode, "on_foot": on_foot})
                else:
                    lives.append(summary["game_seconds"] - start)
            by_run = {}
            for s in summary["streets"]:
                modes[s["mode"]] += 1
                by_run.setdefault(s["run"], []).append(s["mode"])
            for streets in by_run.values():
                for a, b in zip(streets, streets[1:]):
                    turns[(a, b)] += 1
            for b in summary["boardings"]:
                boardings[b["kind"]] += 1
            print(f"seed {seed}: {len(ends)} deaths, {len(summary['streets'])} streets, "
                  f"{len(summary['boardings'])} boardings", file=sys.stderr)

    print(f"{len(seeds)} seeds x {args.seconds:g} s at {args.fps:g} fps: {len(lives)} lives, "
          f"{len(deaths)} deaths")
    print(f"median life {statistics.median(lives):.1f} s (shortest {min(lives):.1f}, "
          f"mean {statistics.mean(lives):.1f})")
    causes = Counter((d["cause"], d["street"], "foot" if d["on_foot"] else "vehicle") for d in deaths)
    for (cause, street, form), n in causes.most_common():
        print(f"  died: {cause:9s} on {street} {form}: {n}")
    print("streets: " + ", ".join(f"{m} {modes[m]}" for m in
                                  ["STREET_DOWN", "STREET_UP", "STREET_RIGHT", "STREET_LEFT"]))
    print("turns:   " + ", ".join(f"{a[7:]}->{b[7:]} {turns[(a, b)]}" for a, b in TURN_KINDS))
    missing = [f"{a[7:]}->{b[7:]}" for a, b in TURN_KINDS if turns[(a, b)] == 0]
    missing += [m for m in ["STREET_DOWN", "STREET_UP", "STREET_RIGHT", "STREET_LEFT"] if modes[m] == 0]
    print("boardings: " + ", ".join(f"{k} {boardings[k]}" for k in KINDS))
    missing += [k for k in KINDS if boardings[k] == 0]
    print("not reached: " + (", ".join(missing) if missing else "none"))
    if args.deaths_out:
        with open(args.deaths_out, "w") as f:
            json.dump(deaths, f, indent=1)


if __name__ == "__main__":
    main()
