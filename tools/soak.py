#!/usr/bin/env python3
"""Plays the game headless with the bot for hours of game time and shows whether memory stays flat.

One process plays every run of the soak, restarting after each game over as a player would; its
resident memory is read from /proc while it plays and tied to game time through a sparse trace.
Printed: resident and peak memory after the first game hour and at the end, the growth between,
the game's exit (a crash is a signal or a non-zero exit), and the game's own summary.

  tools/soak.py HOURS [--game build/undead-avenue] [--seed S] [--fps F] [--keep]
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import time

from gamecopy import DEFAULT_GAME, copy_game


def memory_kib(pid):
    """Resident and peak resident memory of the process, in KiB, or None once it is gone."""
    try:
        with open(f"/proc/{pid}/status") as f:
            fields = dict(line.split(":", 1) for line in f if ":" in line)
        return int(fields["VmRSS"].split()[0]), int(fields["VmHWM"].split()[0])
    except (OSError, KeyError, ValueError):
        return None


def last_game_time(trace):
    """The game time of the last whole trace line, in seconds."""
    try:
        with open(trace, "rb") as f:
            f.seek(max(0, os.path.getsize(trace) - 65536))
            tail = f.read().split(b"\n")
    except OSError:
        return 0.0
    for raw in reversed(tail):
        try:
            return float(json.loads(raw)["t"])
        except (ValueError, KeyError):
            continue
    return 0.0


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("hours", type=float)
    ap.add_argument("--game", default=DEFAULT_GAME)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--fps", type=int, default=60)
    ap.add_argument("--keep", action="store_true", help="keep the data folder and the trace")
    args = ap.parse_args()
    copy = copy_game(args.game, "soak")
    if copy is None:
        return 2
    work, args.game, env = copy.work, copy.game, copy.env
    trace = os.path.join(work, "trace.jsonl")
    # A trace line every game minute: enough to tell the hours apart, too few to weigh anything.
    cmd = [args.game, "--headless", "--autoplay", "--no-ads", "--seed", str(args.seed),
           "--fps", str(args.fps), "--seconds", str(int(args.hours * 3600)),
           "--data-dir", os.path.join(work, "data"), "--trace", trace,
           "--trace-every", str(args.fps * 60)]
    started = time.monotonic()
    with open(os.path.join(work, "summary.json"), "w") as out, \
            open(os.path.join(work, "log.txt"), "w") as log:
        proc = subprocess.Popen(cmd, stdout=out, stderr=log, env=env)
        samples = []  # (game seconds, rss KiB, peak KiB)
        while proc.poll() is None:
            mem = memory_kib(proc.pid)
            if mem:
                samples.append((last_game_time(trace), *mem))
            time.sleep(0.25)
    wall = time.monotonic() - started
    code = proc.returncode

    def at(hour):
        """The sample nearest after the given game hour."""
        for t, rss, peak in samples:
            if t >= hour * 3600:
                return rss, peak
        return samples[-1][1:] if samples else (0, 0)

    first_rss, first_peak = at(min(1.0, args.hours))
    end_rss, end_peak = samples[-1][1:] if samples else (0, 0)
    crashed = code != 0
    print(f"soak: {args.hours:g} h of game time at {args.fps} fps in {wall:.0f} s, seed {args.seed}")
    print(f"soak: memory after the first game hour: resident {first_rss / 1024:.1f} MiB, "
          f"peak {first_peak / 1024:.1f} MiB")
    print(f"soak: memory at the end:                resident {end_rss / 1024:.1f} MiB, "
          f"peak {end_peak / 1024:.1f} MiB")
    print(f"soak: growth from the first hour to the end: resident "
          f"{(end_rss - first_rss) / 1024:+.1f} MiB, peak {(end_peak - first_peak) / 1024:+.1f} MiB")
    hours = sorted({int(t // 3600) for t, _, _ in samples})
    by_hour = []
    for h in hours[:: max(1, len(hours) // 10)]:
        rss = max(r for t, r, _ in samples if int(t // 3600) == h)
        by_hour.append(f"{h} h {rss / 1024:.1f}")
    print("soak: resident MiB by game hour: " + ", ".join(by_hour))
    print(f"soak: crashes: {1 if crashed else 0}"
          + (f" (exit {code}; see {work}/log.txt)" if crashed else ""))
    try:
        with open(os.path.join(work, "summary.json")) as f:
            summary = json.load(f)
        print(f"soak: summary: {summary.get('game_count')} runs, {summary.get('frames')} frames, "
              f"{summary.get('game_seconds'):.0f} game seconds, coins {summary.get('coins')}, "
              f"best {summary.get('high_score')}, {len(summary.get('deaths', []))} deaths, "
              f"{len(summary.get('streets', []))} streets, {len(summary.get('boardings', []))} "
              f"boardings, rams {summary.get('rams')}")
    except (OSError, ValueError, TypeError) as e:
        crashed = True
        print(f"soak: no summary ({e})")
    if args.keep or crashed:
        print(f"soak: files kept in {work}")
    else:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if crashed else 0


if __name__ == "__main__":
    sys.exit(main())
