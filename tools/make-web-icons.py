#!/usr/bin/env python3
"""Makes the page's home-screen icons from a picture of the title screen (the game's own art).

Usage: tools/make-web-icons.py TITLE.png OUTPUT_FOLDER

TITLE.png is what `undead-avenue --headless --render --screenshot TITLE.png --at-frame 40
--frames 41` saves: an 8-bit RGB or RGBA PNG. The square around the title becomes icon-192.png and
icon-512.png, and a copy inside the safe zone of a maskable icon icon-maskable-512.png.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG file")
    at, idat, width, height, channels = 8, b"", 0, 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise SystemExit(f"{path}: only 8-bit RGB or RGBA pictures are read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[x] = (line[x] + pred) & 255
        rows.append([tuple(line[i:i + 3]) for i in range(0, stride, channels)])
        previous = line
    return rows


def scale(rows, left, top, side, size):
    """The square at (left, top) of `side` pixels, averaged down (or sampled up) to `size`."""
    out = []
    for y in range(size):
        y0, y1 = top + y * side // size, top + max((y + 1) * side // size, y * side // size + 1)
        line = []
        for x in range(size):
            x0 = left + x * side // size
            x1 = left + max((x + 1) * side // size, x * side // size + 1)
            pixels = [rows[v][u] for v in range(y0, y1) for u in range(x0, x1)]
            line.append(tuple(sum(p[c] for p in pixels) // len(pixels) for c in range(3)))
        out.append(line)
    return out


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(c for p in line for c in p) for line in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    rows = read_png(sys.argv[1])
    width, height = len(rows[0]), len(rows)
    # The title's square: the whole width, from just under the coin bar down.
    side = min(width, height)
    top = min(height - side, height * 8 // 100)
    folder = sys.argv[2]
    write_png(f"{folder}/icon-192.png", scale(rows, 0, top, side, 192))
    write_png(f"{folder}/icon-512.png", scale(rows, 0, top, side, 512))
    # A maskable icon is cut to a circle or a rounded square: the picture keeps to the middle 80%.
    inner = scale(rows, 0, top, side, 410)
    dark = inner[0][0]
    padded = [[dark] * 512 for _ in range(512)]
    for y in range(410):
        padded[51 + y][51:51 + 410] = inner[y]
    write_png(f"{folder}/icon-maskable-512.png", padded)


if __name__ == "__main__":
    main()
