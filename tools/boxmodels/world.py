"""The road tiles, the gold coin and the start building of each environment."""

from .core import Model
from .houses import ADOBE, ADOBE_LIGHT, ADOBE_RIM, BRICK, NEON_CYAN, NEON_GREEN, NEON_PINK, \
    NEON_PURPLE, STONE, VIGA
from .pieces import GLASS, ICE, LIT, SNOW, WHITE, ac_unit, band, billboard, cactus, chimney, \
    gable_x, gable_z, hip, parapet
from .tuning import Street

ASPHALT = "#4a4f57"
KERB = "#c9ccd1"
LINE = "#f2f2f2"
CENTRE = "#f2c14e"
MANHOLE = "#3a3e45"

# Asphalt stops 1 cm short of y = 0 so the paint, whose top is y = 0, never fights it.
PAINT_BOTTOM = -0.05
ASPHALT_TOP = -0.01

# Lane dashes: 3 long, 2 apart, so a tile of 40 (or 30) holds a whole number of them and
# the gap across the seam between two tiles is the same 2 as inside a tile.
DASH = 3.0
DASH_PERIOD = 5.0
DASH_START = 1.0


def land_vertical(street):
    """The tile of an up or down street, cut to the tuning's verticalLand rect."""
    m = Model("land_vertical", "land")
    p = m.part("ground")
    x0, x1, z0, z1 = street.vertical_land
    cx = (x0 + x1) / 2
    p.cube(x0, x1, -0.2, ASPHALT_TOP, z0, z1, ASPHALT)
    p.cube(x0, x0 + 0.4, -0.2, 0, z0, z1, KERB)
    p.cube(x1 - 0.4, x1, -0.2, 0, z0, z1, KERB)
    for x in (cx - 11.1, cx + 11.1):
        p.cube(x - 0.08, x + 0.08, PAINT_BOTTOM, 0, z0, z1, LINE)
    for x in (cx - 0.2, cx + 0.2):
        p.cube(x - 0.08, x + 0.08, PAINT_BOTTOM, 0, z0, z1, CENTRE)
    n = int(round((z1 - z0) / DASH_PERIOD))
    for x in (cx - 5.75, cx + 5.75):
        for k in range(n):
            za = z0 + DASH_START + k * DASH_PERIOD
            p.cube(x - 0.08, x + 0.08, PAINT_BOTTOM, 0, za, za + DASH, LINE)
    p.cube(cx + 2.2, cx + 3.0, PAINT_BOTTOM, 0, -12.4, -11.6, MANHOLE)
    p.cube(cx - 8.0, cx - 7.2, PAINT_BOTTOM, 0, 2.6, 3.4, MANHOLE)
    return m


def land_horizontal(street):
    """The tile of a right or left street, cut to the tuning's horizontalLand rect."""
    m = Model("land_horizontal", "land")
    p = m.part("ground")
    x0, x1, z0, z1 = street.horizontal_land
    cz = (z0 + z1) / 2
    p.cube(x0, x1, -0.2, ASPHALT_TOP, z0, z1, ASPHALT)
    p.cube(x0, x1, -0.2, 0, z0, z0 + 0.4, KERB)
    p.cube(x0, x1, -0.2, 0, z1 - 0.4, z1, KERB)
    for z in (cz - 14.1, cz + 14.1):
        p.cube(x0, x1, PAINT_BOTTOM, 0, z - 0.08, z + 0.08, LINE)
    for z in (cz - 0.2, cz + 0.2):
        p.cube(x0, x1, PAINT_BOTTOM, 0, z - 0.08, z + 0.08, CENTRE)
    n = int(round((x1 - x0) / DASH_PERIOD))
    for z in (cz - 7.1, cz + 7.1):
        for k in range(n):
            xa = x0 + DASH_START + k * DASH_PERIOD
            p.cube(xa, xa + DASH, PAINT_BOTTOM, 0, z - 0.08, z + 0.08, LINE)
    p.cube(9.6, 10.4, PAINT_BOTTOM, 0, cz + 2.6, cz + 3.4, MANHOLE)
    p.cube(-2.0, -1.2, PAINT_BOTTOM, 0, cz - 10.4, cz - 9.6, MANHOLE)
    return m


def gold():
    """A standing coin, 0.8 across, its centre 0.8 above the pivot."""
    m = Model("gold", "gold")
    p = m.part("coin", (0, 0.8, 0))
    y = 0.8
    p.cube(-0.4, 0.4, y - 0.25, y + 0.25, -0.06, 0.06, "#f5b800")
    p.cube(-0.25, 0.25, y - 0.4, y + 0.4, -0.06, 0.06, "#f5b800")
    p.cube(-0.34, 0.34, y - 0.34, y + 0.34, -0.06, 0.06, "#f5b800")
    p.cube(-0.22, 0.22, y - 0.22, y + 0.22, -0.085, 0.085, "#ffd54f")
    p.cube(-0.06, 0.06, y - 0.15, y + 0.15, -0.1, 0.1, "#e09b00")
    return m


def debris():
    """One piece of a death's burst: a unit cube about its centre, white so that the game
    tints it with what the player hit."""
    m = Model("debris", "debris")
    p = m.part("piece")
    p.cube(-0.5, 0.5, -0.5, 0.5, -0.5, 0.5, "#ffffff")
    return m


# Start buildings. They close the far end of the first street, so unlike the street houses
# they face -z: the footprint is x -16..16, z 0..18 with the door on the z = 0 side.

def _main(env):
    m = Model(f"mainhouse_{env}", "mainhouse")
    return m, m.part("building")


def mainhouse_suburb():
    m, p = _main("suburb")
    cream, trim, roof = "#f3e3c3", "#fffaf0", ("#c84c3c", "#b03e30")
    p.cube(-15.5, 15.5, 0, 8.0, 1.2, 17.5, cream)
    p.cube(-4.0, 4.0, 0, 0.3, 0, 1.2, "#d7ccc8")
    p.cube(-3.0, 3.0, 0.3, 0.6, 0.3, 1.2, "#d7ccc8")
    p.cube(-15.7, 15.7, 7.6, 8.0, 1.0, 17.7, trim)
    gable_x(p, -15.7, 15.7, 1.0, 17.7, 8.0, 3, 0.8, roof, top_depth=4.0)
    for x in (-3.0, -1.0, 1.0, 3.0):
        p.cube(x - 0.35, x + 0.35, 0.6, 6.0, 0.3, 0.9, trim)
    p.cube(-4.0, 4.0, 6.0, 6.8, 0.1, 1.2, trim)
    p.cube(-3.0, 3.0, 6.8, 7.4, 0.1, 1.2, trim)
    p.cube(-1.2, 1.2, 0.6, 4.0, 1.1, 1.2, "#6d4c2f")
    for x in (-12.5, -9.5, -6.5, 6.5, 9.5, 12.5):
        for y0, y1 in ((1.6, 3.6), (4.6, 6.6)):
            p.cube(x - 0.9, x + 0.9, y0, y1, 1.12, 1.2, GLASS)
    # The clock tower rises from the ridge, its face toward the start line.
    p.cube(-3.0, 3.0, 8.0, 13.0, 6.0, 12.0, cream)
    p.cube(-1.2, 1.2, 10.6, 12.6, 5.9, 6.0, WHITE)
    p.cube(-0.08, 0.08, 11.6, 12.4, 5.85, 5.9, "#222222")
    p.cube(-0.08, 0.6, 11.52, 11.68, 5.85, 5.9, "#222222")
    top = hip(p, -3.3, 3.3, 5.7, 12.3, 13.0, 3, 0.8, roof)
    p.cube(-0.06, 0.06, top, 16.0, 8.94, 9.06, "#9e9e9e")
    p.cube(0.06, 0.9, 15.45, 15.95, 8.97, 9.03, "#43a047")
    p.cube(-15.0, -4.5, 0, 0.4, 0.2, 1.1, "#66bb6a")
    p.cube(4.5, 15.0, 0, 0.4, 0.2, 1.1, "#66bb6a")
    p.cube(-13.0, -11.0, 0.4, 0.5, 0.4, 0.9, "#ef5b8a")
    p.cube(11.0, 13.0, 0.4, 0.5, 0.4, 0.9, "#ffd54f")
    chimney(p, -11.0, 13.0, 8.0, 3.0, "#a1887f", "#6d4c41", half=0.5)
    chimney(p, 11.0, 13.0, 8.0, 3.0, "#a1887f", "#6d4c41", half=0.5)
    p.cube(-12.0, -8.0, 8.8, 8.86, 1.8, 3.6, GLASS)
    p.cube(8.0, 12.0, 8.8, 8.86, 1.8, 3.6, GLASS)
    return m


def mainhouse_desert():
    m, p = _main("desert")
    p.cube(-15.5, 15.5, 0, 7.0, 1.0, 17.5, ADOBE)
    p.cube(-15.2, 15.2, 7.0, 7.05, 1.3, 17.2, "#e8c08f")
    for i in range(10):
        x = -9.5 + 2.0 * i
        p.cube(x - 0.5, x + 0.5, 7.0, 7.8, 1.0, 1.6, ADOBE_RIM)
    for sx in (-1, 1):
        xa, xb = sorted((sx * 11.0, sx * 16.0))
        p.cube(xa, xb, 0, 11.0, 0.1, 5.5, "#d09658")
        parapet(p, xa, xb, 0.1, 5.5, 11.0, ADOBE_RIM, "#e8c08f")
        p.cube(sx * 13.5 - 0.25, sx * 13.5 + 0.25, 7.5, 9.0, 0.0, 0.1, "#5a3d2b")
    # The bell tower over the gate.
    p.cube(-3.0, 3.0, 7.0, 13.0, 4.0, 10.0, ADOBE_LIGHT)
    p.cube(-1.2, 1.2, 9.5, 11.8, 3.9, 4.0, "#5a3d2b")
    p.cube(-0.5, 0.5, 10.0, 11.0, 3.8, 3.9, "#f2c14e")
    p.cube(-2.0, 2.0, 13.0, 13.8, 5.0, 9.0, ADOBE_RIM)
    p.cube(-1.0, 1.0, 13.8, 14.6, 6.0, 8.0, ADOBE_LIGHT)
    p.cube(-0.1, 0.1, 14.6, 15.8, 6.9, 7.1, VIGA)
    p.cube(-0.5, 0.5, 15.1, 15.3, 6.9, 7.1, VIGA)
    p.cube(-2.5, 2.5, 0, 4.5, 0.9, 1.0, "#6b4423")
    p.cube(-2.0, 2.0, 4.5, 5.2, 0.9, 1.0, "#6b4423")
    p.cube(-2.5, 2.5, 2.2, 2.4, 0.85, 0.9, "#3e2a14")
    for x in (-10.0, -8.0, -6.0, -4.0, 4.0, 6.0, 8.0, 10.0):
        p.cube(x - 0.15, x + 0.15, 6.0, 6.3, 0.6, 1.0, VIGA)
    for x in (-9.0, -6.0, 6.0, 9.0):
        p.cube(x - 0.5, x + 0.5, 3.0, 4.2, 0.92, 1.0, "#3d6e8f")
    cactus(p, -4.5, 0.5, 2.6)
    cactus(p, 4.5, 0.5, 2.2)
    return m


def mainhouse_snow():
    m, p = _main("snow")
    p.cube(-15.5, 15.5, 0, 7.0, 2.5, 17.5, "#6d4227")
    band(p, -15.5, 15.5, 2.5, 17.5, 2.3, 2.45, "#5e3720", grow=0.02)
    band(p, -15.5, 15.5, 2.5, 17.5, 4.6, 4.75, "#5e3720", grow=0.02)
    p.cube(-15.8, 15.8, 7.0, 7.3, 2.1, 17.9, "#8e3b2f")
    gable_x(p, -15.8, 15.8, 2.1, 17.9, 7.3, 5, 0.8, ("#8e3b2f", SNOW, ICE, SNOW, ICE), top_depth=2.0)
    # The entrance hall steps forward under a gable of its own.
    p.cube(-4.5, 4.5, 0, 6.0, 0.3, 2.5, "#7b4a2a")
    gable_z(p, -4.8, 4.8, 0.0, 2.9, 6.0, 4, 0.7, ("#8e3b2f", SNOW, ICE, SNOW))
    p.cube(-3.0, 3.0, 2.8, 5.4, 0.2, 0.3, LIT)
    p.cube(-1.0, 1.0, 0, 2.6, 0.15, 0.3, "#4a2a17")
    chimney(p, -11.0, 13.0, 7.3, 5.0, "#8a8a8a", WHITE, half=0.6)
    chimney(p, 11.0, 13.0, 7.3, 5.0, "#8a8a8a", WHITE, half=0.6)
    chimney(p, 0.0, 14.0, 7.3, 5.5, "#8a8a8a", WHITE, half=0.6)
    for x in (-12.0, -7.0, 7.0, 12.0):
        for y0, y1 in ((3.0, 4.3), (5.1, 6.5)):
            p.cube(x - 1.0, x + 1.0, y0, y1, 2.42, 2.5, LIT)
    for x in (-13.0, -9.0, -6.0, 6.0, 9.0, 13.0):
        p.cube(x - 0.06, x + 0.06, 6.3, 7.0, 2.05, 2.15, "#cfefff")
    p.cube(-11.5, -5.0, 0, 0.5, 0.2, 2.4, "#ffffff")
    p.cube(5.0, 11.5, 0, 0.5, 0.2, 2.4, "#ffffff")
    for x in (-14.2, 14.2):
        z = 1.2
        p.cube(x - 0.2, x + 0.2, 0, 1.0, z - 0.2, z + 0.2, "#5d4037")
        p.cube(x - 1.1, x + 1.1, 1.0, 2.4, z - 1.1, z + 1.1, "#2e6b3f")
        p.cube(x - 0.75, x + 0.75, 2.4, 3.6, z - 0.75, z + 0.75, "#347a47")
        p.cube(x - 0.4, x + 0.4, 3.6, 4.6, z - 0.4, z + 0.4, SNOW)
    return m


def mainhouse_night():
    m, p = _main("night")
    p.cube(-15.5, 15.5, 0, 10.0, 1.0, 17.5, "#241f38")
    band(p, -15.5, 15.5, 1.0, 17.5, 9.6, 9.8, NEON_PINK)
    band(p, -15.5, 15.5, 1.0, 17.5, 5.8, 6.0, NEON_CYAN)
    top = parapet(p, -15.7, 15.7, 0.8, 17.7, 10.0, NEON_PURPLE, "#2d2848", rim_h=0.4)
    # The marquee over the doors: the brightest thing on the start screen.
    p.cube(-8.0, 8.0, 4.0, 4.6, 0.0, 1.0, "#ffeb3b")
    p.cube(-8.0, 8.0, 3.8, 4.0, 0.0, 0.15, "#ff9100")
    p.cube(-6.0, 6.0, 4.6, 8.5, 0.5, 1.0, NEON_PINK)
    p.cube(-5.0, 5.0, 5.6, 7.4, 0.4, 0.5, WHITE)
    p.cube(-4.0, 4.0, 0, 3.4, 0.9, 1.0, "#84ffff")
    p.cube(-12.0, -9.0, 1.0, 3.8, 0.92, 1.0, NEON_CYAN)
    p.cube(9.0, 12.0, 1.0, 3.8, 0.92, 1.0, NEON_GREEN)
    p.cube(-15.0, -9.0, 6.5, 9.0, 0.94, 1.0, "#b388ff")
    p.cube(9.0, 15.0, 6.5, 9.0, 0.94, 1.0, "#b388ff")
    billboard(p, -9.0, 9.0, 12.3, top, 1.0, 3.0, NEON_CYAN, WHITE, face=NEON_PINK, facing=-1)
    p.cube(-0.6, 0.6, top, 15.0, 3.0, 4.2, "#9e9e9e")
    p.cube(-0.9, 0.9, 15.0, 15.8, 2.7, 4.5, "#ff1744")
    for x in (-12.5, 12.5):
        p.cube(x - 0.5, x + 0.5, top, 11.2, 3.0, 4.0, "#eceff1")
        p.cube(x - 0.4, x + 0.4, 11.2, 11.3, 3.1, 3.9, "#fff59d")
    for x, z in ((-6.0, 15.0), (6.0, 15.0), (12.0, 9.0)):
        ac_unit(p, x, z, top, color="#8e99a4")
    p.cube(-2.0, 2.0, 0, 0.03, 0.0, 0.9, "#c62828")
    return m


def mainhouse_harbor():
    m, p = _main("harbor")
    p.cube(-15.5, 15.5, 0, 8.0, 1.0, 17.5, "#9c4a35")
    band(p, -15.5, 15.5, 1.0, 17.5, 7.5, 8.0, STONE, grow=0.02)
    # A sawtooth roof: the glazed steps face the start line.
    tooth = (17.5 - 1.0) / 4
    for k in range(4):
        z0 = 1.0 + k * tooth
        p.cube(-15.5, 15.5, 8.0, 9.0, z0, z0 + tooth, "#76858f")
        p.cube(-15.5, 15.5, 9.0, 10.0, z0 + 2.0, z0 + tooth, "#8c9ba5")
        p.cube(-15.3, 15.3, 9.0, 9.9, z0 + 1.9, z0 + 2.0, "#8fd3f0")
    p.cube(-9.0, 9.0, 5.0, 7.0, 0.7, 1.0, "#f2c14e")
    p.cube(-8.0, 8.0, 5.4, 6.6, 0.6, 0.7, "#1f3a68")
    for x in (-10.0, 0.0, 10.0):
        p.cube(x - 2.0, x + 2.0, 0, 4.0, 0.9, 1.0, "#3f6b5a")
    p.cube(10.0, 11.0, 9.0, 15.0, 6.0, 7.0, "#f2a900")
    p.cube(4.0, 14.0, 15.0, 15.6, 6.1, 6.9, "#f2a900")
    p.cube(5.0, 5.1, 12.0, 15.0, 6.45, 6.55, "#333333")
    p.cube(3.9, 6.2, 11.0, 12.0, 5.5, 7.5, "#2f6db5")
    p.cube(-12.0, -10.5, 8.0, 15.5, 12.0, 13.5, BRICK)
    p.cube(-12.05, -10.45, 14.5, 15.0, 11.95, 13.55, WHITE)
    for x in (-14.0, 14.0):
        p.cube(x - 0.5, x + 0.5, 2.5, 3.5, 0.92, 1.0, "#ff5252")
    for x in (-5.5, 5.5):
        p.cube(x - 1.0, x + 1.0, 2.0, 3.6, 0.92, 1.0, "#8fb3c9")
    for x in (-6.0, 6.0):
        p.cube(x - 0.3, x + 0.3, 0, 0.7, 0.2, 0.8, "#37474f")
    p.cube(-15.0, -13.0, 0, 1.2, 0.1, 0.9, "#b8864b")
    return m


MAIN_HOUSES = {"suburb": mainhouse_suburb, "desert": mainhouse_desert, "snow": mainhouse_snow,
               "night": mainhouse_night, "harbor": mainhouse_harbor}


def all_models(street=None):
    street = street or Street()
    return [land_vertical(street), land_horizontal(street), gold(), debris()] + \
        [f() for f in MAIN_HOUSES.values()]
