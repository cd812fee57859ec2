"""Names the skeletons share with the game code (src/*/…_skeleton_names.h)."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# Appended, not put first: the art's families live in their own package, so none of them
# can stand in for a skeleton family of the same name (buttons, clouds, scroll, ui, ...).
sys.path.append(os.path.join(HERE, "..", "art"))

from families import ingredients as _ingredients  # noqa: E402  the art generator's ingredient list
from families import plates as _plates  # noqa: E402

INGREDIENTS_BY_LOCATION = _ingredients.NAMES
INGREDIENTS = _ingredients.ALL_NAMES
PLATES = [p[1] for p in _plates.PLATES]
FLIP_SENSITIVE_PLATES = [p[1] for p in _plates.PLATES if p[0] in _plates.FLIP_SENSITIVE]
ROUND_BUTTONS = ["play", "map", "outfits", "quests", "settings", "pause", "help", "close", "arrow_left",
                 "arrow_right", "back"]
RABBIT_MOUTHS = ["default", "excited", "super_excited", "serious", "omg", "sad", "glad"]
