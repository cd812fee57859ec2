#!/usr/bin/env python3
"""Writes every skeleton of Stackchef into content/skeletons/.

  python3 tools/skeletons/build.py           all files
  python3 tools/skeletons/build.py buttons   only the files whose name starts so

Proportions and timings live in the family modules (buttons.py, ingredient.py, ...); change
them there and run this again rather than editing the JSON files.
"""
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "content", "skeletons"))

FAMILIES = ["buttons", "ingredient", "clouds", "scroll", "effects", "rabbit", "ui", "scenery"]


def main(argv):
    only = argv[1:] 
    count = 0
    for fam in FAMILIES:
        mod = __import__(fam)
        for rel, skel in mod.build().items():
            if only and not any(rel.startswith(o) for o in only):
                continue
            skel.write(ROOT, rel)
            count += 1
    print("wrote %d skeleton files under %s" % (count, ROOT))


if __name__ == "__main__":
    main(sys.argv)
