"""The street's numbers the models are cut to, read from assets/tuning.json as the game reads them."""

import json
import os

ASSETS = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                      "assets")


def _strip_comments(text):
    """The file allows // and /* */ comments, as the game's reader does; strings keep theirs."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def load(assets=ASSETS):
    with open(os.path.join(assets, "tuning.json"), encoding="utf-8") as f:
        return json.loads(_strip_comments(f.read()))


class Street:
    """The pieces' sizes: the land tiles, the house lot and the start building's footprint."""

    def __init__(self, assets=ASSETS):
        t = load(assets)
        # Rectangles are [x0, x1, z0, z1] about the piece's pivot.
        self.vertical_land = tuple(float(v) for v in t["verticalLand"]["rect"])
        self.horizontal_land = tuple(float(v) for v in t["horizontalLand"]["rect"])
        self.lot_width = float(t["houses"]["lotWidth"])
        self.lot_depth = float(t["houses"]["lotDepth"])
        self.main_house_footprint = tuple(float(v)
                                          for v in t["verticalFirstLand"]["mainHouseFootprint"])
