"""Human characters and zombies: one skeleton of six animated parts, dressed per character."""

from .core import Model

# The skeleton, in metres. Legs swing about the hip, arms about the shoulder, the head nods
# about the neck; everything is seen from above, so hats and hair carry most of the identity.
HIP_Y = 0.8
SHOULDER_Y = 1.36
NECK_Y = 1.42
TORSO_X = 0.26
TORSO_Z = 0.15
ARM_X = 0.34
LEG_X = 0.13


def _legs(m, pants, shoes, skin, shorts=False, boots=False, rip=None, mat=None):
    for side, sx in (("leg_l", -1), ("leg_r", 1)):
        x = sx * LEG_X
        leg = m.part(side, (x, HIP_Y, 0), mat)
        shoe_top = 0.3 if boots else 0.12
        if shorts:
            leg.cube(x - 0.115, x + 0.115, 0.48, HIP_Y, -0.12, 0.12, pants)
            leg.cube(x - 0.085, x + 0.085, shoe_top, 0.48, -0.085, 0.085, skin)
        else:
            leg.cube(x - 0.11, x + 0.11, shoe_top, HIP_Y, -0.11, 0.11, pants)
        leg.cube(x - 0.12, x + 0.12, 0, shoe_top, -0.13, 0.18, shoes)
        if rip and side == rip:
            # A torn knee shows the skin through the trousers.
            leg.cube(x - 0.08, x + 0.08, 0.4, 0.52, 0.1, 0.12, skin)


def _arms(m, sleeve, hand, short_sleeve=False, gloves=None, mat=None):
    for side, sx in (("arm_l", -1), ("arm_r", 1)):
        x = sx * ARM_X
        arm = m.part(side, (x, SHOULDER_Y, 0), mat)
        if short_sleeve:
            arm.cube(x - 0.075, x + 0.075, 1.16, NECK_Y, -0.095, 0.095, sleeve)
            arm.cube(x - 0.06, x + 0.06, 0.78, 1.16, -0.07, 0.07, hand)
        else:
            arm.cube(x - 0.07, x + 0.07, 0.92, NECK_Y, -0.09, 0.09, sleeve)
            arm.cube(x - 0.06, x + 0.06, 0.78, 0.92, -0.07, 0.07, gloves or hand)


def _head(m, skin, mat=None, eyes="#2b2b2b", z_shift=0.0, y_shift=0.0):
    head = m.part("head", (0, NECK_Y + y_shift, z_shift), mat)
    y0 = NECK_Y + y_shift
    head.cube(-0.2, 0.2, y0, y0 + 0.4, -0.2 + z_shift, 0.2 + z_shift, skin)
    if eyes:
        for ex in (-0.09, 0.09):
            head.cube(ex - 0.04, ex + 0.04, y0 + 0.19, y0 + 0.26, 0.2 + z_shift, 0.22 + z_shift, eyes)
    return head


def _hair_back(head, color, top=True, y_shift=0.0, z_shift=0.0):
    y0 = NECK_Y + y_shift
    head.cube(-0.21, 0.21, y0 + 0.12, y0 + 0.41, -0.22 + z_shift, -0.08 + z_shift, color)
    if top:
        head.cube(-0.21, 0.21, y0 + 0.37, y0 + 0.45, -0.21 + z_shift, 0.15 + z_shift, color)


def _torso(m, color, mat=None, wide=0.0, deep=0.0):
    body = m.part("body", (0, HIP_Y, 0), mat)
    body.cube(-TORSO_X - wide, TORSO_X + wide, 0.78, NECK_Y, -TORSO_Z - deep, TORSO_Z + deep, color)
    return body


def _ring(part, y0, y1, color, grow=0.006, wide=0.0, deep=0.0):
    """A band all round the torso (stripes, belts, scarves): readable from every side."""
    part.cube(-TORSO_X - wide - grow, TORSO_X + wide + grow, y0, y1,
              -TORSO_Z - deep - grow, TORSO_Z + deep + grow, color)


def human_runner():
    name = "human_runner"
    m = Model(name, "human")
    skin, hair = "#f1c27d", "#5b3a1e"
    _legs(m, "#1e4fa8", "#f5f5f5", skin, shorts=True, mat=name)
    _arms(m, "#e53935", skin, short_sleeve=True, mat=name)
    body = _torso(m, "#e53935", name)
    _ring(body, 1.16, 1.23, "#fafafa")
    head = _head(m, skin, name)
    head.cube(-0.21, 0.21, 1.54, 1.8, -0.22, -0.12, hair)
    # Cap crown and a visor that points the way the runner faces.
    head.cube(-0.215, 0.215, 1.78, 1.9, -0.215, 0.2, "#1e88e5")
    head.cube(-0.17, 0.17, 1.78, 1.82, 0.2, 0.4, "#1565c0")
    return m


def human_cop():
    name = "human_cop"
    m = Model(name, "human")
    skin = "#e0ac69"
    _legs(m, "#1b2438", "#161616", skin, mat=name)
    # An orange high-visibility jacket (from above the sleeves show more than the chest) and a
    # white-topped cap: the cop walks the night city, where a dark blue uniform would vanish
    # into the asphalt, and the zombies there are green.
    _arms(m, "#ff9e1b", skin, gloves="#1b2438", mat=name)
    body = _torso(m, "#ff9e1b", name)
    _ring(body, 0.78, 0.87, "#121212")
    _ring(body, 1.08, 1.14, "#e8e8e8")
    body.cube(0.08, 0.18, 1.24, 1.33, 0.156, 0.17, "#f2c14e")
    head = _head(m, skin, name)
    head.cube(-0.21, 0.21, 1.56, 1.78, -0.22, -0.12, "#2d1e12")
    head.cube(-0.225, 0.225, 1.76, 1.84, -0.225, 0.215, "#1f2d52")
    head.cube(-0.235, 0.235, 1.84, 1.92, -0.235, 0.225, "#f4f4f4")
    head.cube(-0.18, 0.18, 1.76, 1.8, 0.215, 0.36, "#101010")
    head.cube(-0.05, 0.05, 1.8, 1.87, 0.225, 0.24, "#f2c14e")
    return m


def human_cowboy():
    name = "human_cowboy"
    m = Model(name, "human")
    skin = "#d69e6a"
    _legs(m, "#3b5b92", "#6d4c2f", skin, boots=True, mat=name)
    _arms(m, "#c0392b", skin, mat=name)
    body = _torso(m, "#8a5a30", name)
    body.cube(-0.08, 0.08, 0.86, 1.42, 0.15, 0.165, "#c0392b")
    _ring(body, 0.78, 0.86, "#3e2a14")
    head = _head(m, skin, name)
    head.cube(-0.1, 0.1, 1.54, 1.58, 0.2, 0.225, "#4a3018")
    # The wide brim is the silhouette from above.
    head.cube(-0.37, 0.37, 1.78, 1.83, -0.37, 0.37, "#e3c27e")
    head.cube(-0.19, 0.19, 1.83, 2.0, -0.17, 0.17, "#d9b46a")
    head.cube(-0.195, 0.195, 1.83, 1.87, -0.175, 0.175, "#3e2a14")
    return m


def human_skier():
    name = "human_skier"
    m = Model(name, "human")
    skin = "#f3d2b3"
    _legs(m, "#37474f", "#263238", skin, boots=True, mat=name)
    _arms(m, "#4fc3f7", skin, gloves="#e53935", mat=name)
    body = _torso(m, "#4fc3f7", name, wide=0.02, deep=0.02)
    body.cube(-0.025, 0.025, 0.8, 1.4, 0.17, 0.18, "#fafafa")
    _ring(body, 1.36, 1.46, "#e53935", wide=0.02, deep=0.02)
    head = _head(m, skin, name, eyes=None)
    head.cube(-0.205, 0.205, 1.58, 1.68, 0.19, 0.24, "#ff9800")
    head.cube(-0.215, 0.215, 1.72, 1.79, -0.215, 0.215, "#fafafa")
    head.cube(-0.205, 0.205, 1.79, 1.92, -0.205, 0.205, "#d32f2f")
    head.cube(-0.07, 0.07, 1.92, 2.04, -0.07, 0.07, "#fafafa")
    return m


def human_sailor():
    name = "human_sailor"
    m = Model(name, "human")
    skin = "#f0c8a0"
    _legs(m, "#1f2f5a", "#141414", skin, mat=name)
    _arms(m, "#f4f4f4", skin, mat=name)
    body = _torso(m, "#f4f4f4", name)
    # The square collar flap lies on the back, so it shows from above.
    body.cube(-0.22, 0.22, 1.14, 1.43, -0.17, -0.14, "#1f2f5a")
    body.cube(-0.05, 0.05, 1.18, 1.36, 0.15, 0.175, "#d32f2f")
    head = _head(m, skin, name)
    _hair_back(head, "#e8c25a", top=False)
    head.cube(-0.22, 0.22, 1.76, 1.9, -0.22, 0.22, "#fafafa")
    head.cube(-0.225, 0.225, 1.76, 1.8, -0.225, 0.225, "#1f2f5a")
    return m


def human_firefighter():
    name = "human_firefighter"
    m = Model(name, "human")
    skin = "#e8b98f"
    _legs(m, "#b98e1c", "#161616", skin, boots=True, mat=name)
    _arms(m, "#c9a227", skin, gloves="#1c1c1c", mat=name)
    body = _torso(m, "#c9a227", name)
    _ring(body, 1.0, 1.07, "#e2f06a")
    # Air tank on the back: a silver bar from above.
    body.cube(-0.12, 0.12, 0.95, 1.4, -0.33, -0.15, "#b0bec5")
    head = _head(m, skin, name)
    head.cube(-0.22, 0.22, 1.74, 1.93, -0.22, 0.22, "#d62828")
    head.cube(-0.25, 0.25, 1.74, 1.78, -0.4, 0.27, "#b71c1c")
    head.cube(-0.07, 0.07, 1.8, 1.9, 0.22, 0.24, "#ffd54f")
    return m


def human_chef():
    name = "human_chef"
    m = Model(name, "human")
    skin = "#f1c27d"
    _legs(m, "#5c5c5c", "#1a1a1a", skin, mat=name)
    _arms(m, "#fafafa", skin, mat=name)
    body = _torso(m, "#fafafa", name)
    body.cube(-0.24, 0.24, 0.5, 1.0, 0.15, 0.17, "#6d8fb3")
    body.cube(0.06, 0.1, 1.05, 1.35, 0.15, 0.16, "#333333")
    _ring(body, 1.36, 1.43, "#e53935")
    head = _head(m, skin, name)
    head.cube(-0.11, 0.11, 1.54, 1.58, 0.2, 0.225, "#3e2a14")
    # The toque puffs out wider than the head, a white square from above.
    head.cube(-0.21, 0.21, 1.78, 1.87, -0.21, 0.21, "#f0f0f0")
    head.cube(-0.26, 0.26, 1.87, 2.12, -0.26, 0.26, "#ffffff")
    return m


def human_punk():
    name = "human_punk"
    m = Model(name, "human")
    skin = "#f0c8a0"
    _legs(m, "#7fa7d6", "#121212", skin, boots=True, rip="leg_r", mat=name)
    _arms(m, "#212121", skin, mat=name)
    body = _torso(m, "#212121", name)
    body.cube(-0.07, 0.07, 0.86, 1.42, 0.15, 0.165, "#ff2e93")
    _ring(body, 0.78, 0.85, "#b0b0b0")
    head = _head(m, skin, name, eyes=None)
    head.cube(-0.205, 0.205, 1.6, 1.68, 0.19, 0.23, "#101010")
    # A pink crest front to back: unmistakable from the camera.
    head.cube(-0.05, 0.05, 1.82, 2.0, -0.22, 0.16, "#ff2e93")
    head.cube(-0.04, 0.04, 2.0, 2.08, -0.14, 0.08, "#ff66b3")
    return m


HUMANS = [human_runner, human_cowboy, human_skier, human_cop, human_sailor,
          human_firefighter, human_chef, human_punk]


# Zombies: the human skeleton, slumped, arms reaching forward, clothes torn.
ZOMBIE_ARM_Y = 1.3


def _zombie(name, skin, shirt, pants, shoes, eyes, hair, torn_leg="leg_l", stain="#7a2418",
            extra=None):
    m = Model(name, "zombie")
    for side, sx in (("leg_l", -1), ("leg_r", 1)):
        x = sx * LEG_X
        leg = m.part(side, (x, HIP_Y, 0))
        if side == torn_leg:
            leg.cube(x - 0.11, x + 0.11, 0.5, HIP_Y, -0.11, 0.11, pants)
            leg.cube(x - 0.085, x + 0.085, 0.1, 0.5, -0.085, 0.085, skin)
        else:
            leg.cube(x - 0.11, x + 0.11, 0.1, HIP_Y, -0.11, 0.11, pants)
        leg.cube(x - 0.12, x + 0.12, 0, 0.1, -0.12, 0.17, shoes)
    # Arms stretch forward from the shoulder; one sleeve is torn off at the elbow.
    for side, sx in (("arm_l", -1), ("arm_r", 1)):
        x = sx * ARM_X
        arm = m.part(side, (x, SHOULDER_Y, 0))
        if side == "arm_l":
            arm.cube(x - 0.075, x + 0.075, ZOMBIE_ARM_Y - 0.075, ZOMBIE_ARM_Y + 0.075, -0.09, 0.22, shirt)
            arm.cube(x - 0.06, x + 0.06, ZOMBIE_ARM_Y - 0.06, ZOMBIE_ARM_Y + 0.06, 0.22, 0.68, skin)
        else:
            arm.cube(x - 0.075, x + 0.075, ZOMBIE_ARM_Y - 0.075, ZOMBIE_ARM_Y + 0.075, -0.09, 0.46, shirt)
            arm.cube(x - 0.06, x + 0.06, ZOMBIE_ARM_Y - 0.06, ZOMBIE_ARM_Y + 0.06, 0.46, 0.64, skin)
    body = m.part("body", (0, HIP_Y, 0))
    # The shirt is ripped short: the belly shows below it.
    body.cube(-TORSO_X, TORSO_X, 0.98, NECK_Y, -TORSO_Z, TORSO_Z, shirt)
    body.cube(-0.24, 0.24, 0.78, 0.98, -0.13, 0.13, skin)
    body.cube(-0.18, -0.02, 1.08, 1.26, 0.15, 0.165, stain)
    # The head hangs forward and a little low.
    zs, ys = 0.07, -0.04
    head = _head(m, skin, eyes=eyes, z_shift=zs, y_shift=ys)
    y0 = NECK_Y + ys
    head.cube(-0.1, 0.1, y0 + 0.07, y0 + 0.13, 0.2 + zs, 0.215 + zs, "#3a1010")
    if hair:
        # Patchy hair, off to one side.
        head.cube(-0.21, 0.06, y0 + 0.36, y0 + 0.44, -0.21 + zs, 0.1 + zs, hair)
    if extra:
        extra(m, head, body, y0, zs)
    return m


# Every zombie has the same bright green skin on its bald crown and reaching hands, so that it
# reads as a zombie in any environment; its clothes are loud enough to stand off the asphalt.
ZOMBIE_SKIN = "#8fcf4e"


def zombie_suburb():
    return _zombie("zombie_suburb", ZOMBIE_SKIN, "#ddd6bc", "#6b4f2e", "#3b2b1a", "#ffeb3b",
                   "#4e3b22")


def zombie_desert():
    def bandana(m, head, body, y0, zs):
        head.cube(-0.215, 0.215, y0 + 0.28, y0 + 0.34, -0.215 + zs, 0.215 + zs, "#c62828")
    return _zombie("zombie_desert", ZOMBIE_SKIN, "#4fb3a9", "#8a6d3b", "#5a4026", "#ff5722", None,
                   torn_leg="leg_r", stain="#6e3b1e", extra=bandana)


def zombie_snow():
    def frost(m, head, body, y0, zs):
        _ring(body, 1.34, 1.44, "#f5f5f5")
    return _zombie("zombie_snow", ZOMBIE_SKIN, "#9c5ccf", "#37474f", "#263238", "#80deea",
                   "#eceff1", extra=frost)


def zombie_night():
    def party(m, head, body, y0, zs):
        body.cube(-0.08, 0.08, 1.0, 1.42, 0.15, 0.16, "#e0e0e0")
        body.cube(0.0, 0.06, 1.02, 1.36, 0.16, 0.172, "#212121")
    return _zombie("zombie_night", ZOMBIE_SKIN, "#26c6da", "#1c1c22", "#0e0e0e", "#ffeb3b",
                   None, torn_leg="leg_r", extra=party)


def zombie_harbor():
    def souwester(m, head, body, y0, zs):
        # A hat cut back to a brim over the neck: the green crown still shows from above.
        head.cube(-0.23, 0.23, y0 + 0.34, y0 + 0.46, -0.23 + zs, -0.06 + zs, "#f9c31f")
        head.cube(-0.26, 0.26, y0 + 0.3, y0 + 0.34, -0.42 + zs, -0.1 + zs, "#e0ac10")
    return _zombie("zombie_harbor", ZOMBIE_SKIN, "#f9c31f", "#3b4a5a", "#2e5a3a", "#ff8a65", None,
                   stain="#5d6b2a", extra=souwester)


ZOMBIES = {"suburb": zombie_suburb, "desert": zombie_desert, "snow": zombie_snow,
           "night": zombie_night, "harbor": zombie_harbor}


# The figures are drawn larger than life: from the street camera's height a person of 1.8 m
# would be a speck a few pixels wide, and the player has to read runner, zombie and character
# at a glance. Everything above is laid out in metres of that person and grown at the end.
FIGURE_SCALE = 2.5


def all_models():
    return [f().scale(FIGURE_SCALE) for f in list(HUMANS) + list(ZOMBIES.values())]
