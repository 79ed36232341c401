"""Box-model building blocks shared by every model family: colours, parts, boxes, JSON output."""

import json
import math


def hex_to_rgb(color):
    color = color.lstrip("#")
    return tuple(int(color[i:i + 2], 16) for i in (0, 2, 4))


def rgb_to_hex(rgb):
    return "#" + "".join(f"{max(0, min(255, int(round(c)))):02x}" for c in rgb)


def shade(color, factor):
    """Darker (< 1) or lighter (> 1) version of a colour; lighter blends toward white."""
    r, g, b = hex_to_rgb(color)
    if factor <= 1.0:
        return rgb_to_hex((r * factor, g * factor, b * factor))
    t = min(1.0, factor - 1.0)
    return rgb_to_hex((r + (255 - r) * t, g + (255 - g) * t, b + (255 - b) * t))


def mix(a, b, t):
    ra, ga, ba = hex_to_rgb(a)
    rb, gb, bb = hex_to_rgb(b)
    return rgb_to_hex((ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t))


def _num(v):
    v = round(float(v), 3)
    if v == 0:
        return 0
    if v == int(v):
        return int(v)
    return v


class Part:
    def __init__(self, name, pivot, material=None):
        self.name = name
        self.pivot = [_num(c) for c in pivot]
        self.boxes = []
        self.material = material

    def box(self, center, size, color, material=None):
        for s in size:
            assert s > 0, f"box in part {self.name} has a non-positive size {size}"
        entry = {"center": [_num(c) for c in center], "size": [_num(s) for s in size],
                 "color": color.lower()}
        mat = material or self.material
        if mat:
            entry["material"] = mat
        self.boxes.append(entry)
        return self

    def cube(self, x0, x1, y0, y1, z0, z1, color, material=None):
        """A box given by its extents; handier than centre and size for buildings."""
        xa, xb = sorted((x0, x1))
        ya, yb = sorted((y0, y1))
        za, zb = sorted((z0, z1))
        return self.box(((xa + xb) / 2, (ya + yb) / 2, (za + zb) / 2),
                        (xb - xa, yb - ya, zb - za), color, material)


class Model:
    def __init__(self, name, family):
        self.name = name
        self.family = family
        self.parts = []

    def part(self, name, pivot=(0, 0, 0), material=None):
        for p in self.parts:
            assert p.name != name, f"{self.name}: part {name} added twice"
        p = Part(name, pivot, material)
        self.parts.append(p)
        return p

    def scale(self, factor):
        """Grows the whole model about its origin (pivots too), so that poses still turn limbs
        about their joints."""
        for p in self.parts:
            p.pivot = [_num(c * factor) for c in p.pivot]
            for b in p.boxes:
                b["center"] = [_num(c * factor) for c in b["center"]]
                b["size"] = [_num(c * factor) for c in b["size"]]
        return self

    def box_count(self):
        return sum(len(p.boxes) for p in self.parts)

    def to_text(self):
        """JSON with one box a line, so a diff of a model reads box by box."""
        lines = ["{", f'  "name": {json.dumps(self.name)},', '  "parts": [']
        for pi, p in enumerate(self.parts):
            lines.append(f'    {{"name": {json.dumps(p.name)}, "pivot": {json.dumps(p.pivot)}, "boxes": [')
            for bi, b in enumerate(p.boxes):
                comma = "," if bi + 1 < len(p.boxes) else ""
                lines.append("      " + json.dumps(b, separators=(", ", ": ")) + comma)
            comma = "," if pi + 1 < len(self.parts) else ""
            lines.append("    ]}" + comma)
        lines.append("  ]")
        lines.append("}")
        return "\n".join(lines) + "\n"


def ring_boxes(n, radius, thickness):
    """Sizes of boxes whose union approximates a disc seen face-on (a plus with its corners cut)."""
    out = []
    for i in range(n):
        a = math.pi / 2 * (i + 0.5) / n
        out.append((2 * radius * math.cos(a), 2 * radius * math.sin(a), thickness))
    return out
