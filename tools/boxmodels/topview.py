"""What the street camera sees of a model: its outline and colours from straight above."""

from .core import hex_to_rgb


def top_view(boxes, cell):
    """The colour of the highest box over each cell of a grid laid on the ground, for the cells
    that a box covers: what a camera looking down (the street camera is 3 degrees off) draws."""
    lo_x = min(b["center"][0] - b["size"][0] / 2 for b in boxes)
    hi_x = max(b["center"][0] + b["size"][0] / 2 for b in boxes)
    lo_z = min(b["center"][2] - b["size"][2] / 2 for b in boxes)
    hi_z = max(b["center"][2] + b["size"][2] / 2 for b in boxes)
    nx = max(1, int(round((hi_x - lo_x) / cell)))
    nz = max(1, int(round((hi_z - lo_z) / cell)))
    seen = {}
    for ix in range(nx):
        x = lo_x + (ix + 0.5) * (hi_x - lo_x) / nx
        for iz in range(nz):
            z = lo_z + (iz + 0.5) * (hi_z - lo_z) / nz
            best = None
            for b in boxes:
                (cx, cy, cz), (sx, sy, sz) = b["center"], b["size"]
                if abs(x - cx) <= sx / 2 and abs(z - cz) <= sz / 2:
                    top = cy + sy / 2
                    if best is None or top > best[0]:
                        best = (top, b["color"])
            if best is not None:
                seen[(ix, iz)] = best[1]
    return seen


def luminance(color):
    """Relative luminance of an sRGB colour, 0 for black to 1 for white."""
    def linear(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in hex_to_rgb(color))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    """The contrast ratio of two colours, 1 (the same) to 21 (black on white)."""
    la, lb = sorted((luminance(a), luminance(b)))
    return (lb + 0.05) / (la + 0.05)


def mean_color(colors):
    rgbs = [hex_to_rgb(c) for c in colors]
    return tuple(sum(c[i] for c in rgbs) / len(rgbs) for i in range(3))
