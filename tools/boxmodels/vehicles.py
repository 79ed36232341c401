"""Boardable vehicles (five kinds, per-environment paint) and wrecked cars, all facing +z."""

from .core import Model, shade

GLASS = "#2f4654"
TIRE = "#1f1f1f"
HUB = "#b0b0b0"
HEADLIGHT = "#fff59d"
TAILLIGHT = "#e53935"


def wheel(m, name, x, z, radius, width, tire=TIRE, hub=HUB):
    """A wheel as its own part pivoting on the axle: two crossed boxes read round as they spin."""
    side = -1 if x < 0 else 1
    w = m.part(name, (x, radius, z))
    w.cube(x - width / 2, x + width / 2, 0, 2 * radius, z - 0.7 * radius, z + 0.7 * radius, tire)
    w.cube(x - width / 2, x + width / 2, 0.3 * radius, 1.7 * radius, z - radius, z + radius, tire)
    outer = x + side * width / 2
    w.cube(outer, outer + side * 0.03, 0.62 * radius, 1.38 * radius, z - 0.38 * radius,
           z + 0.38 * radius, hub)


def _four_wheels(m, track, front_z, rear_z, radius, width):
    wheel(m, "wheel_fl", -track, front_z, radius, width)
    wheel(m, "wheel_fr", track, front_z, radius, width)
    wheel(m, "wheel_rl", -track, rear_z, radius, width)
    wheel(m, "wheel_rr", track, rear_z, radius, width)


def _lights(b, half_x, y0, y1, z_front, z_back, inset=0.35, width=0.3):
    for sx in (-1, 1):
        x = sx * (half_x - inset)
        b.cube(x - width / 2, x + width / 2, y0, y1, z_front, z_front + 0.04, HEADLIGHT)
        b.cube(x - width / 2, x + width / 2, y0, y1, z_back - 0.04, z_back, TAILLIGHT)


def small_car(name, pal):
    m = Model(name, "vehicle")
    b = m.part("body")
    main, accent = pal["main"], pal["accent"]
    b.cube(-0.84, 0.84, 0.22, 0.8, -1.7, 1.7, main)
    b.cube(-0.72, 0.72, 0.8, 1.28, -1.0, 0.65, GLASS)
    b.cube(-0.76, 0.76, 1.28, 1.38, -0.95, 0.55, main)
    b.cube(-0.2, 0.2, 1.38, 1.4, -0.95, 0.55, accent)
    b.cube(-0.2, 0.2, 0.8, 0.82, 0.65, 1.7, accent)
    _lights(b, 0.84, 0.5, 0.66, 1.7, -1.7, inset=0.3, width=0.28)
    b.cube(-0.86, 0.86, 0.2, 0.4, 1.7, 1.8, pal["trim"])
    b.cube(-0.86, 0.86, 0.2, 0.4, -1.8, -1.7, pal["trim"])
    _four_wheels(m, 0.78, 1.1, -1.1, 0.32, 0.24)
    return m


def truck(name, pal):
    m = Model(name, "vehicle")
    b = m.part("body")
    main, accent, cargo = pal["main"], pal["accent"], pal["cargo"]
    b.cube(-1.0, 1.0, 0.35, 0.7, -3.1, 3.1, "#333333")
    b.cube(-1.15, 1.15, 0.6, 2.5, 1.3, 3.1, main)
    b.cube(-1.0, 1.0, 1.6, 2.3, 3.1, 3.14, GLASS)
    b.cube(-1.17, 1.17, 1.6, 2.3, 2.0, 2.9, GLASS)
    b.cube(-1.0, 1.0, 2.5, 2.95, 1.4, 2.1, accent)
    b.cube(-0.7, 0.7, 0.7, 1.3, 3.1, 3.16, "#9e9e9e")
    for sx in (-1, 1):
        b.cube(sx * 0.95 - 0.14, sx * 0.95 + 0.14, 0.9, 1.15, 3.1, 3.15, HEADLIGHT)
    b.cube(-1.18, 1.18, 0.45, 0.7, 3.1, 3.25, pal["trim"])
    # The cargo box is most of what the camera sees: its roof carries the logo.
    b.cube(-1.2, 1.2, 0.75, 3.2, -3.2, 1.15, cargo)
    b.cube(-0.6, 0.6, 3.2, 3.22, -2.6, 0.5, accent)
    b.cube(-1.21, 1.21, 1.6, 2.0, -3.21, 1.16, accent)
    b.cube(-1.0, 1.0, 0.9, 3.0, -3.24, -3.2, shade(cargo, 0.85))
    for sx in (-1, 1):
        b.cube(sx * 1.0 - 0.12, sx * 1.0 + 0.12, 0.9, 1.2, -3.26, -3.24, TAILLIGHT)
    _four_wheels(m, 1.03, 2.2, -1.9, 0.5, 0.34)
    return m


def defence_car(name, pal):
    m = Model(name, "vehicle")
    b = m.part("body")
    main, armor, accent = pal["main"], pal["armor"], pal["accent"]
    b.cube(-0.95, 0.95, 0.3, 0.95, -2.3, 2.1, main)
    b.cube(-0.8, 0.8, 0.95, 1.5, -1.2, 0.6, armor)
    b.cube(-0.7, 0.7, 1.15, 1.35, 0.6, 0.64, GLASS)
    # A ram with spikes up front: this car is built to plough through the dead.
    b.cube(-1.0, 1.0, 0.3, 0.9, 2.1, 2.45, "#3a3a3a")
    for x in (-0.6, 0.0, 0.6):
        b.cube(x - 0.08, x + 0.08, 0.5, 0.7, 2.45, 2.7, "#bdbdbd")
    b.cube(-0.75, 0.75, 1.5, 1.58, -1.1, 0.5, "#555555")
    b.cube(-0.45, 0.45, 1.58, 1.78, -0.95, -0.15, TIRE)
    b.cube(0.5, 0.72, 1.58, 1.95, 0.0, 0.4, "#c62828")
    b.cube(-0.98, 0.98, 0.45, 0.85, -1.0, 0.9, armor)
    b.cube(-0.35, -0.15, 0.95, 0.97, 0.6, 2.1, accent)
    b.cube(0.15, 0.35, 0.95, 0.97, 0.6, 2.1, accent)
    for sx in (-1, 1):
        b.cube(sx * 0.65 - 0.15, sx * 0.65 + 0.15, 0.6, 0.8, -2.34, -2.3, TAILLIGHT)
    _four_wheels(m, 0.9, 1.45, -1.45, 0.4, 0.3)
    return m


def defence_truck(name, pal):
    m = Model(name, "vehicle")
    b = m.part("body")
    main, plow, plow2 = pal["main"], pal["plow"], pal["plow2"]
    b.cube(-1.0, 1.0, 0.4, 0.75, -2.9, 2.6, "#2e2e2e")
    b.cube(-1.1, 1.1, 0.7, 1.5, 1.2, 2.7, main)
    b.cube(-1.1, 1.1, 0.7, 2.5, -0.4, 1.2, main)
    b.cube(-0.95, 0.95, 1.6, 2.35, 1.2, 1.24, GLASS)
    b.cube(-0.95, 0.95, 1.9, 1.97, 1.24, 1.28, "#616161")
    # A V-shaped plough: the middle blade leads.
    b.cube(-0.5, 0.5, 0.3, 1.3, 2.7, 3.3, plow)
    b.cube(-1.25, -0.5, 0.3, 1.2, 2.7, 3.05, plow2)
    b.cube(0.5, 1.25, 0.3, 1.2, 2.7, 3.05, plow2)
    b.cube(-1.15, 1.15, 0.75, 1.0, -3.0, -0.4, "#424242")
    b.cube(-1.15, -0.95, 1.0, 1.6, -3.0, -0.4, main)
    b.cube(0.95, 1.15, 1.0, 1.6, -3.0, -0.4, main)
    b.cube(-0.95, 0.95, 1.0, 1.6, -3.0, -2.8, main)
    b.cube(-0.8, 0.0, 1.0, 1.4, -2.6, -1.2, "#c2a878")
    b.cube(0.1, 0.85, 1.0, 1.7, -2.5, -1.5, "#8d6e63")
    b.cube(-0.9, 0.9, 2.5, 2.7, 0.0, 0.3, pal["lights"])
    _four_wheels(m, 1.07, 1.9, -1.9, 0.55, 0.36)
    return m


def armored_car(name, pal):
    m = Model(name, "vehicle")
    b = m.part("body")
    main, armor = pal["main"], pal["armor"]
    b.cube(-1.0, 1.0, 0.4, 1.5, -2.75, 2.75, main)
    b.cube(-1.25, 1.25, 1.3, 2.0, -2.5, 2.2, shade(main, 0.9))
    b.cube(-1.1, 1.1, 1.3, 1.7, 2.2, 2.6, main)
    b.cube(-1.3, -1.25, 0.7, 1.35, -1.1, 1.1, armor)
    b.cube(1.25, 1.3, 0.7, 1.35, -1.1, 1.1, armor)
    # The turret and its gun are the silhouette from above.
    b.cube(-0.7, 0.7, 2.0, 2.55, -1.2, 0.3, shade(main, 1.08))
    b.cube(-0.35, 0.05, 2.55, 2.62, -1.0, -0.55, armor)
    b.cube(-0.25, 0.25, 2.1, 2.45, 0.3, 0.55, armor)
    b.cube(-0.07, 0.07, 2.2, 2.34, 0.55, 2.1, "#2b2b2b")
    b.cube(-0.8, 0.8, 1.75, 1.9, 2.2, 2.24, GLASS)
    for sx in (-1, 1):
        b.cube(sx * 0.75 - 0.12, sx * 0.75 + 0.12, 1.1, 1.3, 2.75, 2.78, HEADLIGHT)
    b.cube(-1.0, -0.3, 2.0, 2.02, -2.3, -1.5, pal["camo1"])
    b.cube(0.4, 1.1, 2.0, 2.02, 0.7, 1.6, pal["camo2"])
    b.cube(-0.9, 0.9, 1.3, 1.8, -2.75, -2.5, shade(armor, 0.9))
    _four_wheels(m, 1.1, 1.75, -1.75, 0.6, 0.4)
    return m


KINDS = {
    "armoredcar": ("ArmoredCar", armored_car),
    "defencetruck": ("DefenceTruck", defence_truck),
    "defencecar": ("DefenceCar", defence_car),
    "truck": ("Truck", truck),
    "smallcar": ("SmallCar", small_car),
}

# Paint per environment; the first environment's paint is the plain vehicle_<kind> model.
PAINT = {
    "suburb": {
        "smallcar": {"main": "#e53935", "accent": "#fafafa", "trim": "#9e9e9e"},
        "truck": {"main": "#1e88e5", "accent": "#ffb300", "cargo": "#f5f5f5", "trim": "#757575"},
        "defencecar": {"main": "#ff8f00", "armor": "#37474f", "accent": "#212121"},
        "defencetruck": {"main": "#fbc02d", "plow": "#fbc02d", "plow2": "#212121", "lights": "#ff6f00"},
        "armoredcar": {"main": "#6b7a3a", "armor": "#4b5528", "camo1": "#8a7a4a", "camo2": "#3e4a22"},
    },
    "desert": {
        "smallcar": {"main": "#26a69a", "accent": "#fff3e0", "trim": "#8d6e63"},
        "truck": {"main": "#e65100", "accent": "#4e342e", "cargo": "#f0d9b0", "trim": "#6d4c41"},
        "defencecar": {"main": "#b5651d", "armor": "#5d4037", "accent": "#fff3e0"},
        "defencetruck": {"main": "#c8a165", "plow": "#8d6e63", "plow2": "#4e342e", "lights": "#ffca28"},
        "armoredcar": {"main": "#c9a86a", "armor": "#9c7f4a", "camo1": "#a8845a", "camo2": "#e0c890"},
    },
    "snow": {
        "smallcar": {"main": "#fdd835", "accent": "#1565c0", "trim": "#616161"},
        "truck": {"main": "#c62828", "accent": "#fafafa", "cargo": "#eceff1", "trim": "#616161"},
        "defencecar": {"main": "#eceff1", "armor": "#455a64", "accent": "#1e88e5"},
        "defencetruck": {"main": "#ef6c00", "plow": "#ef6c00", "plow2": "#263238", "lights": "#4fc3f7"},
        "armoredcar": {"main": "#dfe6ea", "armor": "#90a4ae", "camo1": "#b0bec5", "camo2": "#78909c"},
    },
    "night": {
        "smallcar": {"main": "#ff2e93", "accent": "#00e5ff", "trim": "#212121"},
        "truck": {"main": "#4a2c7a", "accent": "#76ff03", "cargo": "#2d2848", "trim": "#212121"},
        "defencecar": {"main": "#212121", "armor": "#37474f", "accent": "#00e5ff"},
        "defencetruck": {"main": "#37474f", "plow": "#76ff03", "plow2": "#212121", "lights": "#e040fb"},
        "armoredcar": {"main": "#2c3550", "armor": "#1b2033", "camo1": "#3e4a6e", "camo2": "#151a2a"},
    },
    "harbor": {
        "smallcar": {"main": "#00897b", "accent": "#fafafa", "trim": "#546e7a"},
        "truck": {"main": "#1f3a68", "accent": "#ff7043", "cargo": "#e8702a", "trim": "#546e7a"},
        "defencecar": {"main": "#2e5a3a", "armor": "#263238", "accent": "#f2c14e"},
        "defencetruck": {"main": "#f2a900", "plow": "#f2a900", "plow2": "#37474f", "lights": "#ff5252"},
        "armoredcar": {"main": "#6e7b85", "armor": "#4a555e", "camo1": "#5a6770", "camo2": "#85929b"},
    },
}

DEFAULT_PAINT_ENV = "suburb"


def vehicle_model_name(kind, env):
    return f"vehicle_{kind}" if env == DEFAULT_PAINT_ENV else f"vehicle_{kind}_{env}"


def vehicle_models():
    out = []
    for env, paints in PAINT.items():
        for kind, (_, build) in KINDS.items():
            out.append(build(vehicle_model_name(kind, env), paints[kind]))
    return out


# ---------------------------------------------------------------- wrecks

RUST = "#9a5b34"
RUST_DARK = "#6e3b1e"


SOOT = "#1f1c1a"
FLAME = "#ff7a1a"
FLAME_CORE = "#ffd23f"
SMOKE = ("#d6d6d6", "#b8b8b8", "#9a9a9a")
SHARDS = "#cfe8f2"


def _smoke(b, x, z, y0, drift=-0.35):
    """A plume of three puffs rising and drifting back, light against the asphalt from above."""
    for k, size in enumerate((0.75, 0.58, 0.42)):
        y = y0 + k * 0.62
        zk = z + k * drift
        b.cube(x - size / 2, x + size / 2, y, y + size, zk - size / 2, zk + size / 2, SMOKE[k])


def _fire(b, x0, x1, z0, z1, y0):
    """Flames licking out of an engine bay: an orange bed with a yellow heart."""
    b.cube(x0, x1, y0, y0 + 0.22, z0, z1, FLAME)
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    b.cube(cx - 0.18, cx + 0.18, y0 + 0.22, y0 + 0.42, cz - 0.14, cz + 0.14, FLAME_CORE)


def wreck_sedan(name, pal, extra=None):
    """A sedan crashed nose first: front-left wheel gone, bonnet sprung open over a fire, the
    windscreen starred, smoke pouring back over the roof."""
    m = Model(name, "wreck")
    b = m.part("chassis")
    main = pal["main"]
    b.cube(-0.88, 0.88, 0.15, 0.35, -1.9, 1.5, "#2b2b2b")
    for x, z in ((0.82, 1.1), (-0.82, -1.25), (0.82, -1.25)):
        b.cube(x - 0.13, x + 0.13, 0, 0.6, z - 0.26, z + 0.26, TIRE)
    b.cube(-0.95, 0.95, 0.35, 0.9, -2.0, -0.2, main)
    # The crumpled front sits low on the side that lost its wheel.
    b.cube(-0.9, 0.95, 0.2, 0.7, -0.2, 1.45, shade(main, 0.75))
    b.cube(-0.85, 0.9, 0.15, 0.45, 1.45, 1.75, "#444444")
    b.cube(-0.8, 0.68, 0.9, 1.2, -1.3, 0.2, pal.get("glass", "#3a4a55"))
    b.cube(-0.55, -0.05, 1.2, 1.22, -0.2, 0.15, SHARDS)
    b.cube(0.1, 0.5, 1.2, 1.22, 0.0, 0.18, SHARDS)
    b.cube(-0.86, 0.62, 1.22, 1.32, -1.22, -0.3, main)
    # The bonnet stands up, torn off its front hinge, bared to the fire under it.
    b.cube(-0.8, 0.85, 0.9, 1.45, 0.22, 0.34, shade(main, 0.85))
    _fire(b, -0.7, 0.75, 0.45, 1.4, 0.7)
    b.cube(0.9, 0.96, 0.4, 0.85, -1.2, -0.3, "#1a1a1a")
    b.cube(-0.6, -0.1, 0.9, 0.92, -1.9, -1.4, pal.get("rust", RUST))
    b.cube(0.1, 0.85, 0.9, 0.92, -1.85, -1.45, SOOT)
    _smoke(b, 0.05, 0.9, 1.55)
    if extra:
        extra(b)
    return m


def wreck_van(name, pal, extra=None):
    """A delivery van on flat tyres, its rear doors hanging open, a side panel torn off and the
    load spilled over the roof; the cab smoulders."""
    m = Model(name, "wreck")
    b = m.part("chassis")
    main, box = pal["main"], pal.get("box", pal["main"])
    b.cube(-0.9, 0.9, 0.2, 0.4, -2.0, 2.1, "#2b2b2b")
    for x, z, h in ((-0.82, 1.4, 0.5), (0.82, 1.4, 0.3), (-0.82, -1.4, 0.5), (0.82, -1.4, 0.45)):
        b.cube(x - 0.13, x + 0.13, 0, h, z - 0.3, z + 0.3, TIRE)
    b.cube(-0.95, 0.95, 0.4, 1.6, 0.8, 2.2, shade(main, 0.8))
    b.cube(-0.8, 0.8, 1.05, 1.5, 2.2, 2.24, "#2f3b44")
    b.cube(-0.5, 0.3, 1.5, 1.53, 1.0, 2.1, SOOT)
    b.cube(-0.95, 0.95, 0.4, 1.9, -1.7, 0.7, box)
    # The rear doors swing out square to the sides: two flaps reaching past the body.
    b.cube(-0.95, -0.25, 0.45, 1.8, -2.05, -1.95, shade(box, 0.8))
    b.cube(0.45, 0.95, 0.45, 1.8, -2.2, -2.1, shade(box, 0.8))
    b.cube(-0.96, -0.9, 0.6, 1.7, -1.6, 0.3, "#141414")
    b.cube(-0.85, 0.85, 1.9, 1.92, -1.6, 0.6, "#141414")
    b.cube(-0.6, 0.0, 1.92, 2.3, -1.5, -0.9, "#b8864b")
    b.cube(0.1, 0.6, 1.92, 2.2, -0.6, -0.1, "#a0743f")
    b.cube(-0.97, 0.97, 0.4, 0.6, -1.72, 0.72, pal.get("rust", RUST))
    _smoke(b, 0.0, 1.5, 1.65, drift=-0.3)
    if extra:
        extra(b)
    return m


def wreck_burnt(name, pal, extra=None):
    """A compact still burning on its rims: no glass, no tyres, the roof on bare pillars, flames
    in the cabin and a column of smoke."""
    m = Model(name, "wreck")
    b = m.part("chassis")
    shell = pal.get("burnt", "#2d2a28")
    for x, z in ((-0.78, 1.15), (0.78, 1.15), (-0.78, -1.15), (0.78, -1.15)):
        b.cube(x - 0.08, x + 0.08, 0, 0.36, z - 0.18, z + 0.18, "#6f6f6f")
    b.cube(-0.9, 0.9, 0.2, 0.75, -1.8, 1.8, shell)
    for x, z in ((-0.72, 0.45), (0.72, 0.45), (-0.72, -0.85), (0.72, -0.85)):
        b.cube(x - 0.05, x + 0.05, 0.75, 1.2, z - 0.05, z + 0.05, shell)
    # The roof has caved in at the front: the fire shows through the gap.
    b.cube(-0.77, 0.77, 1.2, 1.28, -0.9, -0.1, shade(shell, 1.15))
    _fire(b, -0.6, 0.6, -0.05, 0.4, 0.75)
    b.cube(-0.8, 0.1, 0.75, 0.77, 0.7, 1.7, pal.get("rust", "#a0522d"))
    b.cube(0.2, 0.85, 0.75, 0.77, -1.7, -1.0, pal.get("rust2", "#c0652d"))
    b.cube(-0.91, 0.91, 0.3, 0.45, -1.2, 0.6, pal.get("rust", "#a0522d"))
    b.cube(-0.5, 0.5, 0.77, 0.79, 0.8, 1.5, SOOT)
    _smoke(b, 0.0, 0.2, 1.4)
    if extra:
        extra(b)
    return m


def _sand(b):
    b.cube(-1.0, -0.3, 0, 0.45, -1.9, 0.6, "#e2c48a")
    b.cube(-0.5, 0.4, 1.2, 1.26, -1.0, -0.2, "#e2c48a")


def _sand_low(b):
    b.cube(0.4, 1.05, 0, 0.35, -1.6, 1.4, "#e2c48a")


def _snow_cap_sedan(b):
    b.cube(-0.84, 0.6, 1.3, 1.42, -1.15, 0.0, "#f7fbff")
    b.cube(-0.9, 0.9, 0.9, 0.98, -1.95, -1.35, "#f7fbff")


def _snow_cap_van(b):
    b.cube(-0.9, 0.9, 1.9, 2.02, -1.7, -1.3, "#f7fbff")
    b.cube(-0.9, 0.9, 1.6, 1.7, 0.85, 2.15, "#f7fbff")


def _snow_cap_burnt(b):
    b.cube(-0.75, 0.75, 1.28, 1.4, -0.88, -0.15, "#f7fbff")
    b.cube(-1.05, -0.5, 0, 0.3, -1.9, -0.4, "#f7fbff")


def _police_bar(b):
    b.cube(-0.5, -0.05, 1.3, 1.42, -0.7, -0.45, "#ff1744")
    b.cube(0.05, 0.5, 1.3, 1.42, -0.75, -0.5, "#2979ff")
    b.cube(-0.95, 0.95, 0.55, 0.7, -1.6, -0.6, "#f5f5f5")


def _graffiti(b):
    b.cube(0.95, 0.97, 0.7, 1.5, -1.8, 0.4, "#ff2e93")
    b.cube(-0.3, 0.3, 1.9, 1.92, -2.1, -1.7, "#00e5ff")


def _tarp(b):
    b.cube(-0.9, 0.7, 1.92, 2.35, -1.7, -0.9, "#2e7d32")


def _seaweed(b):
    b.cube(-0.7, -0.2, 0.9, 0.93, 0.4, 1.1, "#4e7d3a")
    b.cube(-0.97, -0.94, 0.35, 0.6, 0.2, 1.0, "#4e7d3a")


def _net(b):
    b.cube(-0.6, 0.6, 1.28, 1.34, -0.8, -0.15, "#8d7b5a")


WRECK_PAINT = {
    "suburb": ({"main": "#7fa7c9"}, {"main": "#9fc9b5", "box": "#e8d7a8"}, {}),
    "desert": ({"main": "#d9b48f", "rust": "#b36a36"}, {"main": "#c98d55", "box": "#e0c9a0"},
               {"burnt": "#4a3a2e"}),
    "snow": ({"main": "#8e3b46", "rust": RUST_DARK}, {"main": "#3f6fa8", "box": "#c9d6df"},
             {"burnt": "#3a3633"}),
    "night": ({"main": "#34345a", "glass": "#202a33"}, {"main": "#6a4f8a", "box": "#58497a"},
              {"burnt": "#3a3540", "rust": "#8a4a70"}),
    "harbor": ({"main": "#5f7f7a", "rust": "#8a4a24"}, {"main": "#2f4858", "box": "#8aa0a8",
                                                       "rust": "#8a4a24"}, {"rust": "#8a4a24"}),
}

WRECK_EXTRAS = {
    "suburb": (None, None, None),
    "desert": (_sand, _sand_low, _sand_low),
    "snow": (_snow_cap_sedan, _snow_cap_van, _snow_cap_burnt),
    "night": (_police_bar, _graffiti, None),
    "harbor": (_seaweed, _tarp, _net),
}


def wreck_models():
    out = []
    builders = (wreck_sedan, wreck_van, wreck_burnt)
    for env, paints in WRECK_PAINT.items():
        for i, (build, pal, extra) in enumerate(zip(builders, paints, WRECK_EXTRAS[env])):
            out.append(build(f"wreck_{env}_{i + 1}", pal, extra))
    return out


def all_models():
    return vehicle_models() + wreck_models()
