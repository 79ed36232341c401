"""Checks of the model and roster files as the game will read them from disk."""

import json
import math
import os
import re

from .core import hex_to_rgb
from .people import FIGURE_SCALE
from .topview import contrast, mean_color, top_view
from .tuning import Street

ANIMATED_LIMBS = ("body", "head", "arm_l", "arm_r", "leg_l", "leg_r")
WHEELS = ("wheel_fl", "wheel_fr", "wheel_rl", "wheel_rr")
VEHICLE_WORDS = {"armoredcar": "ArmoredCar", "defencetruck": "DefenceTruck",
                 "defencecar": "DefenceCar", "truck": "Truck", "smallcar": "SmallCar"}
HOUSE_HEIGHTS = {"small": (3.0, 5.0), "medium": (5.0, 8.0), "large": (6.0, 9.0),
                 "tall": (12.0, 18.0)}
BOX_LIMITS = {"human": (8, 20), "zombie": (8, 20), "house": (10, 40), "vehicle": (10, 30),
              "wreck": (8, 30), "gold": (1, 10), "debris": (1, 1), "mainhouse": (10, 60), "land": (1, 40)}
COLOR = re.compile(r"^#[0-9a-f]{6}$")
# A colour reads on the asphalt when it is clearly lighter or darker, or clearly another colour
# (a red helmet is no lighter than the road but no one misses it).
READS_CONTRAST = 2.0
READS_DISTANCE = 120
# How much of a figure, seen from above, must read on the road, and how far apart (in RGB) the
# average colours of a zombie and of the characters it hunts must be.
FIGURE_READS_SHARE = 0.5
ZOMBIE_APART = 90
EPS = 1e-6


def family_of(name):
    for prefix in ("human_", "zombie_", "house_", "vehicle_", "wreck_", "mainhouse_", "land_"):
        if name.startswith(prefix):
            return prefix[:-1]
    return name if name in ("gold", "debris") else None


class Bounds:
    def __init__(self, boxes):
        lo = [math.inf] * 3
        hi = [-math.inf] * 3
        for b in boxes:
            for i in range(3):
                lo[i] = min(lo[i], b["center"][i] - b["size"][i] / 2)
                hi[i] = max(hi[i], b["center"][i] + b["size"][i] / 2)
        self.lo, self.hi = lo, hi

    def extent(self, axis):
        return self.hi[axis] - self.lo[axis]

    def mid(self, axis):
        return (self.hi[axis] + self.lo[axis]) / 2


def _vec3(v):
    return isinstance(v, list) and len(v) == 3 and all(
        isinstance(c, (int, float)) and not isinstance(c, bool) and math.isfinite(c) for c in v)


def check_structure(data, name, errors):
    """The shape every model shares; returns False when the rest cannot be checked."""
    if not isinstance(data, dict) or set(data) != {"name", "parts"}:
        errors.append(f"{name}: the top level must hold exactly 'name' and 'parts'")
        return False
    if data["name"] != name:
        errors.append(f"{name}: 'name' is {data['name']!r}, not the file's base name")
    parts = data["parts"]
    if not isinstance(parts, list) or not parts:
        errors.append(f"{name}: 'parts' must be a non-empty list")
        return False
    seen = set()
    ok = True
    for part in parts:
        if not isinstance(part, dict) or set(part) != {"name", "pivot", "boxes"}:
            errors.append(f"{name}: a part must hold exactly 'name', 'pivot' and 'boxes'")
            ok = False
            continue
        pname = part["name"]
        if not isinstance(pname, str) or not pname or pname in seen:
            errors.append(f"{name}: part name {pname!r} is empty or repeated")
        seen.add(pname)
        if not _vec3(part["pivot"]):
            errors.append(f"{name}/{pname}: pivot must be three numbers")
            ok = False
        if not isinstance(part["boxes"], list) or not part["boxes"]:
            errors.append(f"{name}/{pname}: a part needs at least one box")
            ok = False
            continue
        for b in part["boxes"]:
            keys = set(b) if isinstance(b, dict) else set()
            if not {"center", "size", "color"} <= keys or keys - {"center", "size", "color", "material"}:
                errors.append(f"{name}/{pname}: a box holds center, size, color and maybe material")
                ok = False
                continue
            if not _vec3(b["center"]) or not _vec3(b["size"]):
                errors.append(f"{name}/{pname}: center and size must be three numbers")
                ok = False
                continue
            if any(s <= 0 for s in b["size"]):
                errors.append(f"{name}/{pname}: box at {b['center']} has a size that is not positive")
            if not isinstance(b["color"], str) or not COLOR.match(b["color"]):
                errors.append(f"{name}/{pname}: colour {b['color']!r} is not #rrggbb")
            if "material" in b and (not isinstance(b["material"], str) or not b["material"]):
                errors.append(f"{name}/{pname}: material must be a non-empty name")
    return ok


def _all_boxes(data):
    return [b for p in data["parts"] for b in p["boxes"]]


def _parts(data):
    return {p["name"]: p for p in data["parts"]}


def _within(errors, name, bounds, axis, lo, hi, what):
    label = "xyz"[axis]
    if bounds.lo[axis] < lo - EPS or bounds.hi[axis] > hi + EPS:
        errors.append(f"{name}: {what}: {label} spans {bounds.lo[axis]:.3f}..{bounds.hi[axis]:.3f}, "
                      f"allowed {lo}..{hi}")


def _pivot_on_part(errors, name, part, slack=0.06):
    """An animated part turns about a point on itself (a hip, a shoulder, an axle)."""
    bb = Bounds(part["boxes"])
    for i in range(3):
        if not bb.lo[i] - slack <= part["pivot"][i] <= bb.hi[i] + slack:
            errors.append(f"{name}/{part['name']}: pivot {part['pivot']} lies off the part")
            return


def check_person(data, name, family, errors):
    parts = _parts(data)
    missing = [p for p in ANIMATED_LIMBS if p not in parts]
    if missing:
        errors.append(f"{name}: missing animated parts {missing}")
        return
    bb = Bounds(_all_boxes(data))
    k = FIGURE_SCALE
    if abs(bb.lo[1]) > EPS:
        errors.append(f"{name}: the feet must stand on y = 0, lowest point is {bb.lo[1]:.3f}")
    if not 1.7 * k <= bb.hi[1] <= 2.2 * k:
        errors.append(f"{name}: height {bb.hi[1]:.2f} is not about 1.8 m grown {k:g} times")
    if not 0.7 * k <= bb.extent(0) <= 0.95 * k:
        errors.append(f"{name}: width {bb.extent(0):.2f} is not about 0.8 m grown {k:g} times")
    for pname in ANIMATED_LIMBS:
        _pivot_on_part(errors, name, parts[pname])
    for side, sign in (("l", -1), ("r", 1)):
        for limb in ("arm", "leg"):
            pv = parts[f"{limb}_{side}"]["pivot"]
            if pv[0] * sign <= 0:
                errors.append(f"{name}: {limb}_{side} is on the wrong side (the figure faces +z, "
                              f"its left is -x)")
    if (not 0.7 * k <= parts["leg_l"]["pivot"][1] <= 0.9 * k or
            not 1.2 * k <= parts["arm_l"]["pivot"][1] <= 1.5 * k):
        errors.append(f"{name}: legs swing from the hip and arms from the shoulder")
    if family == "human":
        untinted = [b for b in _all_boxes(data) if b.get("material") != name]
        if untinted:
            errors.append(f"{name}: {len(untinted)} boxes lack the character's tint material")
    else:
        reach = min(Bounds(parts[a]["boxes"]).hi[2] for a in ("arm_l", "arm_r"))
        if reach < 0.5 * k:
            errors.append(f"{name}: a zombie reaches forward; its arms end at z {reach:.2f}")


def check_house(data, name, errors, street):
    m = re.match(r"^house_([a-z]+)_(large|medium|small|tall)_(\d+)$", name)
    if not m:
        errors.append(f"{name}: house names are house_<env>_<large|medium|small|tall>_<n>")
        return
    cls = m.group(2)
    bb = Bounds(_all_boxes(data))
    half = street.lot_width / 2
    _within(errors, name, bb, 0, -half, half, f"a facade is at most {street.lot_width:g} wide")
    _within(errors, name, bb, 2, -street.lot_depth, 0.0,
            f"a house stands behind its facade, at most {street.lot_depth:g} deep")
    if abs(bb.lo[1]) > EPS:
        errors.append(f"{name}: a house stands on y = 0, lowest point is {bb.lo[1]:.3f}")
    lo, hi = HOUSE_HEIGHTS[cls]
    if not lo <= bb.hi[1] <= hi:
        errors.append(f"{name}: a {cls} house is {lo} to {hi} high, this one {bb.hi[1]:.2f}")
    if bb.hi[2] < -0.5:
        errors.append(f"{name}: the front stops at z {bb.hi[2]:.2f}, short of the road")
    if cls == "large" and (abs(bb.extent(0) - street.lot_width) > 0.01 or
                           bb.extent(2) < street.lot_width):
        errors.append(f"{name}: a large house fills the lot, {street.lot_width:g} wide and deep")
    if cls == "tall" and not 5.0 <= bb.extent(0) <= 6.0:
        errors.append(f"{name}: a tall house is 5 to 6 wide, this one {bb.extent(0):.2f}")


VEHICLE_SIZES = {"armoredcar": ((2.4, 2.8), (5.2, 5.8)), "defencetruck": ((2.3, 2.7), (5.5, 7.0)),
                 "defencecar": ((1.9, 2.3), (4.2, 5.2)), "truck": ((2.2, 2.6), (5.5, 7.0)),
                 "smallcar": ((1.6, 2.0), (3.2, 4.0))}


def check_vehicle(data, name, errors):
    m = re.match(r"^vehicle_([a-z]+?)(?:_([a-z]+))?$", name)
    kind = m.group(1) if m else None
    if kind not in VEHICLE_WORDS:
        errors.append(f"{name}: vehicle names are vehicle_<kind>[_<env>] with a known kind")
        return
    parts = _parts(data)
    if set(parts) != {"body", *WHEELS}:
        errors.append(f"{name}: a vehicle is a body and {list(WHEELS)}, found {sorted(parts)}")
        return
    bb = Bounds(_all_boxes(data))
    if abs(bb.lo[1]) > EPS:
        errors.append(f"{name}: wheels stand on y = 0, lowest point is {bb.lo[1]:.3f}")
    (wlo, whi), (llo, lhi) = VEHICLE_SIZES[kind]
    if not wlo <= bb.extent(0) <= whi or not llo <= bb.extent(2) <= lhi:
        errors.append(f"{name}: {bb.extent(0):.2f} wide and {bb.extent(2):.2f} long is off its kind")
    for wname in WHEELS:
        part = parts[wname]
        wb = Bounds(part["boxes"])
        pv = part["pivot"]
        if abs(pv[1] - wb.mid(1)) > 0.01 or abs(pv[2] - wb.mid(2)) > 0.01:
            errors.append(f"{name}/{wname}: the pivot must be the axle, the middle of the wheel")
        if abs(wb.lo[1]) > EPS:
            errors.append(f"{name}/{wname}: the wheel must touch the ground")
        _pivot_on_part(errors, name, part)
        want_x = -1 if wname[-1] == "l" else 1
        want_z = 1 if wname[-2] == "f" else -1
        if pv[0] * want_x <= 0 or pv[2] * want_z <= 0:
            errors.append(f"{name}/{wname}: the wheel is at the wrong corner (front is +z, left -x)")


def check_wreck(data, name, errors):
    if not re.match(r"^wreck_[a-z]+_\d+$", name):
        errors.append(f"{name}: wreck names are wreck_<env>_<n>")
    for part in data["parts"]:
        if part["name"] in ANIMATED_LIMBS or part["name"] in WHEELS:
            errors.append(f"{name}: a wreck does not move; part {part['name']} would be animated")
    bb = Bounds(_all_boxes(data))
    if abs(bb.lo[1]) > EPS:
        errors.append(f"{name}: a wreck rests on y = 0, lowest point is {bb.lo[1]:.3f}")
    if not 1.7 <= bb.extent(0) <= 2.4 or not 3.4 <= bb.extent(2) <= 4.8:
        errors.append(f"{name}: {bb.extent(0):.2f} x {bb.extent(2):.2f} is not a car of 2 x 4")


def check_gold(data, name, errors):
    bb = Bounds(_all_boxes(data))
    if not 0.7 <= bb.extent(0) <= 0.9 or not 0.7 <= bb.extent(1) <= 0.9:
        errors.append(f"{name}: the coin is about 0.8 across")
    if not 0.7 <= bb.mid(1) <= 0.9:
        errors.append(f"{name}: the coin's centre stands about 0.8 up, not {bb.mid(1):.2f}")
    if bb.extent(2) > bb.extent(0) / 2:
        errors.append(f"{name}: a standing coin is thin along z")


def check_mainhouse(data, name, errors, street):
    bb = Bounds(_all_boxes(data))
    x0, x1, z0, z1 = street.main_house_footprint
    _within(errors, name, bb, 0, x0, x1, "footprint")
    _within(errors, name, bb, 2, z0, z1, "footprint")
    if abs(bb.lo[1]) > EPS:
        errors.append(f"{name}: the building stands on y = 0")
    if not 10.0 <= bb.hi[1] <= 16.0:
        errors.append(f"{name}: the start building is 10 to 16 high, this one {bb.hi[1]:.2f}")
    if bb.extent(0) < 30.0 or bb.extent(2) < 16.0 or bb.lo[2] > 1.0:
        errors.append(f"{name}: the start building must fill its footprint and front on z = 0")


def check_land(data, name, errors, street):
    # Each tile is exactly its tuning rect, [x0, x1, z0, z1], and runs along its street's axis.
    extents = {"land_vertical": (street.vertical_land, "z"),
               "land_horizontal": (street.horizontal_land, "x")}
    if name not in extents:
        errors.append(f"{name}: unknown land tile")
        return
    (x0, x1, z0, z1), run = extents[name]
    boxes = _all_boxes(data)
    bb = Bounds(boxes)
    for axis, (lo, hi) in ((0, (x0, x1)), (1, (-0.2, 0.0)), (2, (z0, z1))):
        if abs(bb.lo[axis] - lo) > EPS or abs(bb.hi[axis] - hi) > EPS:
            errors.append(f"{name}: {'xyz'[axis]} spans {bb.lo[axis]:.3f}..{bb.hi[axis]:.3f}, "
                          f"must be exactly {lo}..{hi}")
    if not any(abs(Bounds([b]).lo[0] - x0) < EPS and abs(Bounds([b]).hi[0] - x1) < EPS and
               abs(Bounds([b]).lo[2] - z0) < EPS and abs(Bounds([b]).hi[2] - z1) < EPS and
               abs(Bounds([b]).lo[1] + 0.2) < EPS for b in boxes):
        errors.append(f"{name}: no ground box covers the whole tile")
    # Tiles repeat end to end along the road: every stripe either runs the whole length, or
    # belongs to a row of dashes spaced evenly across the seam as well as inside the tile.
    ra = 2 if run == "z" else 0
    cross = 0 if run == "z" else 2
    length = (z1 - z0) if run == "z" else (x1 - x0)
    start = z0 if run == "z" else x0
    rows = {}
    for b in boxes:
        bb1 = Bounds([b])
        if bb1.extent(ra) >= length - EPS:
            continue
        if bb1.extent(ra) > 1.0 and bb1.extent(cross) < 0.5:
            rows.setdefault(round(bb1.mid(cross), 3), []).append((bb1.lo[ra], bb1.hi[ra]))
    for key, dashes in rows.items():
        dashes.sort()
        gaps = [b[0] - a[1] for a, b in zip(dashes, dashes[1:])]
        gaps.append(dashes[0][0] - start + (start + length - dashes[-1][1]))
        if max(gaps) - min(gaps) > 0.01:
            errors.append(f"{name}: the dashes at {'xz'[cross == 2]} {key} do not repeat evenly "
                          f"across the seam (gaps {sorted(set(round(g, 3) for g in gaps))})")


def check_model(path, errors, street):
    name = os.path.splitext(os.path.basename(path))[0]
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError) as e:
        errors.append(f"{name}: does not parse: {e}")
        return None
    if not check_structure(data, name, errors):
        return None
    family = family_of(name)
    if family is None:
        errors.append(f"{name}: no model family has this name's prefix")
        return data
    count = len(_all_boxes(data))
    lo, hi = BOX_LIMITS[family]
    if not lo <= count <= hi:
        errors.append(f"{name}: {count} boxes, a {family} keeps to {lo}..{hi}")
    if family in ("human", "zombie"):
        check_person(data, name, family, errors)
    elif family == "house":
        check_house(data, name, errors, street)
    elif family == "vehicle":
        check_vehicle(data, name, errors)
    elif family == "wreck":
        check_wreck(data, name, errors)
    elif family == "gold":
        check_gold(data, name, errors)
    elif family == "mainhouse":
        check_mainhouse(data, name, errors, street)
    elif family == "land":
        check_land(data, name, errors, street)
    return data


ENV_KEYS = {"name", "default", "houses", "zombie", "wrecks", "vehicles", "mainHouse", "skyTop",
            "skyBottom", "fog", "ground", "music", "useCustomBackgroundMusic"}
CHARACTER_KEYS = {"object", "model", "price", "isFree", "environment"}


def _load(path, errors):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        errors.append(f"{os.path.basename(path)}: does not parse: {e}")
        return None


def check_roster(assets, models, errors):
    """models: name -> parsed model. Returns the set of model names the roster uses."""
    used = set()
    envs = _load(os.path.join(assets, "environments.json"), errors)
    chars = _load(os.path.join(assets, "characters.json"), errors)
    env_names = set()
    if not isinstance(envs, list) or not envs:
        errors.append("environments.json: must be a non-empty list")
        envs = []
    defaults = [i for i, e in enumerate(envs) if isinstance(e, dict) and e.get("default") is True]
    if defaults != [0]:
        errors.append("environments.json: exactly one environment, the first, is the default")

    def model_of(where, ref, family):
        if not isinstance(ref, str) or ref not in models:
            errors.append(f"{where}: model {ref!r} does not exist")
            return False
        if family_of(ref) != family:
            errors.append(f"{where}: {ref} is not a {family} model")
            return False
        used.add(ref)
        return True

    for e in envs:
        if not isinstance(e, dict) or set(e) != ENV_KEYS:
            errors.append(f"environments.json: an entry holds exactly {sorted(ENV_KEYS)}")
            continue
        where = f"environments.json/{e['name']}"
        if e["name"] in env_names:
            errors.append(f"{where}: repeated name")
        env_names.add(e["name"])
        houses = e["houses"]
        if not isinstance(houses, dict) or set(houses) != set(HOUSE_HEIGHTS):
            errors.append(f"{where}: houses holds exactly {sorted(HOUSE_HEIGHTS)}")
        else:
            for cls, refs in houses.items():
                if not isinstance(refs, list) or not refs:
                    errors.append(f"{where}: every house class needs at least one model")
                    continue
                for ref in refs:
                    if model_of(where, ref, "house") and f"_{cls}_" not in ref:
                        errors.append(f"{where}: {ref} is listed as {cls}")
        model_of(where, e["zombie"], "zombie")
        if not isinstance(e["wrecks"], list) or not e["wrecks"]:
            errors.append(f"{where}: at least one wreck")
        else:
            for ref in e["wrecks"]:
                model_of(where, ref, "wreck")
        veh = e["vehicles"]
        if not isinstance(veh, dict) or set(veh) != set(VEHICLE_WORDS.values()):
            errors.append(f"{where}: vehicles maps exactly {sorted(VEHICLE_WORDS.values())}")
        else:
            for word, ref in veh.items():
                if model_of(where, ref, "vehicle"):
                    kind = ref.split("_")[1]
                    if VEHICLE_WORDS.get(kind) != word:
                        errors.append(f"{where}: {ref} is not a {word}")
        model_of(where, e["mainHouse"], "mainhouse")
        for key in ("skyTop", "skyBottom", "fog", "ground"):
            if not isinstance(e[key], str) or not COLOR.match(e[key]):
                errors.append(f"{where}: {key} is not #rrggbb")
        if not isinstance(e["music"], int) or isinstance(e["music"], bool) or not 0 <= e["music"] <= 4:
            errors.append(f"{where}: music is a tune index 0..4")
        if not isinstance(e["useCustomBackgroundMusic"], bool) or not isinstance(e["default"], bool):
            errors.append(f"{where}: default and useCustomBackgroundMusic are true or false")

    if not isinstance(chars, list) or not chars:
        errors.append("characters.json: must be a non-empty list")
        chars = []
    keys_seen = set()
    envs_used = set()
    for i, c in enumerate(chars):
        if not isinstance(c, dict) or set(c) != CHARACTER_KEYS:
            errors.append(f"characters.json: an entry holds exactly {sorted(CHARACTER_KEYS)}")
            continue
        where = f"characters.json/{c['object']}"
        if not isinstance(c["object"], str) or not re.match(r"^Human_[A-Za-z0-9]+$", c["object"]):
            errors.append(f"{where}: object names are Human_<Name>")
        else:
            key = c["object"].split("_", 1)[1].lower()
            if key in keys_seen:
                errors.append(f"{where}: the name after '_' is the unlock key and must be unique")
            keys_seen.add(key)
        model_of(where, c["model"], "human")
        price, free = c["price"], c["isFree"]
        if not isinstance(price, int) or isinstance(price, bool) or price < 0 or not isinstance(free, bool):
            errors.append(f"{where}: price is a whole number of coins, isFree true or false")
        elif i == 0 and not free:
            errors.append(f"{where}: the first character is free")
        elif i > 0 and (free or price <= 0):
            errors.append(f"{where}: the characters after the first are bought")
        if c["environment"] not in env_names:
            errors.append(f"{where}: environment {c['environment']!r} is not in environments.json")
        envs_used.add(c["environment"])
    for env in env_names - envs_used:
        errors.append(f"environments.json/{env}: no character brings this environment")
    models_in_chars = [c.get("model") for c in chars if isinstance(c, dict)]
    if len(set(models_in_chars)) != len(models_in_chars):
        errors.append("characters.json: two characters share a model")
    return used


def _top_colors(data):
    return list(top_view(_all_boxes(data), 0.04 * FIGURE_SCALE).values())


def _road_color(models):
    """The asphalt: the widest box of the vertical land tile."""
    land = models.get("land_vertical")
    if land is None:
        return None
    return max(_all_boxes(land), key=lambda b: b["size"][0] * b["size"][2])["color"]


def _reads_on(color, road):
    return (contrast(color, road) >= READS_CONTRAST or
            math.dist(hex_to_rgb(color), hex_to_rgb(road)) >= READS_DISTANCE)


def check_figures_read(assets, models, errors):
    """Figures seen from the street camera: each stands off the road, and a zombie looks unlike
    the characters whose environment it belongs to."""
    road = _road_color(models)
    if road is None:
        return
    tops = {n: _top_colors(d) for n, d in models.items() if family_of(n) in ("human", "zombie")}
    for name, colors in sorted(tops.items()):
        share = sum(1 for c in colors if _reads_on(c, road)) / len(colors)
        if share < FIGURE_READS_SHARE:
            errors.append(f"{name}: only {share:.0%} of it seen from above reads on the road "
                          f"{road}, at least {FIGURE_READS_SHARE:.0%} must")
    envs = _load(os.path.join(assets, "environments.json"), [])
    chars = _load(os.path.join(assets, "characters.json"), [])
    if not isinstance(envs, list) or not isinstance(chars, list):
        return
    for e in envs:
        zombie = e.get("zombie") if isinstance(e, dict) else None
        if zombie not in tops:
            continue
        for c in chars:
            if not isinstance(c, dict) or c.get("environment") != e.get("name"):
                continue
            human = c.get("model")
            if human not in tops:
                continue
            apart = math.dist(mean_color(tops[zombie]), mean_color(tops[human]))
            if apart < ZOMBIE_APART:
                errors.append(f"{zombie}: looks like {human} from above (colours {apart:.0f} "
                              f"apart, at least {ZOMBIE_APART} needed)")


def check_all(assets):
    """Returns (errors, warnings, {name: box count})."""
    errors, warnings = [], []
    models = {}
    street = Street(assets)
    model_dir = os.path.join(assets, "models")
    for fname in sorted(os.listdir(model_dir)):
        if not fname.endswith(".json"):
            warnings.append(f"models/{fname}: not a model file")
            continue
        data = check_model(os.path.join(model_dir, fname), errors, street)
        if data is not None:
            models[data["name"] if isinstance(data.get("name"), str) else fname[:-5]] = data
    used = check_roster(assets, models, errors)
    check_figures_read(assets, models, errors)
    for name in sorted(set(models) - used):
        if family_of(name) not in ("gold", "debris", "land"):
            warnings.append(f"models/{name}.json: no environment or character uses it")
    counts = {n: len(_all_boxes(d)) for n, d in models.items()}
    return errors, warnings, counts
