#!/usr/bin/env python3
"""How long a window takes from the program's start to its first frame on screen, timed from
outside so that loading the program and its libraries counts too:

    python3 tools/first_frame.py [--runs N] [--cold] -- GAME --frames 1 --data-dir DIR [ARGS...]

Each run starts GAME (under whatever taskset/env the caller puts before it) and waits for the
window's "WINDOW: first frame shown" line; the wall time to that line and the CPU time the
process had used by then (all its threads, from /proc) are kept. With --cold the data folder
named by --data-dir is emptied before every run, so the sounds are made anew each time; without
it one unmeasured run fills the folder first. Prints one JSON line: the medians and every run.
"""

import json
import os
import shutil
import statistics
import subprocess
import sys
import time

LINE = b"WINDOW: first frame shown"


def cpu_seconds(pid):
    """User and system time of the whole process so far (the kernel sums its threads)."""
    with open(f"/proc/{pid}/stat", "rb") as f:
        fields = f.read().rsplit(b")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / ticks


def one_run(command):
    start = time.monotonic()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    wall = cpu = None
    for line in child.stderr:
        if wall is None and LINE in line:
            wall = time.monotonic() - start
            cpu = cpu_seconds(child.pid)
    child.wait()
    if wall is None:
        sys.exit(f"first_frame: no first frame from {' '.join(command)} (exit {child.returncode})")
    return wall, cpu


def main(argv):
    runs, cold = 5, False
    while argv and argv[0] != "--":
        option = argv.pop(0)
        if option == "--runs":
            runs = int(argv.pop(0))
        elif option == "--cold":
            cold = True
        else:
            sys.exit(f"first_frame: unknown option {option}")
    command = argv[1:]
    if "--data-dir" not in command:
        sys.exit("first_frame: give the game a --data-dir of its own")
    folder = command[command.index("--data-dir") + 1]
    if not cold:
        one_run(command)
    times = []
    for _ in range(runs):
        if cold:
            shutil.rmtree(folder, ignore_errors=True)
        times.append(one_run(command))
    print(json.dumps({
        "wall_ms": round(statistics.median(t[0] for t in times) * 1000, 1),
        "cpu_ms": round(statistics.median(t[1] for t in times) * 1000),
        "runs_wall_ms": [round(t[0] * 1000, 1) for t in times],
    }))


if __name__ == "__main__":
    main(sys.argv[1:])
