#!/usr/bin/env python3
"""Kills the game at random moments while it writes, and checks that nothing it had written is lost.

Each round starts the game headless with the bot playing on one data folder (settings, the scores
table, the analytics log, the cross-promotion cache from a local promotion service), SIGKILLs it
after a random delay, and then checks:
  - the database opens as the game opens it (no warning, no fall-back to memory) and passes
    SQLite's integrity check;
  - every write the run's trace shows as done is stored: the coin balance and the best score are
    at least what the last whole trace line shows, and never below what the last round found;
  - the scores table has a row for every report the trace shows as accepted;
  - the analytics log is whole lines of JSON but perhaps its last;
  - every cached document and picture is absent or whole (the bytes the service sent).
A full disk is a round of its own (--full-disk): the game runs under a file-size limit at which
the database cannot grow, keeps running, warns once and loses nothing stored before.

  tools/crashloop.py N [--game build/undead-avenue] [--seed S] [--max-delay SECONDS] [--keep]
"""

import argparse
import json
import os
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import time

from gamecopy import DEFAULT_GAME, ROOT, copy_game


def read_trace(path):
    """The trace's whole lines as JSON: a kill may cut the last one short."""
    lines = []
    try:
        with open(path, "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return lines
    for raw in data.split(b"\n"):
        if not raw:
            continue
        try:
            lines.append(json.loads(raw))
        except ValueError:
            break  # the cut line; nothing after it was written
    return lines


def stored_settings(game, data_dir, env):
    """The settings as the game reads them, and what it said while reading them."""
    out = subprocess.run([game, "--settings", "--data-dir", data_dir], capture_output=True,
                         text=True, env=env, timeout=60)
    if out.returncode != 0:
        return None, f"--settings exited {out.returncode}: {out.stderr.strip()[-300:]}"
    try:
        return json.loads(out.stdout), out.stderr
    except ValueError:
        return None, f"--settings printed no JSON: {out.stdout[:200]!r}"


def integrity(db):
    if not os.path.exists(db):
        return "ok", 0
    con = sqlite3.connect(db, timeout=30)
    try:
        result = con.execute("PRAGMA integrity_check").fetchone()[0]
        tables = {r[0] for r in con.execute("SELECT name FROM sqlite_master WHERE type='table'")}
        rows = con.execute("SELECT count(*) FROM scores").fetchone()[0] if "scores" in tables else 0
    finally:
        con.close()
    return result, rows


def start_promo_server(work):
    server = os.path.join(ROOT, "build", "promo-server")
    if not os.access(server, os.X_OK):
        return None, None, None
    folder = os.path.join(work, "promo")
    log = open(os.path.join(work, "promo.txt"), "w+")
    proc = subprocess.Popen([server, "--folder", folder], stdout=log, stderr=subprocess.STDOUT)
    for _ in range(100):
        log.seek(0)
        m = re.search(r"^promo-server: (http:\S+)", log.read(), re.M)
        if m:
            return proc, m.group(1), os.path.join(folder, "moregames")
        time.sleep(0.05)
    proc.kill()
    return None, None, None


def served_files(base):
    """What the service sends: its document and every picture the document names."""
    files = []
    if not base:
        return files
    import urllib.request

    def get(url):
        with urllib.request.urlopen(url, timeout=10) as response:
            return response.read()

    version = get(base + "/moregames/ver.html").decode().strip()
    document = get(f"{base}/moregames/adsinfo_{version}.csv")
    files.append(document)
    for line in document.decode().splitlines()[1:]:
        fields = line.split(",")
        if len(fields) == 4:
            files.append(get(fields[2]))
    return files


def check_cache(data_dir, served):
    """Every cached file is absent or whole; the problems found."""
    cache = os.path.join(data_dir, "WebViewData")
    problems = []
    if not os.path.isdir(cache):
        return problems, 0
    whole = set(served)
    count = 0
    for name in os.listdir(cache):
        path = os.path.join(cache, name)
        if not os.path.isfile(path):
            continue
        with open(path, "rb") as f:
            data = f.read()
        count += 1
        if name.startswith("."):
            continue  # a file the game writes before it is put in place
        if data not in whole:
            problems.append(f"cached {name} is not a file the service sent ({len(data)} bytes)")
    return problems, count


def check_analytics(data_dir):
    path = os.path.join(data_dir, "analytics.jsonl")
    if not os.path.exists(path):
        return []
    with open(path, "rb") as f:
        lines = f.read().split(b"\n")
    problems = []
    # The last piece may be a line the kill cut short; every earlier one is whole.
    for n, raw in enumerate(lines[:-1], 1):
        try:
            json.loads(raw)
        except ValueError:
            problems.append(f"analytics.jsonl line {n} is not JSON: {raw[:80]!r}")
    return problems


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("rounds", type=int)
    ap.add_argument("--game", default=DEFAULT_GAME)
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("--max-delay", type=float, default=1.5,
                    help="the longest a round runs before the kill (seconds)")
    ap.add_argument("--full-disk", action="store_true",
                    help="also run the game once under a file-size limit the database cannot grow in")
    ap.add_argument("--keep", action="store_true", help="keep the data folder")
    args = ap.parse_args()
    copy = copy_game(args.game, "crashloop")
    if copy is None:
        return 2
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1 << 30)
    rng = random.Random(seed)
    work, args.game, env = copy.work, copy.game, copy.env
    data_dir = os.path.join(work, "data")

    server, base, moregames = start_promo_server(work)
    with open(os.path.join(ROOT, "assets", "config.json")) as f:
        config = json.load(f)
    config["adsEnabled"] = False  # every game over goes straight on, so more of them happen
    if base:
        config["crossPromotionBaseUrl"] = base
    config_path = os.path.join(work, "config.json")
    with open(config_path, "w") as f:
        json.dump(config, f)

    served = served_files(base)
    failures = []
    floor = {"KORMI_COINS": 0, "HIGHSCORE": 0}
    rows_floor = 0
    writes = 0
    cache_files = 0
    started = time.monotonic()
    for n in range(1, args.rounds + 1):
        # A new version each round makes the board fetch and cache the document and its
        # pictures again, so kills land among those writes too.
        if moregames:
            shutil.copyfile(os.path.join(moregames, "adsinfo_1.csv"),
                            os.path.join(moregames, f"adsinfo_{n + 1}.csv"))
            with open(os.path.join(moregames, "ver.html"), "w") as f:
                f.write(f"{n + 1}\n")
        trace = os.path.join(work, "trace.jsonl")
        delay = rng.uniform(0.05, args.max_delay)
        cmd = [args.game, "--headless", "--autoplay", "--no-ads", "--seed", str(rng.randrange(1, 1 << 20)),
               "--seconds", "100000", "--data-dir", data_dir, "--config", config_path,
               "--trace", trace, "--trace-every", "5"]
        proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        time.sleep(delay)
        proc.send_signal(signal.SIGKILL)
        proc.wait()
        lines = read_trace(trace)

        def fail(why):
            failures.append(f"round {n} (killed after {delay:.2f} s, frame "
                            f"{lines[-1]['frame'] if lines else 0}): {why}")
            print("crashloop: " + failures[-1], flush=True)

        settings, said = stored_settings(args.game, data_dir, env)
        if settings is None:
            fail(said)
            continue
        if "SETTINGS:" in said:
            fail("reading the settings warned: " + said.strip().splitlines()[0])
        result, rows = integrity(os.path.join(data_dir, "settings.db"))
        if result != "ok":
            fail(f"integrity check: {result}")

        # Coins and the best score only grow while the bot plays; each change the trace shows
        # is a write that had returned before its line was written.
        last = {"KORMI_COINS": None, "HIGHSCORE": None}
        for line in lines:
            coins, score = line.get("coins"), line.get("score")
            if coins is not None and coins != last["KORMI_COINS"]:
                writes += 1
                last["KORMI_COINS"] = coins
            if score is not None and (last["HIGHSCORE"] is None or score > last["HIGHSCORE"]):
                if score > floor["HIGHSCORE"]:
                    writes += 1
                last["HIGHSCORE"] = score if last["HIGHSCORE"] is None else max(score, last["HIGHSCORE"])
        if last["KORMI_COINS"] is not None:
            floor["KORMI_COINS"] = max(floor["KORMI_COINS"], last["KORMI_COINS"])
        if last["HIGHSCORE"] is not None:
            floor["HIGHSCORE"] = max(floor["HIGHSCORE"], last["HIGHSCORE"])
        for key, least in floor.items():
            have = settings.get(key, 0)
            if have < least:
                fail(f"{key} is {have}, but {least} was written")
            floor[key] = max(least, have)
        reports = sum(1 for line in lines for e in line.get("events", [])
                      if e.startswith("report:") and e.endswith(":ok"))
        writes += reports
        if rows < rows_floor + reports:
            fail(f"the scores table has {rows} rows; {rows_floor} before and {reports} reported")
        rows_floor = max(rows_floor, rows)
        for problem in check_analytics(data_dir):
            fail(problem)
        problems, cached = check_cache(data_dir, served)
        cache_files = max(cache_files, cached)
        for problem in problems:
            fail(problem)
        if n % 50 == 0:
            print(f"crashloop: {n} kills, {len(failures)} failures, {writes} writes checked",
                  flush=True)

    if args.full_disk:
        failures += full_disk(args.game, data_dir, config_path, env, floor)

    if server:
        server.kill()
        server.wait()
    seconds = time.monotonic() - started
    print(f"crashloop: seed {seed}: {args.rounds} kills in {seconds:.0f} s, {writes} acknowledged "
          f"writes checked, {len(failures)} lost or damaged; coins {floor['KORMI_COINS']}, "
          f"best {floor['HIGHSCORE']}, {rows_floor} score rows, {cache_files} cached files")
    checked_nothing = writes == 0
    if checked_nothing:
        # A loop that saw nothing stored proved nothing: on a slow or loaded machine every game
        # can be killed before its first write.
        print(f"crashloop: no acknowledged write was checked in {args.rounds} kills: every game "
              "was killed before it stored anything (raise --max-delay)", flush=True)
    if args.keep or failures or checked_nothing:
        print(f"crashloop: data kept in {work}")
    else:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures or checked_nothing else 0


# Settings written one by one at the start of the full-disk round: each takes a page of the log,
# and twice the pages the limit leaves room for.
FULL_DISK_FILL = 24


def full_disk(game, data_dir, config_path, env, floor):
    """The game under a file-size limit below the database's size: it plays on, warns once,
    and what was stored before is still there afterwards."""
    problems = []
    db = os.path.join(data_dir, "settings.db")
    # Fold the log so the database is all in one file, then limit files to what it is now.
    con = sqlite3.connect(db)
    con.execute("PRAGMA wal_checkpoint(TRUNCATE)")
    con.close()
    before, _ = stored_settings(game, data_dir, env)
    # Files may not grow past 48 KiB: the shared-memory index (32 KiB) fits, so the database
    # opens, and the log has room for a few pages; then the disk is full, whether the log fills
    # up or a checkpoint has to write a page of the database that lies past the limit.
    limit_blocks = (32768 + 4 * 4096) // 512
    def limit():
        import resource
        size = limit_blocks * 512
        resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))
        # A write past the limit fails with EFBIG instead of killing the game.
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)

    # The disk must be full by the time the game writes. Left to the bot's play, whether the log
    # outgrows the limit before one of the game's checkpoints (each game over and every 30 s)
    # lets it start again depends on what the bot writes, which follows the stored best score
    # and the run; so the game is also asked to store more settings at its start than the log
    # can take, and the first refused write is always one of those.
    fill = []
    for n in range(FULL_DISK_FILL):
        fill += ["--set-int", f"crashloop.fill.{n}={n}"]
    trace = os.path.join(os.path.dirname(data_dir), "full-disk.jsonl")
    out = subprocess.run([game, "--headless", "--autoplay", "--no-ads", "--seed", "3", "--seconds",
                          "240", "--data-dir", data_dir, "--config", config_path, "--trace", trace,
                          "--trace-every", "600"] + fill,
                         capture_output=True, text=True, env=env, preexec_fn=limit, timeout=600)
    if out.returncode != 0:
        problems.append(f"full disk: the game exited {out.returncode}: {out.stderr.strip()[-300:]}")
    warnings = [l for l in out.stderr.splitlines() if l.startswith("SETTINGS:") or "SETTINGS:" in l]
    if len(warnings) != 1:
        problems.append(f"full disk: {len(warnings)} settings warnings, not one: {warnings[:3]}")
    lines = read_trace(trace)
    if not lines or "settingsNotice" not in lines[-1].get("ui_visible", []):
        problems.append("full disk: the notice that progress cannot be saved is not on the screen")
    after, said = stored_settings(game, data_dir, env)
    if after is None:
        problems.append("full disk: " + said)
    else:
        for key, value in (before or {}).items():
            if isinstance(value, int) and key in floor and after.get(key, 0) < value:
                problems.append(f"full disk: {key} fell from {value} to {after.get(key)}")
    print(f"crashloop: full disk at {limit_blocks * 512} bytes: exit {out.returncode}, "
          f"{len(warnings)} warning(s): {warnings[0] if warnings else '-'}")
    return problems


if __name__ == "__main__":
    sys.exit(main())
