"""Street houses, four size classes and two variants each per environment.

Every house stands on a lot x -3.5..3.5, z -8..0: its pivot is the middle of the facade at
ground level, the road is on the +z side, and the body lies behind the facade. Porches,
awnings and signs may come forward to z = 0 but never past it.
"""

from .core import Model, shade
from .pieces import (GLASS, ICE, LIT, SNOW, WHITE, ac_unit, antenna, awning, band, billboard,
                     cactus, chimney, door, gable_x, gable_z, hip, parapet, water_tank, windows)


def _house(env, cls, n):
    m = Model(f"house_{env}_{cls}_{n}", "house")
    return m, m.part("building")


# ---------------------------------------------------------------- suburb: pastel homes, lawns

def suburb_large_1():
    m, p = _house("suburb", "large", 1)
    p.cube(-3.5, 3.5, 0, 0.04, -1.6, 0, "#8bd16a")
    p.cube(-3.3, 3.3, 0, 5.0, -7.7, -1.6, "#f6d365")
    windows(p, (-2.2, 2.2), 1.0, 2.2, -1.6, 1.2)
    windows(p, (-2.2, 0, 2.2), 3.0, 4.2, -1.6, 1.1)
    door(p, 0, 1.1, 2.2, -1.6, "#8d4b2a")
    p.cube(-1.2, 1.2, 2.5, 2.7, -1.6, -0.7, WHITE)
    gable_x(p, -3.5, 3.5, -7.9, -1.4, 5.0, 4, 0.55, ("#d64545", "#b83232"))
    chimney(p, 2.2, -5.8, 5.0, 2.9, "#a1887f", "#6d4c41")
    p.cube(-3.5, -0.7, 0, 0.5, -0.12, 0, WHITE)
    p.cube(0.7, 3.5, 0, 0.5, -0.12, 0, WHITE)
    p.cube(-0.6, 0.6, 0, 0.05, -1.6, 0, "#d9c7a3")
    p.cube(-3.0, -1.3, 0, 0.7, -1.5, -0.9, "#4c9a3f")
    p.cube(1.3, 3.0, 0, 0.7, -1.5, -0.9, "#4c9a3f")
    return m


def suburb_large_2():
    m, p = _house("suburb", "large", 2)
    p.cube(-3.4, 1.0, 0, 5.6, -7.6, -0.8, "#a8e6cf")
    p.cube(1.0, 3.5, 0, 3.0, -7.0, -0.8, "#93d5bd")
    p.cube(1.3, 3.1, 0, 2.4, -0.8, -0.72, "#f0f0f0")
    p.cube(1.3, 3.1, 0, 0.04, -0.72, 0, "#b0b0b0")
    hip(p, -3.5, 1.1, -7.7, -0.7, 5.6, 4, 0.5, ("#6d7b8a", "#5b6877"))
    p.cube(1.3, 3.1, 3.0, 3.12, -6.2, -1.6, "#1f3a68")
    windows(p, (-2.6, -0.2), 1.0, 2.2, -0.8, 1.0)
    windows(p, (-2.6, -0.2), 3.2, 4.4, -0.8, 1.0)
    door(p, -1.4, 0.9, 2.2, -0.8, "#ff8a65")
    p.cube(-3.1, -2.1, 0.8, 1.0, -0.8, -0.5, "#ef5b8a")
    p.cube(-0.7, 0.3, 0.8, 1.0, -0.8, -0.5, "#ef5b8a")
    chimney(p, -2.4, -5.8, 5.6, 2.3, "#b0a090", "#7d6e60")
    return m


def suburb_medium_1():
    m, p = _house("suburb", "medium", 1)
    p.cube(-3.0, 3.0, 0, 3.8, -7.2, -0.6, "#ffcba4")
    gable_z(p, -3.2, 3.2, -7.4, -0.4, 3.8, 4, 0.6, ("#8d5a3b", "#7a4b30"))
    chimney(p, 2.0, -5.5, 3.8, 2.9, "#bcaaa4", "#795548")
    windows(p, (-1.9, 1.9), 0.9, 2.1, -0.6, 1.1)
    windows(p, (0,), 4.3, 5.0, -0.4, 0.7)
    door(p, 0, 1.0, 2.1, -0.6, "#5d8aa8")
    p.cube(-0.8, 0.8, 0, 0.15, -0.6, -0.2, "#cfcfcf")
    p.cube(2.75, 2.85, 0, 0.9, -0.25, -0.15, "#6d4c2f")
    p.cube(2.62, 2.98, 0.9, 1.2, -0.42, 0, "#1e88e5")
    p.cube(-2.8, -1.0, 0, 0.3, -0.55, -0.2, "#e57373")
    return m


def suburb_medium_2():
    m, p = _house("suburb", "medium", 2)
    p.cube(-3.1, 3.1, 0, 6.0, -7.0, -0.5, "#c7b8ea")
    top = parapet(p, -3.2, 3.2, -7.1, -0.4, 6.0, "#9e8cc8", "#c49a6c")
    p.cube(-1.25, -1.15, top, 7.4, -3.05, -2.95, "#eeeeee")
    p.cube(-2.1, -0.3, 7.4, 7.55, -3.9, -2.1, "#ff7f6e")
    p.cube(0.2, 0.8, top, top + 0.25, -2.4, -1.2, "#4fc3f7")
    p.cube(1.0, 1.6, top, top + 0.25, -2.4, -1.2, "#4fc3f7")
    ac_unit(p, 2.1, -5.6, top)
    windows(p, (-1.8, 1.8), 1.0, 2.4, -0.5, 1.8)
    windows(p, (-1.8, 1.8), 3.6, 5.0, -0.5, 1.8)
    door(p, 0, 1.0, 2.3, -0.5, WHITE)
    p.cube(-3.1, 3.1, 3.0, 3.15, -0.5, 0, WHITE)
    p.cube(-3.1, 3.1, 3.15, 3.7, -0.08, 0, "#e8e8f0")
    return m


def suburb_small_1():
    m, p = _house("suburb", "small", 1)
    p.cube(-2.6, 2.6, 0, 2.6, -6.0, -0.8, "#9ad0f5")
    hip(p, -2.8, 2.8, -6.2, -0.6, 2.6, 3, 0.5, ("#e05a4f", "#c9473d"))
    chimney(p, -1.6, -4.5, 2.6, 1.55, "#bcaaa4", "#795548")
    windows(p, (-1.6, 1.6), 0.8, 1.9, -0.8, 1.0)
    door(p, 0, 0.9, 2.0, -0.8, "#ffd54f")
    p.cube(-0.5, 0.5, 0, 0.04, -0.72, 0, "#d9c7a3")
    p.cube(-2.6, -0.8, 0, 0.6, -0.7, -0.2, "#4c9a3f")
    p.cube(0.8, 2.6, 0, 0.6, -0.7, -0.2, "#4c9a3f")
    return m


def suburb_small_2():
    m, p = _house("suburb", "small", 2)
    p.cube(-2.4, 2.4, 0, 3.0, -5.5, -1.2, "#fff5f8")
    p.cube(-2.5, 2.5, 3.0, 3.2, -5.6, -1.1, "#ff8fb1")
    awning(p, -2.4, 2.4, 2.3, -1.2, 0, ("#ff8fb1", WHITE), 6)
    p.cube(-1.6, 1.6, 1.0, 2.0, -1.2, -1.14, "#5a4a42")
    p.cube(-1.7, 1.7, 0.95, 1.05, -1.2, -0.9, "#ffd1dc")
    # A giant cone on the roof: the shop's sign and its silhouette from above.
    p.cube(-0.2, 0.2, 3.2, 3.5, -3.55, -3.15, "#d89b5a")
    p.cube(-0.35, 0.35, 3.5, 4.0, -3.7, -3.0, "#e0a868")
    p.cube(-0.45, 0.45, 4.0, 4.6, -3.8, -2.9, "#ff8fb1")
    p.cube(-0.1, 0.1, 4.6, 4.8, -3.45, -3.25, "#e53935")
    return m


def suburb_tall_1():
    m, p = _house("suburb", "tall", 1)
    p.cube(-2.8, 2.8, 0, 13.0, -6.6, -0.8, "#f4a582")
    for y in (3.0, 6.0, 9.0, 12.0):
        band(p, -2.8, 2.8, -6.6, -0.8, y, y + 0.25, "#fff3e6", grow=0.05)
    for y in (3.0, 6.0):
        p.cube(-2.4, 2.4, y, y + 0.2, -0.8, 0, WHITE)
    for y in (3.9, 6.9, 9.9):
        p.cube(-2.2, 2.2, y, y + 1.3, -0.8, -0.74, GLASS)
    windows(p, (-1.8, 1.8), 0.9, 2.2, -0.8, 1.1)
    door(p, 0, 1.1, 2.3, -0.8, "#5d4037")
    top = parapet(p, -2.8, 2.8, -6.6, -0.8, 13.0, "#e0876a", "#bfb6aa")
    water_tank(p, 1.2, -4.6, top, 0.7, 1.4, "#8d6e63", lid="#6d4c41")
    antenna(p, -1.8, -2.0, top, 3.0)
    ac_unit(p, -1.4, -5.2, top)
    return m


def suburb_tall_2():
    m, p = _house("suburb", "tall", 2)
    p.cube(-2.6, 2.6, 0, 12.0, -6.2, -0.8, "#f3e9d2")
    band(p, -2.6, 2.6, -6.2, -0.8, 0, 1.0, "#c9b79c", grow=0.08)
    windows(p, (-1.5, 0, 1.5), 1.5, 10.0, -0.8, 0.7)
    door(p, 0, 1.0, 1.45, -0.8, "#6d4c2f", proud=0.1)
    p.cube(-1.0, 1.0, 1.6, 1.75, -0.8, 0, "#c9b79c")
    p.cube(-2.8, 2.8, 12.0, 12.3, -6.4, -0.6, "#c9b79c")
    p.cube(-0.7, 0.7, 10.4, 11.6, -0.8, -0.72, WHITE)
    p.cube(-0.05, 0.05, 11.0, 11.5, -0.72, -0.7, "#222222")
    top = hip(p, -2.8, 2.8, -6.4, -0.6, 12.3, 4, 0.7, ("#d9734e", "#c4613e"))
    p.cube(-0.05, 0.05, top, 16.6, -3.55, -3.45, "#9e9e9e")
    p.cube(0.05, 0.8, 16.0, 16.5, -3.53, -3.47, "#4caf50")
    return m


# ---------------------------------------------------------------- desert: adobe, sun, cacti

ADOBE = "#d9a066"
ADOBE_LIGHT = "#e0ad76"
ADOBE_RIM = "#c98d55"
VIGA = "#6b4423"
TURQUOISE = "#2bb3a3"


def _vigas(p, xs, y, zf, depth=0.4):
    for x in xs:
        p.cube(x - 0.12, x + 0.12, y, y + 0.24, zf, zf + depth, VIGA)


def desert_large_1():
    m, p = _house("desert", "large", 1)
    p.cube(-3.5, 3.5, 0, 3.4, -7.8, -0.6, ADOBE)
    p.cube(-3.0, 1.6, 3.4, 6.6, -7.4, -3.4, ADOBE_LIGHT)
    p.cube(-3.4, 3.4, 3.4, 3.45, -3.3, -0.7, ADOBE_RIM)
    top = parapet(p, -3.1, 1.7, -7.5, -3.3, 6.6, ADOBE_RIM, "#e8c08f")
    _vigas(p, (-2.4, -1.2, 0.0, 1.0), 6.0, -3.4)
    p.cube(0.35, 0.45, 3.45, 7.2, -3.3, -3.2, VIGA)
    p.cube(0.85, 0.95, 3.45, 7.2, -3.3, -3.2, VIGA)
    door(p, -1.5, 1.0, 2.0, -0.6, TURQUOISE)
    windows(p, (0.6, 2.4), 1.2, 2.0, -0.6, 0.7, "#3d6e8f")
    windows(p, (-1.8,), 4.4, 5.2, -3.4, 0.7, "#3d6e8f")
    p.cube(2.2, 2.9, 3.45, 4.4, -2.4, -1.6, "#3a7bd5")
    ac_unit(p, -1.6, -6.2, top)
    p.cube(-0.85, -0.75, 1.0, 2.2, -0.6, -0.5, "#c62828")
    cactus(p, 2.7, -0.3, 1.2)
    return m


def desert_large_2():
    m, p = _house("desert", "large", 2)
    p.cube(-3.4, 3.4, 0, 6.0, -7.8, -2.0, "#f0c987")
    p.cube(-3.4, 3.4, 2.9, 3.15, -2.0, -0.8, "#d8d8d8")
    p.cube(-3.4, 3.4, 3.15, 3.7, -0.9, -0.8, "#e85d3a")
    p.cube(-3.4, -2.8, 0, 2.9, -1.8, -0.8, "#bdbdbd")
    for y in (0.0, 3.15):
        for x in (-1.6, 0.4, 2.4):
            p.cube(x - 0.4, x + 0.4, y, y + 2.0, -2.0, -1.92, TURQUOISE)
    top = parapet(p, -3.5, 3.5, -7.9, -1.9, 6.0, "#e85d3a", "#e9d9b8")
    billboard(p, -2.4, 2.4, -5.0, top, 0.7, 1.4, "#e53935", "#ffeb3b", face="#fff59d")
    p.cube(2.9, 3.3, 0, 1.6, -0.8, -0.4, "#29b6f6")
    return m


def desert_medium_1():
    m, p = _house("desert", "medium", 1)
    p.cube(-3.0, 3.0, 0, 4.0, -7.0, -0.6, "#e6b98a")
    top = parapet(p, -3.1, 3.1, -7.1, -0.5, 4.0, "#cf9a68", "#edd3ae")
    # A stepped dome of glazed tiles.
    for i, (hx, y0, y1) in enumerate(((1.8, 0.0, 0.7), (1.4, 0.7, 1.3), (0.9, 1.3, 1.8),
                                      (0.4, 1.8, 2.1))):
        p.cube(-hx, hx, top + y0, top + y1, -3.8 - hx, -3.8 + hx, ("#2a9d8f", "#3bb3a3")[i % 2])
    p.cube(-0.08, 0.08, top + 2.1, top + 2.7, -3.88, -3.72, "#f2c14e")
    door(p, 0, 1.2, 2.2, -0.6, "#7a4a2a")
    p.cube(-0.4, 0.4, 2.2, 2.5, -0.6, -0.52, "#7a4a2a")
    windows(p, (-2.0, 2.0), 1.4, 2.4, -0.6, 0.8, "#2f6f8f")
    _vigas(p, (-2.2, -0.8, 0.8, 2.2), 3.4, -0.6)
    p.cube(2.3, 2.8, 0, 0.6, -0.5, -0.1, "#c1440e")
    p.cube(2.4, 2.7, 0.6, 1.4, -0.45, -0.15, "#4c8c3a")
    return m


def desert_medium_2():
    m, p = _house("desert", "medium", 2)
    p.cube(-3.0, 3.0, 0, 4.2, -7.0, -1.6, "#a8744a")
    # The false front rises above the roof, as western stores do.
    p.cube(-3.0, 3.0, 4.2, 6.4, -1.7, -1.5, "#b5835a")
    p.cube(-3.1, 3.1, 6.4, 6.6, -1.8, -1.4, "#7a4f2e")
    gable_z(p, -3.1, 3.1, -7.1, -1.7, 4.2, 3, 0.55, ("#8b6b4a", "#7a5c3e"))
    p.cube(-3.0, 3.0, 0, 0.25, -1.6, 0, "#8a6240")
    p.cube(-3.0, 3.0, 2.6, 2.8, -1.6, -0.1, "#7a4f2e")
    p.cube(-2.9, -2.7, 0.25, 2.6, -0.3, -0.1, "#7a4f2e")
    p.cube(2.7, 2.9, 0.25, 2.6, -0.3, -0.1, "#7a4f2e")
    door(p, 0, 1.2, 2.2, -1.6, "#4a2f1b")
    windows(p, (-1.9, 1.9), 0.8, 2.0, -1.6, 1.2, "#8fb3c9")
    p.cube(-2.2, 2.2, 4.6, 5.6, -1.5, -1.42, "#f3e5ab")
    p.cube(-1.8, 1.8, 4.95, 5.25, -1.42, -1.4, "#5d3a1a")
    p.cube(2.0, 2.5, 0.25, 1.0, -1.2, -0.7, "#6d4c2f")
    return m


def desert_small_1():
    m, p = _house("desert", "small", 1)
    p.cube(-2.4, 2.4, 0, 3.0, -6.0, -1.0, "#dba878")
    top = parapet(p, -2.5, 2.5, -6.1, -0.9, 3.0, "#c4905e", "#e8c9a0", rim_h=0.25)
    p.cube(-1.8, 0.2, top, 3.6, -5.2, -3.0, "#9e9e9e")
    p.cube(-1.9, 0.3, 3.6, 3.7, -5.3, -2.9, "#1f3a68")
    p.cube(1.0, 1.8, top, 4.2, -5.0, -4.2, "#2b2b2b")
    door(p, 0.8, 0.9, 2.0, -1.0, TURQUOISE)
    windows(p, (-1.2,), 1.1, 1.9, -1.0, 0.8, "#3d6e8f")
    _vigas(p, (-1.6, 0.0, 1.6), 2.5, -1.0, depth=0.35)
    cactus(p, -1.8, -0.5, 2.2)
    return m


def desert_small_2():
    m, p = _house("desert", "small", 2)
    p.cube(-2.6, 2.6, 0, 3.2, -6.2, -1.4, "#f2d7a7")
    top = parapet(p, -2.7, 2.7, -6.3, -1.3, 3.2, "#e07a3f", "#f5e2c0", rim_h=0.25)
    awning(p, -2.6, 2.6, 2.2, -1.4, -0.2, ("#ff8a3d", WHITE), 6)
    door(p, 0, 1.0, 2.0, -1.4, "#5a3d2b")
    windows(p, (-1.7, 1.7), 0.9, 1.8, -1.4, 0.9, "#8fb3c9")
    p.cube(0.6, 1.8, top, 4.2, -5.4, -4.2, "#6d4c2f")
    p.cube(0.5, 1.9, 4.2, 4.8, -5.5, -4.1, "#9e9e9e")
    p.cube(-2.4, -1.4, 0, 0.45, -0.9, -0.5, "#8a6240")
    return m


def desert_tall_1():
    m, p = _house("desert", "tall", 1)
    levels = ((3.0, 0.0, 4.0, -6.8, -0.8), (2.6, 4.0, 8.0, -6.4, -1.2),
              (2.1, 8.0, 11.5, -5.9, -1.7), (1.6, 11.5, 14.0, -5.4, -2.2))
    for i, (hx, y0, y1, zb, zf) in enumerate(levels):
        p.cube(-hx, hx, y0, y1, zb, zf, (ADOBE, ADOBE_LIGHT)[i % 2])
    p.cube(-1.0, 1.0, 0, 0.2, -0.8, 0, ADOBE_RIM)
    _vigas(p, (-1.6, 0.0, 1.6), 7.4, -1.2)
    _vigas(p, (-1.2, 0.0, 1.2), 10.9, -1.7)
    door(p, 0, 1.0, 2.2, -0.8, "#7a4a2a")
    windows(p, (-2.0, 2.0), 1.2, 2.2, -0.8, 0.8, "#3d6e8f")
    windows(p, (-1.4, 1.4), 5.2, 6.3, -1.2, 0.8, "#3d6e8f")
    windows(p, (0,), 9.0, 10.1, -1.7, 0.8, "#3d6e8f")
    windows(p, (0,), 12.2, 13.2, -2.2, 0.8, "#3d6e8f")
    top = parapet(p, -1.7, 1.7, -5.5, -2.1, 14.0, ADOBE_RIM, "#e8c08f")
    p.cube(-0.05, 0.05, top, 16.0, -3.85, -3.75, "#5d4037")
    p.cube(0.05, 0.9, 15.3, 15.9, -3.83, -3.77, "#e53935")
    return m


def desert_tall_2():
    m, p = _house("desert", "tall", 2)
    p.cube(-2.7, 2.7, 0, 13.0, -6.6, -0.8, "#e8a87c")
    for y in (2.0, 5.0, 8.0, 11.0):
        band(p, -2.7, 2.7, -6.6, -0.8, y, y + 1.0, TURQUOISE, grow=0.02)
    p.cube(-1.4, 1.4, 2.6, 2.8, -0.8, 0, "#c1440e")
    door(p, 0, 1.6, 1.9, -0.8, "#5a3d2b")
    top = parapet(p, -2.75, 2.75, -6.65, -0.75, 13.0, "#c1440e", "#e9d9b8")
    billboard(p, -2.5, 2.5, -3.85, top, 0.7, 2.2, "#f4f4f4", "#ffca28", face="#2e7d32")
    ac_unit(p, 1.6, -5.8, top)
    return m


# ---------------------------------------------------------------- snow: cabins under white roofs

def _icicles(p, xs, y_eave, z, length=0.5):
    for x in xs:
        p.cube(x - 0.05, x + 0.05, y_eave - length, y_eave, z - 0.03, z + 0.03, "#cfefff")


def snow_large_1():
    m, p = _house("snow", "large", 1)
    p.cube(-3.3, 3.3, 0, 4.6, -7.6, -0.9, "#7b4a2a")
    band(p, -3.3, 3.3, -7.6, -0.9, 1.5, 1.62, "#5e3720", grow=0.02)
    band(p, -3.3, 3.3, -7.6, -0.9, 3.0, 3.12, "#5e3720", grow=0.02)
    p.cube(-3.5, 3.5, 4.6, 4.85, -7.9, -0.6, "#8e3b2f")
    gable_x(p, -3.45, 3.45, -7.85, -0.65, 4.85, 4, 0.55, ("#8e3b2f", SNOW, ICE, SNOW))
    chimney(p, -2.2, -5.8, 4.85, 2.7, "#8a8a8a", WHITE)
    chimney(p, 2.2, -2.6, 4.85, 2.3, "#8a8a8a", WHITE)
    _icicles(p, (-2.4, 0.3, 2.6), 4.6, -0.65)
    windows(p, (-2.2, 2.2), 1.0, 2.4, -0.9, 1.3, LIT)
    windows(p, (0,), 2.9, 4.0, -0.9, 1.0, LIT)
    door(p, 0, 1.1, 2.2, -0.9, "#4a2a17")
    p.cube(-3.4, -1.2, 0, 0.4, -0.85, -0.1, "#ffffff")
    p.cube(1.6, 3.2, 0, 0.7, -0.85, -0.35, "#8d6e63")
    return m


def snow_large_2():
    m, p = _house("snow", "large", 2)
    p.cube(-3.4, 3.4, 0, 5.0, -7.8, -0.8, "#b3322b")
    p.cube(-3.45, -3.2, 0, 5.0, -1.0, -0.75, WHITE)
    p.cube(3.2, 3.45, 0, 5.0, -1.0, -0.75, WHITE)
    p.cube(-1.4, 1.4, 0, 3.2, -0.8, -0.72, "#8a2520")
    p.cube(-1.4, 1.4, 1.5, 1.7, -0.72, -0.7, WHITE)
    windows(p, (0,), 3.8, 4.6, -0.8, 1.2, LIT)
    windows(p, (-2.5, 2.5), 1.2, 2.4, -0.8, 0.8, LIT)
    p.cube(-3.5, 3.5, 5.0, 5.2, -8.0, -0.6, "#5d4037")
    top = gable_x(p, -3.5, 3.5, -7.95, -0.65, 5.2, 5, 0.5, ("#5d4037", "#ffffff", "#eaf2f8", "#ffffff", "#eaf2f8"))
    p.cube(-0.5, 0.5, top, top + 0.7, -4.8, -3.8, "#b3322b")
    p.cube(-0.65, 0.65, top + 0.7, top + 0.95, -4.95, -3.65, WHITE)
    p.cube(-0.04, 0.04, top + 0.95, 8.95, -4.34, -4.26, "#424242")
    p.cube(1.8, 3.0, 0, 0.3, -0.7, -0.1, "#d32f2f")
    return m


def snow_medium_1():
    m, p = _house("snow", "medium", 1)
    p.cube(-2.9, 2.9, 0, 3.6, -7.2, -1.4, "#3f6fa8")
    p.cube(-3.05, 3.05, 3.6, 3.8, -7.35, -1.25, "#f0f0f0")
    gable_z(p, -3.05, 3.05, -7.35, -1.25, 3.8, 4, 0.6, ("#2b4f7a", SNOW, ICE, SNOW))
    chimney(p, 1.6, -5.8, 3.8, 2.5, "#8a8a8a", WHITE)
    windows(p, (-1.8, 1.8), 1.0, 2.2, -1.4, 1.0, LIT)
    windows(p, (0,), 4.3, 5.0, -1.25, 0.6, LIT)
    door(p, 0, 1.0, 2.1, -1.4, "#f2c14e")
    # A snowman minds the front yard.
    p.cube(-2.6, -1.8, 0, 0.8, -1.15, -0.35, "#ffffff")
    p.cube(-2.45, -1.95, 0.8, 1.4, -1.0, -0.5, "#ffffff")
    p.cube(-2.38, -2.02, 1.4, 1.76, -0.93, -0.57, "#ffffff")
    p.cube(-2.24, -2.16, 1.55, 1.62, -0.57, -0.35, "#ff8f00")
    p.cube(-2.42, -1.98, 1.76, 2.0, -0.97, -0.53, "#212121")
    p.cube(0.8, 2.9, 0, 0.35, -1.35, -0.6, "#ffffff")
    return m


def snow_medium_2():
    m, p = _house("snow", "medium", 2)
    p.cube(-3.1, 3.1, 0, 5.0, -6.8, -0.8, "#f2c14e")
    p.cube(-3.25, 3.25, 5.0, 5.35, -6.95, -0.65, "#ffffff")
    p.cube(-2.8, 2.8, 5.35, 5.6, -6.5, -1.1, SNOW)
    p.cube(1.8, 2.1, 5.6, 6.4, -5.0, -4.7, "#616161")
    billboard(p, -2.4, 2.4, -1.6, 5.6, 0.5, 1.0, "#1e5aa8", "#e53935", face=WHITE)
    p.cube(-2.6, -0.3, 0.8, 2.8, -0.8, -0.74, GLASS)
    door(p, 0.9, 1.0, 2.4, -0.8, "#5d4037")
    for x, col in ((1.9, "#e53935"), (2.3, "#43a047"), (2.7, "#1e88e5")):
        p.cube(x - 0.08, x + 0.08, 0, 1.9, -0.7, -0.6, col)
    p.cube(-3.1, -1.5, 0, 0.4, -0.75, -0.2, "#ffffff")
    windows(p, (-1.8,), 2.95, 3.45, -0.8, 1.4, LIT)
    return m


def snow_small_1():
    m, p = _house("snow", "small", 1)
    # An igloo: rings of snow blocks, narrowing upward.
    rings = ((2.4, 0.0, 1.0), (2.0, 1.0, 2.0), (1.5, 2.0, 2.8), (0.9, 2.8, 3.3), (0.4, 3.3, 3.5))
    for i, (r, y0, y1) in enumerate(rings):
        p.cube(-r, r, y0, y1, -3.4 - r, -3.4 + r, ("#f4f9fd", "#e8f2fa")[i % 2])
    band(p, -2.4, 2.4, -5.8, -1.0, 0.5, 0.56, "#bcdcf0", grow=0.02)
    band(p, -2.0, 2.0, -5.4, -1.4, 1.5, 1.56, "#bcdcf0", grow=0.02)
    p.cube(-0.8, 0.8, 0, 1.3, -1.0, -0.15, "#eef6fc")
    p.cube(-0.5, 0.5, 0, 0.9, -0.15, -0.1, "#2b3a4a")
    p.cube(1.5, 2.1, 0, 0.2, -0.8, -0.2, "#6d4c41")
    p.cube(1.65, 1.95, 0.2, 0.55, -0.65, -0.35, "#ff7043")
    return m


def snow_small_2():
    m, p = _house("snow", "small", 2)
    p.cube(-2.5, 2.5, 0, 2.8, -6.0, -1.0, "#3e7d52")
    p.cube(-2.65, 2.65, 2.8, 2.95, -6.15, -0.85, "#f0e6d2")
    hip(p, -2.65, 2.65, -6.15, -0.85, 2.95, 3, 0.5, ("#2e5e3d", SNOW, ICE))
    chimney(p, 1.4, -4.8, 2.95, 1.55, "#8a8a8a", WHITE)
    windows(p, (-1.4,), 0.9, 1.9, -1.0, 1.0, LIT)
    door(p, 0.8, 0.9, 2.0, -1.0, "#7b4a2a")
    p.cube(1.6, 2.5, 0, 0.8, -0.95, -0.3, "#8d6e63")
    p.cube(1.55, 2.55, 0.8, 0.9, -1.0, -0.25, "#ffffff")
    p.cube(-2.3, -2.2, 0, 1.6, -0.5, -0.4, "#333333")
    p.cube(-2.35, -2.15, 1.6, 1.85, -0.55, -0.35, LIT)
    _icicles(p, (-1.8, 0.1), 2.8, -0.85, length=0.4)
    return m


def snow_tall_1():
    m, p = _house("snow", "tall", 1)
    p.cube(-2.8, 2.8, 0, 12.0, -6.6, -0.8, "#f1e4c8")
    for y in (3.0, 6.0, 9.0):
        band(p, -2.8, 2.8, -6.6, -0.8, y, y + 0.25, "#6d4227")
    for y in (3.8, 6.8, 9.8):
        p.cube(-2.3, 2.3, y, y + 1.4, -0.8, -0.74, LIT)
    windows(p, (-1.8, 1.8), 0.9, 2.2, -0.8, 1.0, LIT)
    door(p, 0, 1.0, 2.2, -0.8, "#6d4227")
    for y in (3.25, 6.25):
        p.cube(-2.4, 2.4, y, y + 0.15, -0.8, -0.1, "#7b4a2a")
    p.cube(-3.0, 3.0, 12.0, 12.2, -6.8, -0.6, "#7b4a2a")
    top = hip(p, -2.95, 2.95, -6.75, -0.65, 12.2, 5, 0.6, ("#6d4227", SNOW, ICE, SNOW, ICE))
    p.cube(-0.05, 0.05, top, 16.8, -3.75, -3.65, "#9e9e9e")
    p.cube(0.05, 0.9, 16.2, 16.7, -3.73, -3.67, "#d32f2f")
    return m


def snow_tall_2():
    m, p = _house("snow", "tall", 2)
    p.cube(-2.6, 2.6, 0, 14.0, -6.0, -0.8, "#9fc4e0")
    for y in (1.5, 4.5, 7.5, 10.5):
        band(p, -2.6, 2.6, -6.0, -0.8, y, y + 1.2, "#fff1b8", grow=0.02)
    door(p, 0, 1.2, 1.4, -0.8, "#37474f", proud=0.1)
    p.cube(-1.2, 1.2, 1.5, 1.65, -0.8, 0, WHITE)
    p.cube(-2.75, 2.75, 14.0, 14.3, -6.15, -0.65, "#ffffff")
    p.cube(-2.4, 2.4, 14.3, 14.55, -5.8, -1.0, SNOW)
    water_tank(p, -1.2, -4.4, 14.55, 0.7, 1.2, "#6d8a9c", legs="#455a64", leg_h=0.6, lid=WHITE)
    antenna(p, 1.6, -2.0, 14.55, 3.05, tip="#ff1744")
    _icicles(p, (-2.0, -0.4, 1.2, 2.3), 14.0, -0.65, length=0.6)
    return m


# ---------------------------------------------------------------- night: dark city, neon

NEON_PINK = "#ff2e93"
NEON_CYAN = "#00e5ff"
NEON_GREEN = "#76ff03"
NEON_PURPLE = "#7c4dff"
NEON_YELLOW = "#ffea00"


def night_large_1():
    m, p = _house("night", "large", 1)
    p.cube(-3.4, 3.4, 0, 6.0, -7.8, -0.8, "#2e2b3f")
    band(p, -3.4, 3.4, -7.8, -0.8, 5.55, 5.75, NEON_PINK)
    band(p, -3.4, 3.4, -7.8, -0.8, 2.9, 3.02, NEON_CYAN)
    top = parapet(p, -3.5, 3.5, -7.9, -0.7, 6.0, NEON_PINK, "#3a3650")
    billboard(p, -2.9, 0.9, -6.0, top, 0.7, 1.5, NEON_CYAN, WHITE)
    ac_unit(p, 1.9, -6.2, top, color="#8e99a4")
    ac_unit(p, 1.9, -4.6, top, color="#8e99a4")
    door(p, 0, 1.6, 2.4, -0.8, "#120f1c")
    p.cube(-1.8, 1.8, 2.45, 2.75, -0.8, 0, "#ffeb3b")
    windows(p, (-2.4, 0.0, 2.4), 3.6, 4.8, -0.8, 1.4, "#b388ff")
    return m


def night_large_2():
    m, p = _house("night", "large", 2)
    p.cube(-3.4, 3.4, 0, 7.0, -7.8, -0.6, "#23284a")
    for y in (1.2, 3.2, 5.2):
        band(p, -3.4, 3.4, -7.8, -0.6, y, y + 1.0, "#ffe082", grow=0.02)
    top = parapet(p, -3.5, 3.5, -7.9, -0.5, 7.0, "#151832", "#30365c", rim_h=0.25)
    # A helipad: the big yellow H reads from the camera.
    p.cube(-2.0, 2.0, top, top + 0.05, -6.2, -2.2, "#455a64")
    p.cube(-0.9, -0.6, top + 0.05, top + 0.07, -5.0, -3.4, "#ffeb3b")
    p.cube(0.6, 0.9, top + 0.05, top + 0.07, -5.0, -3.4, "#ffeb3b")
    p.cube(-0.6, 0.6, top + 0.05, top + 0.07, -4.35, -4.05, "#ffeb3b")
    p.cube(-3.45, -3.2, 7.25, 7.5, -0.8, -0.55, "#ff1744")
    p.cube(3.2, 3.45, 7.25, 7.5, -7.85, -7.6, "#ff1744")
    door(p, 0, 2.0, 1.15, -0.6, "#80deea", proud=0.1)
    p.cube(-1.4, 1.4, 2.3, 2.5, -0.6, 0, "#b0bec5")
    antenna(p, 3.0, -7.4, top, 1.6)
    return m


def night_medium_1():
    m, p = _house("night", "medium", 1)
    p.cube(-3.0, 3.0, 0, 5.2, -7.0, -0.6, "#4a2f35")
    p.cube(-2.6, -0.3, 0.6, 2.4, -0.6, -0.54, "#a7ffeb")
    door(p, 0.8, 1.0, 2.4, -0.6, "#1a1a1a")
    p.cube(-2.4, 2.4, 2.9, 3.7, -0.6, -0.35, NEON_GREEN)
    windows(p, (-1.6, 1.6), 3.9, 4.8, -0.6, 1.0, "#ffd180")
    top = parapet(p, -3.1, 3.1, -7.1, -0.5, 5.2, NEON_PURPLE, "#2a2233", rim_h=0.25)
    antenna(p, 1.9, -5.3, top, 1.3)
    antenna(p, -1.95, -2.95, top, 1.7)
    p.cube(-1.0, -0.2, top, top + 0.6, -6.0, -5.4, "#cfd8dc")
    ac_unit(p, 1.5, -2.6, top, color="#8e99a4")
    return m


def night_medium_2():
    m, p = _house("night", "medium", 2)
    p.cube(-3.2, 3.2, 0, 4.8, -6.8, -1.4, "#3b2f2f")
    awning(p, -3.2, 3.2, 2.6, -1.4, -0.3, ("#e53935", WHITE), 6)
    for x in (-2.2, 0.0, 2.2):
        p.cube(x - 0.2, x + 0.2, 1.9, 2.5, -0.5, -0.1, "#ff3d00")
    p.cube(-2.6, -0.4, 0.7, 2.3, -1.4, -1.34, "#ffcc80")
    door(p, 0.9, 1.0, 2.3, -1.4, "#1a1a1a")
    p.cube(-3.4, 3.4, 4.8, 5.0, -7.0, -1.2, "#00897b")
    top = gable_x(p, -3.3, 3.3, -6.9, -1.3, 5.0, 3, 0.55, ("#26a69a", "#00897b"))
    p.cube(-1.2, 1.2, top, 7.6, -4.25, -3.95, NEON_PINK)
    return m


def night_small_1():
    m, p = _house("night", "small", 1)
    p.cube(-2.5, 2.5, 0, 3.4, -5.8, -1.0, "#1f1b33")
    top = parapet(p, -2.6, 2.6, -5.9, -0.9, 3.4, NEON_CYAN, "#2d2848", rim_h=0.25)
    p.cube(-1.8, 1.8, top, 4.7, -3.6, -3.3, NEON_YELLOW)
    p.cube(-1.5, 1.5, 3.9, 4.5, -3.3, -3.25, NEON_PINK)
    p.cube(-2.1, 2.1, 0.5, 2.6, -1.0, -0.94, NEON_PURPLE)
    p.cube(-2.3, -1.5, 0, 1.7, -0.9, -0.3, "#e91e63")
    p.cube(-2.2, -1.6, 1.0, 1.5, -0.3, -0.28, "#b2ff59")
    p.cube(1.5, 2.3, 0, 1.7, -0.9, -0.3, "#3d5afe")
    p.cube(1.6, 2.2, 1.0, 1.5, -0.3, -0.28, "#b2ff59")
    band(p, -2.5, 2.5, -5.8, -1.0, 0, 0.12, NEON_PINK)
    return m


def night_small_2():
    m, p = _house("night", "small", 2)
    p.cube(-2.6, 2.6, 0, 3.6, -6.2, -0.8, "#3a3f4a")
    p.cube(-2.0, 1.0, 0, 2.6, -0.8, -0.72, "#7d8590")
    p.cube(-2.0, 1.0, 1.3, 1.36, -0.72, -0.7, "#5c636d")
    p.cube(1.2, 2.4, 0.6, 1.6, -0.8, -0.74, NEON_PINK)
    p.cube(-2.5, -1.4, 2.75, 3.35, -0.8, -0.75, NEON_GREEN)
    p.cube(1.6, 2.5, 2.0, 2.9, -0.8, -0.76, NEON_CYAN)
    top = parapet(p, -2.7, 2.7, -6.3, -0.7, 3.6, "#2a2e37", "#4b5160", rim_h=0.2)
    p.cube(0.9, 1.1, top, 4.3, -4.1, -3.9, "#9e9e9e")
    p.cube(0.4, 1.6, 4.3, 4.4, -4.6, -3.4, "#eceff1")
    p.cube(-1.8, -0.2, top, 3.9, -4.8, -2.4, "#ffd180")
    p.cube(1.6, 2.2, 0, 0.9, -0.7, -0.1, "#e65100")
    return m


def night_tall_1():
    m, p = _house("night", "tall", 1)
    p.cube(-2.8, 2.8, 0, 16.0, -6.8, -0.8, "#1c2340")
    for i, y in enumerate((1.2, 4.2, 7.2, 10.2, 13.2)):
        band(p, -2.8, 2.8, -6.8, -0.8, y, y + 1.4, ("#ffe082", "#84ffff")[i % 2], grow=0.02)
    band(p, -2.8, 2.8, -6.8, -0.8, 15.6, 15.8, NEON_PINK, grow=0.05)
    p.cube(-2.2, 2.2, 16.0, 16.6, -6.2, -1.4, "#151a30")
    p.cube(-1.4, 1.4, 16.6, 17.0, -5.4, -2.2, NEON_PINK)
    antenna(p, 0, -3.8, 17.0, 0.8, tip="#ff1744")
    p.cube(-1.4, 1.4, 2.7, 2.9, -0.8, 0, "#b0bec5")
    return m


def night_tall_2():
    m, p = _house("night", "tall", 2)
    p.cube(-2.6, 2.6, 0, 13.5, -6.0, -0.9, "#3b2d4f")
    for y in (1.5, 4.2, 6.9, 9.6):
        band(p, -2.6, 2.6, -6.0, -0.9, y, y + 1.0, "#ffd180", grow=0.02)
    p.cube(1.6, 2.2, 3.0, 12.5, -0.9, -0.2, "#ff1744")
    p.cube(1.7, 2.1, 3.4, 12.1, -0.2, -0.15, NEON_YELLOW)
    top = parapet(p, -2.7, 2.7, -6.1, -0.8, 13.5, NEON_PURPLE, "#2b2238")
    billboard(p, -2.4, 2.4, -3.05, top, 0.8, 1.4, NEON_CYAN, WHITE)
    water_tank(p, 1.3, -5.0, top, 0.55, 1.0, "#5d4037", legs="#3e2723", leg_h=0.5)
    door(p, -0.8, 1.2, 1.4, -0.9, "#ffd180", proud=0.1)
    p.cube(-1.8, 0.2, 2.2, 2.4, -0.9, -0.1, NEON_PINK)
    return m


# ---------------------------------------------------------------- harbor: brick, containers

BRICK = "#a5432f"
STONE = "#d8cfc4"


def harbor_large_1():
    m, p = _house("harbor", "large", 1)
    p.cube(-3.4, 3.4, 0, 5.0, -7.8, -0.8, BRICK)
    band(p, -3.4, 3.4, -7.8, -0.8, 4.6, 4.8, STONE, grow=0.02)
    p.cube(-1.6, 1.2, 0, 3.4, -0.8, -0.72, "#3f6b5a")
    p.cube(2.0, 2.9, 0, 2.2, -0.8, -0.72, "#3f6b5a")
    windows(p, (-2.6, -0.8, 1.0, 2.6), 3.7, 4.4, -0.8, 1.0, "#8fb3c9")
    top = gable_x(p, -3.5, 3.5, -7.95, -0.65, 5.0, 3, 0.45, ("#8c9ba5", "#76858f"))
    p.cube(-1.8, -1.2, top, top + 0.55, -4.6, -4.0, "#5f6b73")
    p.cube(1.2, 1.8, top, top + 0.55, -4.6, -4.0, "#5f6b73")
    p.cube(-3.3, -2.4, 0, 0.9, -0.75, -0.1, "#b8864b")
    p.cube(-3.2, -2.5, 0.9, 1.6, -0.65, -0.2, "#a0743f")
    p.cube(1.3, 1.9, 0, 0.25, -0.7, -0.1, "#d6c08d")
    return m


def harbor_large_2():
    m, p = _house("harbor", "large", 2)
    # Shipping containers stacked three wide; the coloured lids are the roof.
    xs = ((-3.5, -1.17), (-1.17, 1.17), (1.17, 3.5))
    stacks = (("#e8702a", "#2f6db5", "#3a8f5a"), ("#c0392b", "#f2c14e"),
              ("#138d90", "#8e44ad", "#e8702a"))
    for (x0, x1), stack in zip(xs, stacks):
        for level, color in enumerate(stack):
            dz = 0.25 if level % 2 else 0.0
            xa = x0 if x0 <= -3.5 else x0 + 0.03
            xb = x1 if x1 >= 3.5 else x1 - 0.03
            p.cube(xa, xb, level * 2.6, (level + 1) * 2.6 - 0.02,
                   -7.7 + dz, -1.7 + dz, color)
        p.cube(x0 + 0.15, x1 - 0.15, 0.2, 2.4, -1.7, -1.64, shade(stack[0], 0.75))
    p.cube(-0.9, 0.9, 2.6 * 2, 2.6 * 2 + 0.02, -6.5, -3.0, WHITE)
    p.cube(2.1, 3.4, 0, 2.3, -1.5, -0.3, "#eceff1")
    p.cube(2.0, 3.5, 2.3, 2.45, -1.6, -0.2, "#1565c0")
    p.cube(-3.3, -2.3, 0, 0.6, -1.5, -0.5, "#b8864b")
    return m


def harbor_medium_1():
    m, p = _house("harbor", "medium", 1)
    p.cube(-3.1, 3.1, 0, 4.2, -7.0, -1.4, "#e8e1d3")
    awning(p, -3.1, 3.1, 2.3, -1.4, -0.2, ("#1e5aa8", WHITE), 6)
    p.cube(-2.8, 2.8, 0, 0.9, -1.3, -0.7, "#8d6e63")
    p.cube(-2.6, 2.6, 0.9, 1.0, -1.25, -0.75, "#dff4ff")
    p.cube(-2.0, -1.2, 1.0, 1.1, -1.15, -0.85, "#ff8a65")
    p.cube(0.4, 1.4, 1.0, 1.1, -1.15, -0.85, "#90a4ae")
    top = gable_x(p, -3.25, 3.25, -7.15, -1.25, 4.2, 4, 0.55, ("#4a5561", "#3b4550"))
    # The fish on the ridge is the market's sign.
    p.cube(-1.0, 0.6, top, top + 0.9, -4.3, -4.1, "#4fc3f7")
    p.cube(0.6, 1.1, top + 0.1, top + 0.8, -4.3, -4.1, "#29a3d9")
    p.cube(-0.8, -0.6, top + 0.55, top + 0.7, -4.1, -4.08, "#111111")
    return m


def harbor_medium_2():
    m, p = _house("harbor", "medium", 2)
    p.cube(-3.0, 3.0, 0, 5.4, -7.2, -0.8, "#8e3b2e")
    p.cube(-3.02, 3.02, 0, 2.8, -0.86, -0.76, "#1f5f4a")
    p.cube(-2.4, -0.6, 0.8, 2.2, -0.76, -0.72, "#ffcc80")
    p.cube(0.4, 1.4, 0, 2.3, -0.76, -0.7, "#0f3d2e")
    p.cube(2.75, 2.85, 2.9, 3.7, -0.75, -0.05, "#f2c14e")
    windows(p, (-1.6, 1.6), 3.4, 4.6, -0.8, 1.0, "#bcd4e0")
    hip(p, -3.15, 3.15, -7.35, -0.65, 5.4, 3, 0.55, ("#2a8c8c", "#237676"))
    chimney(p, -1.8, -5.5, 5.4, 2.2, "#7d3428", "#4e4e4e")
    p.cube(-3.0, -2.5, 0, 0.8, -0.7, -0.2, "#6d4c2f")
    p.cube(-2.45, -1.95, 0, 0.8, -0.7, -0.2, "#6d4c2f")
    return m


def harbor_small_1():
    m, p = _house("harbor", "small", 1)
    p.cube(-2.6, 2.6, 0, 2.8, -6.2, -0.8, "#d9e4ea")
    band(p, -2.6, 2.6, -6.2, -0.8, 1.0, 1.25, "#2f6db5", grow=0.02)
    p.cube(-2.7, 2.7, 2.8, 3.0, -6.3, -0.7, "#5b6770")
    # An upturned rowboat drying on the roof.
    p.cube(-0.8, 0.8, 3.0, 3.5, -5.6, -1.4, "#e0532f")
    p.cube(-0.15, 0.15, 3.5, 3.65, -5.4, -1.6, "#8a3520")
    p.cube(-0.5, 0.5, 3.0, 3.4, -1.4, -1.0, "#e0532f")
    p.cube(-1.6, 1.6, 0, 2.3, -0.8, -0.72, "#7b5a3a")
    p.cube(1.8, 2.4, 1.6, 2.2, -0.8, -0.72, "#ff5252")
    p.cube(1.95, 2.25, 1.75, 2.05, -0.72, -0.7, WHITE)
    p.cube(-2.4, -2.3, 0, 2.2, -0.7, -0.6, "#c49a6c")
    p.cube(-2.1, -2.0, 0, 2.2, -0.7, -0.6, "#c49a6c")
    p.cube(1.4, 2.2, 0, 0.5, -0.7, -0.1, "#c7a26b")
    return m


def harbor_small_2():
    m, p = _house("harbor", "small", 2)
    p.cube(-2.3, 2.3, 0, 3.0, -5.6, -1.0, "#f2c14e")
    band(p, -2.3, 2.3, -5.6, -1.0, 1.9, 2.6, "#8fd3f0", grow=0.02)
    door(p, -0.8, 0.9, 1.8, -1.0, "#1565c0")
    top = parapet(p, -2.5, 2.5, -5.8, -0.8, 3.0, "#c0392b", "#e0e0e0", rim_h=0.2)
    p.cube(-0.08, 0.08, top, 4.2, -3.38, -3.22, "#9e9e9e")
    p.cube(-0.9, 0.9, 4.2, 4.35, -3.45, -3.15, "#eceff1")
    p.cube(1.9, 2.0, 0, 4.6, -0.5, -0.4, "#bdbdbd")
    p.cube(2.0, 2.8, 4.0, 4.5, -0.48, -0.42, "#1565c0")
    p.cube(-2.0, -1.6, 0, 0.6, -0.6, -0.2, "#37474f")
    p.cube(0.5, 1.1, 0.9, 1.5, -1.0, -0.92, "#ff5252")
    return m


def harbor_tall_1():
    m, p = _house("harbor", "tall", 1)
    # The lighthouse: a keeper's house at its foot, a striped tower, a glowing lantern.
    p.cube(-2.5, 2.5, 0, 3.0, -6.0, -1.0, "#f4f4f4")
    p.cube(-2.6, 2.6, 3.0, 3.2, -6.1, -0.9, "#c62828")
    sections = ((1.5, 3.2, 5.6), (1.35, 5.6, 8.0), (1.2, 8.0, 10.4), (1.05, 10.4, 12.4))
    for i, (r, y0, y1) in enumerate(sections):
        p.cube(-r, r, y0, y1, -3.5 - r, -3.5 + r, ("#c62828", "#f4f4f4")[i % 2])
    p.cube(-1.5, 1.5, 12.4, 12.6, -5.0, -2.0, "#37474f")
    p.cube(-0.8, 0.8, 12.6, 13.8, -4.3, -2.7, "#fff59d")
    p.cube(-1.0, 1.0, 13.8, 14.2, -4.5, -2.5, "#c62828")
    p.cube(-0.5, 0.5, 14.2, 14.6, -4.0, -3.0, "#c62828")
    p.cube(-0.05, 0.05, 14.6, 15.2, -3.55, -3.45, "#37474f")
    door(p, 0, 1.0, 2.0, -1.0, "#2f6db5")
    p.cube(-0.6, 0.6, 0, 0.06, -1.0, 0, "#bdbdbd")
    windows(p, (-1.6, 1.6), 1.2, 2.1, -1.0, 0.7, "#8fb3c9")
    p.cube(-0.3, 0.3, 6.5, 7.2, -2.15, -2.1, "#37474f")
    p.cube(-0.3, 0.3, 9.0, 9.7, -2.3, -2.25, "#37474f")
    return m


def harbor_tall_2():
    m, p = _house("harbor", "tall", 2)
    p.cube(-2.8, 2.8, 0, 11.0, -6.6, -0.8, "#9c4a35")
    band(p, -2.8, 2.8, -6.6, -0.8, 3.5, 3.8, STONE, grow=0.03)
    band(p, -2.8, 2.8, -6.6, -0.8, 7.0, 7.3, STONE, grow=0.03)
    p.cube(-3.0, 3.0, 11.0, 11.4, -6.8, -0.6, STONE)
    p.cube(-1.0, 1.0, 8.2, 10.2, -0.8, -0.72, WHITE)
    p.cube(-0.06, 0.06, 9.2, 10.0, -0.72, -0.7, "#212121")
    p.cube(-0.06, 0.7, 9.14, 9.26, -0.72, -0.7, "#212121")
    p.cube(2.8, 2.88, 8.2, 10.2, -4.7, -2.7, WHITE)
    windows(p, (-1.4, 1.4), 4.2, 6.4, -0.8, 0.8, "#8fb3c9")
    door(p, 0, 1.2, 2.4, -0.8, "#3f6b5a")
    p.cube(-0.9, 0.9, 0, 0.2, -0.8, -0.3, STONE)
    top = hip(p, -2.9, 2.9, -6.7, -0.7, 11.4, 4, 0.8, ("#4db6ac", "#3d9c92"))
    p.cube(-0.15, 0.15, top, 16.2, -3.85, -3.55, "#3d9c92")
    p.cube(-0.25, 0.25, 16.2, 16.6, -3.95, -3.45, "#f2c14e")
    return m


HOUSES = {
    "suburb": {"large": [suburb_large_1, suburb_large_2], "medium": [suburb_medium_1, suburb_medium_2],
               "small": [suburb_small_1, suburb_small_2], "tall": [suburb_tall_1, suburb_tall_2]},
    "desert": {"large": [desert_large_1, desert_large_2], "medium": [desert_medium_1, desert_medium_2],
               "small": [desert_small_1, desert_small_2], "tall": [desert_tall_1, desert_tall_2]},
    "snow": {"large": [snow_large_1, snow_large_2], "medium": [snow_medium_1, snow_medium_2],
             "small": [snow_small_1, snow_small_2], "tall": [snow_tall_1, snow_tall_2]},
    "night": {"large": [night_large_1, night_large_2], "medium": [night_medium_1, night_medium_2],
              "small": [night_small_1, night_small_2], "tall": [night_tall_1, night_tall_2]},
    "harbor": {"large": [harbor_large_1, harbor_large_2], "medium": [harbor_medium_1, harbor_medium_2],
               "small": [harbor_small_1, harbor_small_2], "tall": [harbor_tall_1, harbor_tall_2]},
}


def all_models():
    return [f() for env in HOUSES.values() for fs in env.values() for f in fs]
