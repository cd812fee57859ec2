"""Names the skeletons share with the game code (src/*/…_skeleton_names.h)."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))

import generate as _art  # noqa: E402  the art generator's ingredient list
import plates as _plates  # noqa: E402

INGREDIENTS_BY_LOCATION = _art.NAMES
INGREDIENTS = _art.ALL_NAMES
PLATES = [p[1] for p in _plates.PLATES]
FLIP_SENSITIVE_PLATES = [p[1] for p in _plates.PLATES if p[0] in _plates.FLIP_SENSITIVE]
ROUND_BUTTONS = ["play", "map", "outfits", "quests", "settings", "pause", "help", "close", "arrow_left",
                 "arrow_right", "back"]
RABBIT_MOUTHS = ["default", "excited", "super_excited", "serious", "omg", "sad", "glad"]
