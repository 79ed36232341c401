"""What the long-running tools share: a scratch folder holding its own copy of the game.

A copy, so that a rebuild while a tool runs cannot pull the program away from it; the environment
points the copy at the checkout's assets.
"""

import os
import shutil
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_GAME = os.path.join(ROOT, "build", "undead-avenue")


class GameCopy:
    """`work` (the scratch folder), `game` (the copy in it) and `env` (to run it with)."""

    def __init__(self, work, game, env):
        self.work, self.game, self.env = work, game, env


def copy_game(game, tool):
    """The copy in a new folder named after `tool`, or None, said on standard error, when there
    is no game to copy."""
    if not os.access(game, os.X_OK):
        print(f"{tool}: no game at {game}; build it first", file=sys.stderr)
        return None
    work = tempfile.mkdtemp(prefix=f"ua-{tool}-")
    copy = os.path.join(work, "undead-avenue")
    shutil.copy2(game, copy)
    env = dict(os.environ, UA_ASSETS_DIR=os.path.join(ROOT, "assets"))
    return GameCopy(work, copy, env)
