"""Reusable building pieces: stepped roofs, parapets, windows, rooftop gear, yard props."""

GLASS = "#9fd3f0"
LIT = "#ffd36b"
WHITE = "#fafafa"
SNOW = "#f7fbff"
ICE = "#e3edf5"


def gable_x(p, x0, x1, z0, z1, y0, steps, step_h, colors, top_depth=0.7):
    """Stepped roof with its ridge along x: the steps run toward the front and the back."""
    depth = z1 - z0
    inset = (depth - top_depth) / (2 * (steps - 1)) if steps > 1 else 0
    for i in range(steps):
        p.cube(x0, x1, y0 + i * step_h, y0 + (i + 1) * step_h, z0 + i * inset, z1 - i * inset,
               colors[i % len(colors)])
    return y0 + steps * step_h


def gable_z(p, x0, x1, z0, z1, y0, steps, step_h, colors, top_width=0.7):
    """Stepped roof with its ridge along z: the gable end faces the road."""
    width = x1 - x0
    inset = (width - top_width) / (2 * (steps - 1)) if steps > 1 else 0
    for i in range(steps):
        p.cube(x0 + i * inset, x1 - i * inset, y0 + i * step_h, y0 + (i + 1) * step_h, z0, z1,
               colors[i % len(colors)])
    return y0 + steps * step_h


def hip(p, x0, x1, z0, z1, y0, steps, step_h, colors, top=0.8):
    """Stepped pyramid roof, shrinking on all four sides."""
    ix = ((x1 - x0) - top) / (2 * (steps - 1)) if steps > 1 else 0
    iz = ((z1 - z0) - top) / (2 * (steps - 1)) if steps > 1 else 0
    for i in range(steps):
        p.cube(x0 + i * ix, x1 - i * ix, y0 + i * step_h, y0 + (i + 1) * step_h,
               z0 + i * iz, z1 - i * iz, colors[i % len(colors)])
    return y0 + steps * step_h


def parapet(p, x0, x1, z0, z1, y, rim, inner, rim_h=0.3, inset=0.3):
    """A flat roof read from above: a coloured rim around a roof surface of its own colour."""
    p.cube(x0, x1, y, y + rim_h, z0, z1, rim)
    p.cube(x0 + inset, x1 - inset, y + rim_h, y + rim_h + 0.02, z0 + inset, z1 - inset, inner)
    return y + rim_h + 0.02


def windows(p, xs, y0, y1, zf, width, color=GLASS, proud=0.06):
    for x in xs:
        p.cube(x - width / 2, x + width / 2, y0, y1, zf, zf + proud, color)


def door(p, x, width, height, zf, color, proud=0.08):
    p.cube(x - width / 2, x + width / 2, 0, height, zf, zf + proud, color)


def chimney(p, x, z, y0, height, color, cap, half=0.3):
    p.cube(x - half, x + half, y0, y0 + height, z - half, z + half, color)
    p.cube(x - half - 0.08, x + half + 0.08, y0 + height, y0 + height + 0.15,
           z - half - 0.08, z + half + 0.08, cap)
    return y0 + height + 0.15


def ac_unit(p, x, z, y0, color="#cfd8dc", fan="#546e7a"):
    p.cube(x - 0.5, x + 0.5, y0, y0 + 0.5, z - 0.4, z + 0.4, color)
    p.cube(x - 0.3, x + 0.3, y0 + 0.5, y0 + 0.54, z - 0.3, z + 0.3, fan)
    return y0 + 0.54


def water_tank(p, x, z, y0, radius, height, color, legs="#5d4037", leg_h=0.7, lid=None):
    p.cube(x - radius * 0.75, x + radius * 0.75, y0, y0 + leg_h, z - radius * 0.75,
           z + radius * 0.75, legs)
    p.cube(x - radius, x + radius, y0 + leg_h, y0 + leg_h + height, z - radius, z + radius, color)
    top = y0 + leg_h + height
    p.cube(x - radius * 0.6, x + radius * 0.6, top, top + 0.25, z - radius * 0.6, z + radius * 0.6,
           lid or color)
    return top + 0.25


def antenna(p, x, z, y0, height, color="#b0bec5", tip=None):
    p.cube(x - 0.05, x + 0.05, y0, y0 + height, z - 0.05, z + 0.05, color)
    if tip:
        p.cube(x - 0.1, x + 0.1, y0 + height, y0 + height + 0.2, z - 0.1, z + 0.1, tip)
        return y0 + height + 0.2
    return y0 + height


def billboard(p, x0, x1, z, y0, post_h, board_h, board, edge, face=None, post="#616161",
              thick=0.3, facing=1):
    """A rooftop sign facing the road (+z, or -z with facing -1); its bright top edge is what
    shows from above."""
    span = x1 - x0
    for px in (x0 + span * 0.2, x1 - span * 0.2):
        p.cube(px - 0.1, px + 0.1, y0, y0 + post_h, z - 0.1, z + 0.1, post)
    yb = y0 + post_h
    p.cube(x0, x1, yb, yb + board_h, z - thick / 2, z + thick / 2, board)
    p.cube(x0, x1, yb + board_h, yb + board_h + 0.2, z - thick / 2 - 0.05, z + thick / 2 + 0.05, edge)
    if face:
        m = min(0.4, span * 0.1)
        zf = z + facing * thick / 2
        p.cube(x0 + m, x1 - m, yb + board_h * 0.25, yb + board_h * 0.75, zf, zf + facing * 0.05,
               face)
    return yb + board_h + 0.2


def awning(p, x0, x1, y, z0, z1, colors, stripes):
    """A flat striped awning: the stripes are the readable part from the camera."""
    step = (x1 - x0) / stripes
    for i in range(stripes):
        p.cube(x0 + i * step, x0 + (i + 1) * step, y, y + 0.14, z0, z1, colors[i % len(colors)])


def band(p, x0, x1, z0, z1, y0, y1, color, grow=0.03):
    """A stripe all round a block (floor lines, lit window rows, neon): seen from every side."""
    p.cube(x0 - grow, x1 + grow, y0, y1, z0 - grow, z1 + grow, color)


def cactus(p, x, z, height, color="#4c8c3a"):
    p.cube(x - 0.2, x + 0.2, 0, height, z - 0.2, z + 0.2, color)
    p.cube(x + 0.2, x + 0.55, height * 0.45, height * 0.6, z - 0.15, z + 0.15, color)
    p.cube(x + 0.4, x + 0.55, height * 0.6, height * 0.85, z - 0.15, z + 0.15, color)
