#!/usr/bin/env python3
"""Instructions a headless frame costs, by part, counted by callgrind (steady against a loaded
machine, unlike a clock):

    python3 tools/frame_cost.py GAME [GAME ARGS...]

GAME runs under callgrind with counting on inside Engine::Frame only, so start-up is left out.
Prints one JSON line: frames, and instructions a frame for the whole frame, the scene's render
build (the null device's frame), the bot, and the game (what is left: components, physics,
routines, UI logic).
"""

import json
import os
import re
import subprocess
import sys
import tempfile

FRAME = "engine::Engine::Frame(double)"
PARTS = {
    "render_build": "engine::SceneRenderer::Render()",
    "bot": "app::AutoplayBot::Poll(unsigned long, std::vector<engine::InputEvent, std::allocator<engine::InputEvent> >&)",
}


def inclusive(profile):
    """Inclusive instructions and call counts of the functions named in FRAME and PARTS."""
    out = subprocess.run(
        ["callgrind_annotate", "--inclusive=yes", "--tree=calling", "--threshold=100", profile],
        check=True, capture_output=True, text=True).stdout
    wanted = {FRAME, *PARTS.values()}
    totals = {name: 0 for name in wanted}
    calls = {name: 0 for name in wanted}
    # "COUNT (PERCENT)  *  FILE:FUNCTION [OBJECT]" heads a function, "  >   FILE:FUNCTION (Nx)
    # [OBJECT]" is a call it makes. The object is left off where callgrind_annotate finds the
    # sources (run from the source tree), and a function is listed once for each file its code
    # came from, headers included: its inclusive count is the largest of those.
    line_re = re.compile(
        r"^\s*([\d,]+) \([^)]*\)\s+([*>])\s+\S*?:(.*?)(?: \((\d[\d,]*)x\))?(?: \[[^\]]*\])?\s*$")
    for line in out.splitlines():
        m = line_re.match(line)
        if not m:
            continue
        count, mark, name, times = m.groups()
        if name not in wanted:
            continue
        if mark == "*":
            totals[name] = max(totals[name], int(count.replace(",", "")))
        elif times:
            calls[name] += int(times.replace(",", ""))
    return totals, calls


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    with tempfile.TemporaryDirectory() as scratch:
        profile = os.path.join(scratch, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + profile,
                        "--toggle-collect=" + FRAME, *sys.argv[1:]],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        totals, calls = inclusive(profile)
    frames = calls[FRAME]
    if frames == 0:
        sys.exit("frame_cost: no frames were counted")
    per = {key: totals[name] / frames for key, name in PARTS.items()}
    whole = totals[FRAME] / frames
    result = {"frames": frames, "frame": round(whole),
              **{key: round(value) for key, value in per.items()},
              "game": round(whole - sum(per.values()))}
    print(json.dumps(result))


if __name__ == "__main__":
    main()
