#!/usr/bin/env python3
"""Draws every generated picture of Stackchef into content/art/, lists them in
content/art/manifest.txt and writes content/art/README.md (house style, sizes, pivots).

  python3 tools/art/build.py           write the pictures, the manifest and the README
  python3 tools/art/build.py --check   compare with the files, write nothing; exit 1 when a
                                       file differs, is missing, or a picture is left over

Each family under families/ draws one group with build(cat); the drawing kit is kit.py.
"""
import os
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import kit  # noqa: E402
import readme  # noqa: E402
from families import buttons, characters, clouds, icon, ingredients, map_art, plates, scenery, scroll, ui  # noqa: E402

# Groups in manifest order; the play-field groups come first, the icon last (it is put
# together from the rabbit's parts).
GROUPS = [
    ("ingredients", ingredients),
    ("buttons", buttons),
    ("clouds", clouds),
    ("scroll", scroll),
    ("plates", plates),
    ("characters", characters),
    ("scenery", scenery),
    ("map", map_art),
    ("ui", ui),
    ("icon", icon),
]
PLAY_FIELD = ["ingredients", "buttons", "clouds", "scroll", "plates"]

def manifest(cat):
    out = ["# Every generated picture, one name a line (content/art/<name>.svg), by group.",
           "# Written by tools/art/build.py."]
    for group, _ in GROUPS:
        out.append("")
        out.append("# " + group)
        out += cat.groups.get(group, [])
    return "\n".join(out) + "\n"


def draw():
    """Every file of the set, drawn in memory."""
    cat = kit.Catalogue()
    for group, family in GROUPS:
        cat.begin(group)
        family.build(cat)
    cat.put("manifest.txt", manifest(cat))
    cat.put("README.md", readme.text(cat, ingredients))
    return cat


def main(argv):
    check = "--check" in argv[1:]
    unknown = [a for a in argv[1:] if a != "--check"]
    if unknown:
        print(__doc__.strip())
        return 2
    changed = ingredients.load_boxes()
    if changed:
        print("the ingredient records give other boxes than tools/art/families/ingredients.py for: " +
              ", ".join(changed) + "; drawn from the records, please update the copy")
    cat = draw()
    pictures = sum(len(v) for v in cat.groups.values())
    if check:
        problems = cat.differences()
        for rel, what in problems:
            print("content/art/%s: %s" % (rel, what))
        print("%d pictures checked, %d files differ" % (pictures, len(problems)))
        if problems:
            print("run tools/art/build.py to write what it draws; remove a left-over picture or draw it there")
        return 1 if problems else 0
    n = cat.commit()
    print("drew %d pictures (%s); %d files changed" % (pictures, ", ".join(g for g, _ in GROUPS), n))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
