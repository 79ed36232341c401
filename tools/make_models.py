#!/usr/bin/env python3
"""Writes the game's box models and roster files under assets/, then checks them as read back.

    python3 tools/make_models.py            build everything, then check
    python3 tools/make_models.py --check    only check the files already in assets/
    python3 tools/make_models.py --preview /tmp/sheets [--only house_snow]
                                            also draw PNG contact sheets (top, front, back)

The game reads the JSON files, not this script; commit both.
"""

import argparse
import json
import os
import sys

from boxmodels import checks, houses, people, preview, roster, vehicles, world

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")


def build_all():
    models = people.all_models() + houses.all_models() + vehicles.all_models() + world.all_models()
    names = [m.name for m in models]
    dupes = {n for n in names if names.count(n) > 1}
    assert not dupes, f"two builders make the same model: {sorted(dupes)}"
    return models


def write_all(models):
    model_dir = os.path.join(ASSETS, "models")
    os.makedirs(model_dir, exist_ok=True)
    for m in models:
        with open(os.path.join(model_dir, m.name + ".json"), "w", encoding="utf-8") as f:
            f.write(m.to_text())
    for fname, data in (("characters.json", roster.characters()),
                        ("environments.json", roster.environments())):
        with open(os.path.join(ASSETS, fname), "w", encoding="utf-8") as f:
            json.dump(data, f, indent=2)
            f.write("\n")
    produced = {m.name + ".json" for m in models}
    return sorted(f for f in os.listdir(model_dir) if f.endswith(".json") and f not in produced)


def draw_sheets(out_dir, only):
    os.makedirs(out_dir, exist_ok=True)
    model_dir = os.path.join(ASSETS, "models")
    groups = {}
    for fname in sorted(os.listdir(model_dir)):
        name = fname[:-5]
        if only and not name.startswith(only):
            continue
        group = checks.family_of(name) or "other"
        if group == "house":
            group = "house_" + name.split("_")[1]
        with open(os.path.join(model_dir, fname), encoding="utf-8") as f:
            groups.setdefault(group, []).append(json.load(f))
    for group, items in groups.items():
        path = os.path.join(out_dir, f"{group}.png")
        preview.contact_sheet(items, path, cell=180, columns=4)
        print(f"sheet {path}: {len(items)} models")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="check the files on disk, build nothing")
    ap.add_argument("--preview", metavar="DIR", help="draw contact sheets into DIR")
    ap.add_argument("--only", metavar="PREFIX", help="limit the sheets to models named so")
    ap.add_argument("--quiet", action="store_true", help="print problems only")
    args = ap.parse_args()

    if not args.check:
        stale = write_all(build_all())
        for fname in stale:
            print(f"note: models/{fname} is not made by this script")

    errors, warnings, counts = checks.check_all(ASSETS)
    if not args.quiet:
        width = max(len(n) for n in counts)
        for name in sorted(counts):
            print(f"{name:<{width}}  {counts[name]:3d} boxes")
        print(f"{len(counts)} models, {sum(counts.values())} boxes in all")
    for w in warnings:
        print("warning:", w)
    for e in errors:
        print("error:", e)
    if args.preview:
        draw_sheets(args.preview, args.only)
    if errors:
        print(f"{len(errors)} problems")
        return 1
    if not args.quiet:
        print("all model and roster files check out")
    return 0


if __name__ == "__main__":
    sys.exit(main())
