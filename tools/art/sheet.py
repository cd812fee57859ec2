#!/usr/bin/env python3
"""Contact sheets of the pictures in content/art/manifest.txt, for looking at the set.

usage: sheet.py OUTDIR [--filter PREFIX] [--scale S]
Renders every listed SVG with rsvg-convert (librsvg) and packs one PNG sheet per top
folder (and one per subfolder below it) with ImageMagick's montage. Exits non-zero
when a picture fails to render.
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.normpath(os.path.join(HERE, "..", "..", "content", "art"))


def main():
    args = sys.argv[1:]
    if not args:
        print(__doc__.strip())
        return 2
    out = args[0]
    flt = ""
    scale = 0.5
    if "--filter" in args:
        flt = args[args.index("--filter") + 1]
    if "--scale" in args:
        scale = float(args[args.index("--scale") + 1])
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(ART, "manifest.txt")) as f:
        rels = [ln.strip() for ln in f if ln.strip() and not ln.startswith("#")]
    rels = [r + ".svg" for r in rels]  # the list names pictures without their ending
    rels = [r for r in rels if r.startswith(flt)]
    groups = {}
    failed = 0
    for rel in rels:
        png = os.path.join(out, "png", rel[:-4] + ".png")
        os.makedirs(os.path.dirname(png), exist_ok=True)
        r = subprocess.run(["rsvg-convert", "-z", str(scale), "-o", png,
                            os.path.join(ART, rel)], capture_output=True, text=True)
        if r.returncode != 0 or r.stderr.strip():
            print("render failed: %s: %s" % (rel, r.stderr.strip()), file=sys.stderr)
            failed += 1
            continue
        groups.setdefault(rel.split("/")[0] + ("_" + rel.split("/")[1]
                                               if rel.count("/") > 1 else ""), []).append(
            (rel, png))
    for g, items in groups.items():
        sheet = os.path.join(out, "sheet_%s.png" % g)
        cmd = ["montage", "-background", "#d8e4ea", "-pointsize", "11", "-geometry",
               "240x240>+6+6", "-tile", "8x"]
        for rel, png in items:
            cmd += ["-label", os.path.basename(rel)[:-4], png]
        cmd.append(sheet)
        subprocess.run(cmd, check=True)
        print(sheet)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
