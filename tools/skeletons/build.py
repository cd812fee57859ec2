#!/usr/bin/env python3
"""Writes every skeleton of Stackchef into content/skeletons/.

  python3 tools/skeletons/build.py           all files
  python3 tools/skeletons/build.py buttons   only the files whose name starts so
  python3 tools/skeletons/build.py --check   compare with the files, write nothing; exit 1
                                             and name the files that differ

Proportions and timings live in the family modules (buttons.py, ingredient.py, ...); change
them there and run this again rather than editing the JSON files.
"""
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "content", "skeletons"))

import skelkit  # noqa: E402

FAMILIES = ["buttons", "ingredient", "clouds", "scroll", "effects", "rabbit", "ui", "scenery"]


def main(argv):
    check = "--check" in argv
    only = [a for a in argv[1:] if not a.startswith("--")]
    count, stale = 0, []
    for fam in FAMILIES:
        mod = __import__(fam)
        for rel, skel in mod.build().items():
            if only and not any(rel.startswith(o) for o in only):
                continue
            count += 1
            if check:
                path = os.path.join(ROOT, rel + ".json")
                try:
                    with open(path) as f:
                        same = f.read() == skelkit.dumps(skel.to_json())
                except OSError:
                    same = False
                if not same:
                    stale.append(rel)
            else:
                skel.write(ROOT, rel)
    if check:
        for rel in stale:
            print("content/skeletons/%s.json differs from tools/skeletons (run tools/skeletons/build.py)" % rel)
        print("%d skeleton files checked, %d differ" % (count, len(stale)))
        return 1 if stale else 0
    print("wrote %d skeleton files under %s" % (count, ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
