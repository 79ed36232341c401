"""The character carousel and the environments each character brings to a run."""

from .houses import HOUSES
from .vehicles import KINDS, WRECK_PAINT, vehicle_model_name

# Carousel order. The first is free; the part of "object" after the first "_" is the
# character's unlock key, so it must be unique.
CHARACTERS = [
    ("Runner", "suburb", 0),
    ("Cowboy", "desert", 100),
    ("Skier", "snow", 200),
    ("Cop", "night", 300),
    ("Sailor", "harbor", 500),
    ("Firefighter", "suburb", 750),
    ("Chef", "harbor", 1000),
    ("Punk", "night", 1500),
]

# Mood per environment: sky gradient (seen in the carousel and at the horizon), fog, ground
# plane, and the in-game tune. The suburb plays the standard in-game tune; the others
# bring their own.
MOODS = {
    "suburb": {"skyTop": "#4fa3e8", "skyBottom": "#bfe6ff", "fog": "#cfe9f7", "ground": "#7cc25a",
               "music": 0, "useCustomBackgroundMusic": False},
    "desert": {"skyTop": "#f07a3a", "skyBottom": "#ffd9a0", "fog": "#f3d2a2", "ground": "#e2c48a",
               "music": 1, "useCustomBackgroundMusic": True},
    "snow": {"skyTop": "#7fb4e0", "skyBottom": "#eaf4fb", "fog": "#e6f0f7", "ground": "#c4d8e6",
             "music": 2, "useCustomBackgroundMusic": True},
    "night": {"skyTop": "#2a1450", "skyBottom": "#8a3fa8", "fog": "#3a2458", "ground": "#2b2d3a",
              "music": 3, "useCustomBackgroundMusic": True},
    "harbor": {"skyTop": "#5f8f98", "skyBottom": "#c9d8d6", "fog": "#a9bfbf", "ground": "#7d8a86",
               "music": 4, "useCustomBackgroundMusic": True},
}

ENVIRONMENTS = ["suburb", "desert", "snow", "night", "harbor"]


def characters():
    out = []
    for name, env, price in CHARACTERS:
        out.append({"object": f"Human_{name}", "model": f"human_{name.lower()}", "price": price,
                    "isFree": price == 0, "environment": env})
    return out


def environments():
    out = []
    for i, env in enumerate(ENVIRONMENTS):
        houses = {cls: [f().name for f in fs] for cls, fs in HOUSES[env].items()}
        entry = {
            "name": env,
            "default": i == 0,
            "houses": houses,
            "zombie": f"zombie_{env}",
            "wrecks": [f"wreck_{env}_{n + 1}" for n in range(len(WRECK_PAINT[env]))],
            "vehicles": {word: vehicle_model_name(kind, env) for kind, (word, _) in KINDS.items()},
            "mainHouse": f"mainhouse_{env}",
        }
        entry.update(MOODS[env])
        out.append(entry)
    return out
