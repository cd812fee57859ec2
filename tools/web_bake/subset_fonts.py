#!/usr/bin/env python3
"""The browser build's faces: the Debian fonts the font library looks for, subset (fonttools)
to the characters the twelve languages and the rest of the content use, written under OUT at
the same paths below /usr/share/fonts, so the library finds them as on the desktop. The CJK
collections keep their first faces in their order (Japanese, Korean, Simplified Chinese), so
the face numbers stay the same."""
import json
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.ttLib.ttCollection import TTCollection

FACES = [
    "truetype/noto/NotoSans-Regular.ttf",
    "truetype/noto/NotoSans-Bold.ttf",
    "truetype/dejavu/DejaVuSans.ttf",
    "truetype/dejavu/DejaVuSans-Bold.ttf",
    "truetype/comfortaa/Comfortaa-Bold.ttf",
]
COLLECTIONS = ["opentype/noto/NotoSansCJK-Regular.ttc", "opentype/noto/NotoSansCJK-Bold.ttc"]
CJK_FACES = 3


def texts(node):
    if isinstance(node, str):
        yield node
    elif isinstance(node, dict):
        for k, v in node.items():
            yield k
            yield from texts(v)
    elif isinstance(node, list):
        for v in node:
            yield from texts(v)


def characters(content):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    chars.update("\u00a0\u2026\u2013\u2014\u2018\u2019\u201c\u201d\u00d7\u00b7\ufffd")
    for folder, _, files in os.walk(content):
        for f in files:
            if f.endswith(".json"):
                with open(os.path.join(folder, f), encoding="utf-8") as fh:
                    try:
                        for t in texts(json.load(fh)):
                            chars.update(t)
                    except ValueError:
                        pass
    return "".join(sorted(chars))


def options():
    o = subset.Options()
    o.layout_features = ["*"]
    o.name_IDs = ["*"]
    o.notdef_outline = True
    o.hinting = False
    return o


def main():
    content, out = sys.argv[1], sys.argv[2]
    text = characters(content)
    for rel in FACES:
        src = os.path.join("/usr/share/fonts", rel)
        if not os.path.exists(src):
            continue
        font = TTFont(src)
        s = subset.Subsetter(options())
        s.populate(text=text)
        s.subset(font)
        os.makedirs(os.path.dirname(os.path.join(out, rel)), exist_ok=True)
        font.save(os.path.join(out, rel))
    for rel in COLLECTIONS:
        src = os.path.join("/usr/share/fonts", rel)
        if not os.path.exists(src):
            continue
        collection = TTCollection(src)
        kept = TTCollection()
        for font in collection.fonts[:CJK_FACES]:
            s = subset.Subsetter(options())
            s.populate(text=text)
            s.subset(font)
            kept.fonts.append(font)
        os.makedirs(os.path.dirname(os.path.join(out, rel)), exist_ok=True)
        kept.save(os.path.join(out, rel))
    print("subset_fonts: %d characters" % len(text))


if __name__ == "__main__":
    main()
