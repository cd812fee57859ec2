#!/usr/bin/env python3
"""Checks the pictures listed in content/art/manifest.txt against the house rules:
the file exists and is well-formed SVG with a pixel size and a view box of that size, it holds
no text, no gradient has more than two stops, every id is unique, every url(#id) points at
a defined id, it is listed once, and (when rsvg-convert is installed) librsvg renders it
without a complaint. Prints one line per problem; exits 1 when there is any.

usage: lint.py
"""

import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.normpath(os.path.join(HERE, "..", "..", "content", "art"))
NS = "{http://www.w3.org/2000/svg}"


def check(rel, render):
    problems = []
    path = os.path.join(ART, rel)
    if not os.path.isfile(path):
        return ["missing"]
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        return ["not well-formed: %s" % e]
    if root.tag != NS + "svg":
        problems.append("root is not an svg element")
    w, h, vb = root.get("width"), root.get("height"), root.get("viewBox")
    # Play-field pictures put their origin at the pivot, so only the box's size must agree.
    if not (w and h and vb) or len(vb.split()) != 4 or vb.split()[2:] != [w, h]:
        problems.append("width, height and viewBox do not agree")
    ids = []
    for el in root.iter():
        tag = el.tag.replace(NS, "")
        if tag in ("text", "tspan", "textPath"):
            problems.append("holds text")
        if tag in ("linearGradient", "radialGradient"):
            stops = [c for c in el if c.tag == NS + "stop"]
            if len(stops) > 2:
                problems.append("gradient with %d stops" % len(stops))
        if el.get("id"):
            ids.append(el.get("id"))
    if len(ids) != len(set(ids)):
        problems.append("ids repeat")
    with open(path) as f:
        text = f.read()
    for ref in set(re.findall(r"url\(#([^)]+)\)", text)):
        if ref not in ids:
            problems.append("url(#%s) points nowhere" % ref)
    if render:
        r = subprocess.run(["rsvg-convert", "-z", "0.1", path], capture_output=True)
        err = r.stderr.decode(errors="replace").strip()
        if r.returncode != 0 or err or not r.stdout.startswith(b"\x89PNG"):
            problems.append("librsvg: %s" % (err or "exit %d" % r.returncode))
    return problems


def main():
    with open(os.path.join(ART, "manifest.txt")) as f:
        rels = [ln.strip() for ln in f if ln.strip() and not ln.startswith("#")]
    rels = [r + ".svg" for r in rels]  # the list names pictures without their ending
    render = shutil.which("rsvg-convert") is not None
    bad = 0
    seen = set()
    for rel in rels:
        if rel in seen:
            print("%s: listed twice" % rel)
            bad += 1
        seen.add(rel)
        for p in check(rel, render):
            print("%s: %s" % (rel, p))
            bad += 1
    if not render:
        print("note: rsvg-convert not found, pictures were not rendered")
    print("%d pictures checked, %d problems" % (len(rels), bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
