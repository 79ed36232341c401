"""A tiny software renderer for box models: contact sheets as PNG, for looking at the data."""

import math
import struct
import zlib

from .core import hex_to_rgb

SUN = (0.35, 0.85, -0.4)


def _norm(v):
    length = math.sqrt(sum(c * c for c in v))
    return tuple(c / length for c in v)


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


# The world is left-handed (x right, y up, z forward): with the standard cross product,
# right = up x forward gives the screen's right for a viewer looking along forward.
VIEWS = {
    "top": (_norm((0.0, -math.sin(math.radians(87)), math.cos(math.radians(87)))), (0, 0, 1)),
    "front": (_norm((-0.55, -0.6, -1.0)), (0, 1, 0)),
    "back": (_norm((0.55, -0.6, 1.0)), (0, 1, 0)),
}

FACES = [
    ((1, 0, 0), [(1, 0, 0), (1, 1, 0), (1, 1, 1), (1, 0, 1)]),
    ((-1, 0, 0), [(0, 0, 0), (0, 0, 1), (0, 1, 1), (0, 1, 0)]),
    ((0, 1, 0), [(0, 1, 0), (0, 1, 1), (1, 1, 1), (1, 1, 0)]),
    ((0, -1, 0), [(0, 0, 0), (1, 0, 0), (1, 0, 1), (0, 0, 1)]),
    ((0, 0, 1), [(0, 0, 1), (1, 0, 1), (1, 1, 1), (0, 1, 1)]),
    ((0, 0, -1), [(0, 0, 0), (0, 1, 0), (1, 1, 0), (1, 0, 0)]),
]


def model_boxes(data):
    for part in data["parts"]:
        for b in part["boxes"]:
            yield b


def render(data, view, size, background=(235, 238, 242)):
    forward, up_hint = VIEWS[view]
    right = _norm(_cross(up_hint, forward))
    up = _cross(forward, right)
    boxes = list(model_boxes(data))
    pts = []
    for b in boxes:
        c, s = b["center"], b["size"]
        for i in (-0.5, 0.5):
            for j in (-0.5, 0.5):
                for k in (-0.5, 0.5):
                    pts.append((c[0] + i * s[0], c[1] + j * s[1], c[2] + k * s[2]))
    us = [_dot(p, right) for p in pts]
    vs = [_dot(p, up) for p in pts]
    span = max(max(us) - min(us), max(vs) - min(vs), 1e-6)
    scale = (size - 8) / span
    u0 = (max(us) + min(us)) / 2
    v0 = (max(vs) + min(vs)) / 2
    img = [list(background) * size for _ in range(size)]
    depth = [[1e30] * size for _ in range(size)]
    sun = _norm(SUN)

    def project(p):
        return (size / 2 + (_dot(p, right) - u0) * scale,
                size / 2 - (_dot(p, up) - v0) * scale,
                _dot(p, forward))

    for b in boxes:
        c, s = b["center"], b["size"]
        base = hex_to_rgb(b["color"])
        lo = (c[0] - s[0] / 2, c[1] - s[1] / 2, c[2] - s[2] / 2)
        for normal, corners in FACES:
            if _dot(normal, forward) >= 0:
                continue
            light = 0.55 + 0.45 * max(0.0, _dot(normal, sun))
            col = tuple(min(255, int(ch * light)) for ch in base)
            quad = [project((lo[0] + cx * s[0], lo[1] + cy * s[1], lo[2] + cz * s[2]))
                    for cx, cy, cz in corners]
            for tri in ((quad[0], quad[1], quad[2]), (quad[0], quad[2], quad[3])):
                _raster(tri, col, img, depth, size)
    return img


def _raster(tri, col, img, depth, size):
    (x0, y0, z0), (x1, y1, z1), (x2, y2, z2) = tri
    area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)
    if abs(area) < 1e-9:
        return
    minx = max(0, int(math.floor(min(x0, x1, x2))))
    maxx = min(size - 1, int(math.ceil(max(x0, x1, x2))))
    miny = max(0, int(math.floor(min(y0, y1, y2))))
    maxy = min(size - 1, int(math.ceil(max(y0, y1, y2))))
    for py in range(miny, maxy + 1):
        cy = py + 0.5
        row = img[py]
        drow = depth[py]
        for px in range(minx, maxx + 1):
            cx = px + 0.5
            w0 = ((x1 - cx) * (y2 - cy) - (x2 - cx) * (y1 - cy)) / area
            w1 = ((x2 - cx) * (y0 - cy) - (x0 - cx) * (y2 - cy)) / area
            w2 = 1.0 - w0 - w1
            if w0 < -1e-6 or w1 < -1e-6 or w2 < -1e-6:
                continue
            z = w0 * z0 + w1 * z1 + w2 * z2
            if z < drow[px] - 1e-7:
                drow[px] = z
                row[px * 3:px * 3 + 3] = col


def write_png(path, rows):
    height = len(rows)
    width = len(rows[0]) // 3
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(tag, payload):
        c = struct.pack(">I", len(payload)) + tag + payload
        return c + struct.pack(">I", zlib.crc32(tag + payload) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def contact_sheet(models, path, cell=160, columns=6, views=("top", "front", "back")):
    """models: list of parsed model dicts. Each model gets one row segment of its views."""
    per = len(views)
    cols = max(1, columns)
    rows_n = (len(models) + cols - 1) // cols
    width = cols * per * cell
    height = rows_n * cell
    sheet = [[255] * (width * 3) for _ in range(height)]
    for idx, data in enumerate(models):
        gx = (idx % cols) * per * cell
        gy = (idx // cols) * cell
        for vi, view in enumerate(views):
            img = render(data, view, cell)
            for y in range(cell):
                ox = (gx + vi * cell) * 3
                sheet[gy + y][ox:ox + cell * 3] = img[y]
    write_png(path, sheet)
