#!/usr/bin/env python3
"""Keeps the model checks honest: the committed assets pass, and each planted fault is caught."""

import json
import os
import shutil
import tempfile
import unittest

from boxmodels import checks

ASSETS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets")


def _part(model, name):
    return next(p for p in model["parts"] if p["name"] == name)


def _shift_first_dash(model):
    dash = next(b for b in model["parts"][0]["boxes"] if b["size"][2] == 3)
    dash["center"][2] += 0.7


def _boxes_relative_to_pivot(model):
    arm = _part(model, "arm_l")
    for b in arm["boxes"]:
        b["center"] = [c - p for c, p in zip(b["center"], arm["pivot"])]


def _swap_front_and_rear_left(model):
    for p in model["parts"]:
        p["name"] = {"wheel_fl": "wheel_rl", "wheel_rl": "wheel_fl"}.get(p["name"], p["name"])


def _squeeze_x(model):
    for b in model["parts"][0]["boxes"]:
        b["center"][0] *= 0.9
        b["size"][0] *= 0.9


def _paint(color):
    def change(model):
        for p in model["parts"]:
            for b in p["boxes"]:
                b["color"] = color
    return change


def _shrink(factor):
    def change(model):
        for p in model["parts"]:
            p["pivot"] = [c * factor for c in p["pivot"]]
            for b in p["boxes"]:
                b["center"] = [c * factor for c in b["center"]]
                b["size"] = [c * factor for c in b["size"]]
    return change


def _mirror_legs(model):
    for name in ("leg_l", "leg_r"):
        _part(model, name)["pivot"][0] *= -1


# (what goes wrong, file, change, words the error must contain)
FAULTS = [
    ("a house steps into the road", "models/house_snow_small_2.json",
     lambda m: m["parts"][0]["boxes"][0]["center"].__setitem__(2, 0.2), "at most 8 deep"),
    ("a large house leaves a gap", "models/house_suburb_large_1.json",
     _squeeze_x, "fills the lot"),
    ("a tall house is not tall", "models/house_night_tall_1.json",
     lambda m: [b["size"].__setitem__(1, min(b["size"][1], 2.0)) or b["center"].__setitem__(1, 1.0)
                for b in m["parts"][0]["boxes"]], "tall house is 12"),
    ("a wheel turns off its axle", "models/vehicle_truck.json",
     lambda m: _part(m, "wheel_fr")["pivot"].__setitem__(1, 0.2), "the axle"),
    ("front and rear wheels swapped", "models/vehicle_smallcar.json", _swap_front_and_rear_left,
     "wrong corner"),
    ("a dash breaks the tiling", "models/land_vertical.json", _shift_first_dash, "repeat evenly"),
    ("a model named apart from its file", "models/gold.json",
     lambda m: m.__setitem__("name", "coin"), "base name"),
    ("a box of no size", "models/zombie_snow.json",
     lambda m: m["parts"][0]["boxes"][0]["size"].__setitem__(0, 0), "not positive"),
    ("a zombie the colour of the asphalt", "models/zombie_night.json", _paint("#3e434a"),
     "reads on the road"),
    ("a zombie in the cop's colours", "models/zombie_night.json", _paint("#b0b5ae"),
     "looks like human_cop"),
    ("a runner back at life size, a speck from the camera", "models/human_runner.json",
     _shrink(0.4), "grown"),
    ("legs on the wrong side", "models/human_cop.json", _mirror_legs, "wrong side"),
    ("boxes placed relative to the part pivot", "models/human_chef.json", _boxes_relative_to_pivot,
     "off the part"),
    ("a zombie missing an arm", "models/zombie_night.json",
     lambda m: m["parts"].remove(_part(m, "arm_r")), "missing animated parts"),
    ("a human without its tint", "models/human_punk.json",
     lambda m: m["parts"][0]["boxes"][0].pop("material"), "tint material"),
    ("a short colour", "models/mainhouse_night.json",
     lambda m: m["parts"][0]["boxes"][3].__setitem__("color", "#FFF"), "#rrggbb"),
    ("a start building overhangs its footprint", "models/mainhouse_harbor.json",
     lambda m: m["parts"][0]["boxes"][0]["center"].__setitem__(0, 2.0), "footprint"),
    ("the first character costs coins", "characters.json",
     lambda c: c[0].__setitem__("isFree", False), "first character is free"),
    ("two characters share an unlock key", "characters.json",
     lambda c: c[3].__setitem__("object", "Human_runner"), "unlock key"),
    ("a character from nowhere", "characters.json",
     lambda c: c[2].__setitem__("environment", "moon"), "not in environments.json"),
    ("a small house listed as tall", "environments.json",
     lambda e: e[1]["houses"]["tall"].append("house_desert_small_1"), "listed as tall"),
    ("a vehicle of the wrong kind", "environments.json",
     lambda e: e[2]["vehicles"].__setitem__("Truck", "vehicle_smallcar_snow"), "is not a Truck"),
    ("a second default", "environments.json",
     lambda e: e[3].__setitem__("default", True), "the first, is the default"),
    ("a missing tune index", "environments.json",
     lambda e: e[4].__setitem__("music", 9), "tune index"),
]


class ModelChecks(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.assets = os.path.join(self.dir, "assets")
        shutil.copytree(ASSETS, self.assets)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def test_committed_assets_pass(self):
        errors, _, counts = checks.check_all(self.assets)
        self.assertEqual(errors, [])
        self.assertGreaterEqual(sum(1 for n in counts if n.startswith("human_")), 5)

    def test_each_fault_is_caught(self):
        for what, rel, change, words in FAULTS:
            with self.subTest(what):
                shutil.rmtree(self.assets)
                shutil.copytree(ASSETS, self.assets)
                path = os.path.join(self.assets, rel)
                with open(path, encoding="utf-8") as f:
                    data = json.load(f)
                change(data)
                with open(path, "w", encoding="utf-8") as f:
                    json.dump(data, f)
                errors, _, _ = checks.check_all(self.assets)
                self.assertTrue(any(words in e for e in errors), f"{what}: got {errors}")

    def test_the_checks_measure_against_the_tuning_file(self):
        # The game reads the pieces' sizes from tuning.json; a tile cut to an older size is caught.
        path = os.path.join(self.assets, "tuning.json")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        rect = '"rect": [-11, 13, -30.2, 9.8]'
        self.assertEqual(text.count(rect), 1)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text.replace(rect, '"rect": [-11, 13, -30.2, 10.8]'))
        errors, _, _ = checks.check_all(self.assets)
        self.assertTrue(any(e.startswith("land_vertical:") and "must be exactly" in e
                            for e in errors), errors)

    def test_missing_model_file_is_caught(self):
        os.remove(os.path.join(self.assets, "models", "wreck_night_2.json"))
        errors, _, _ = checks.check_all(self.assets)
        self.assertTrue(any("wreck_night_2" in e and "does not exist" in e for e in errors), errors)

    def test_unparsable_file_is_caught(self):
        with open(os.path.join(self.assets, "models", "house_harbor_small_1.json"), "w") as f:
            f.write("{\"name\": ")
        errors, _, _ = checks.check_all(self.assets)
        self.assertTrue(any("does not parse" in e for e in errors), errors)


if __name__ == "__main__":
    unittest.main()
