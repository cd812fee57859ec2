"""The 42 collectible plates: each design is drawn once in a top view (a disc of radius 100
around the origin) and laid flat for the plate the rabbit carries, or shown as it is for the
outfit screen's icon."""
import math

from kit import Art, svg, fmt, mix, OUTLINE, STROKE, BAND_OPACITY
from .buttons import padlock

PLATES = [
    (10, "plate_1_1", "old_plate-1"), (11, "plate_1_2", "old_plate-2"), (12, "plate_1_3", "old_plate-3"),
    (13, "plate_1_4", "old_plate-4"), (20, "plate_2_1", "wooden_plate"), (21, "plate_2_2", "stone_plate"),
    (22, "plate_2_3", "bamboo_plate"), (23, "plate_2_4", "steel_plate"), (30, "plate_3_1", "button-1"),
    (31, "plate_3_2", "button-2"), (32, "plate_3_3", "button-3"), (33, "plate_3_4", "button-4"),
    (40, "plate_4_1", "clock-1"), (41, "plate_4_2", "clock-2"), (42, "plate_4_3", "clock-3"),
    (50, "plate_5_1", "vinyl-plate"), (51, "plate_5_2", "cd-disk"), (52, "plate_5_3", "floppy-disk"),
    (60, "plate_6_1", "sign_1"), (61, "plate_6_2", "sign_2"), (62, "plate_6_3", "sign_3"), (63, "plate_6_4", "sign_4"),
    (70, "plate_7_1", "poker-chip-1"), (71, "plate_7_2", "poker-chip-2"), (72, "plate_7_3", "poker-chip-3"),
    (80, "plate_8_1", "lego-1"), (81, "plate_8_2", "lego-2"), (82, "plate_8_3", "lego-3"), (83, "plate_8_4", "lego-4"),
    (90, "plate_9_1", "box-1"), (91, "plate_9_2", "box-2"), (92, "plate_9_3", "box-3"),
    (100, "plate_10_1", "coin-1"), (101, "plate_10_2", "coin-2"), (102, "plate_10_3", "coin-3"),
    (103, "plate_10_4", "coin-4"), (110, "plate_11_1", "leaf-1"), (111, "plate_11_2", "leaf-2"),
    (112, "plate_11_3", "leaf-3"), (120, "plate_12_1", "target"), (121, "plate_12_2", "target-2"),
    (122, "plate_12_3", "dartboard"),
]
# The plates the rabbit must mirror with its walking direction: their pictures point right.
FLIP_SENSITIVE = {40, 41, 42, 60, 62, 100, 101, 102, 103, 110, 111, 112}

CARRIED_W, CARRIED_H = 320, 90
SEAT = 12        # the top face's centre lies this many px above the pivot
THICK = 16       # rim thickness of a carried plate
FLAT = (1.5, 0.27)


# ------------------------------------------------------------------ outline shapes
def disc(a, r=100):
    return a.ell(0, 0, r, r)


def square(a, r=24):
    return a.rect(-92, -92, 184, 184, r)


def brick(a):
    return a.rect(-98, -62, 196, 124, 14)


def octagon(a):
    pts = [(100 * math.cos(math.radians(22.5 + 45 * i)), 100 * math.sin(math.radians(22.5 + 45 * i))) for i in range(8)]
    return a.poly(pts)


def diamond(a):
    return a.blob([(0, -112), (112, 0), (0, 112), (-112, 0)])


def leaf(a):
    return a.path([("M", -100, 0), ("C", -68, -86, 58, -92, 100, 0), ("C", 58, 92, -68, 86, -100, 0), ("Z",)])


# ------------------------------------------------------------------ top designs
def rings(a, colors, r=100, step=None):
    step = step or r / len(colors)
    for i, c in enumerate(colors):
        rr = r - i * step
        a.shape(a.ell(0, 0, rr, rr), c, hl=(i == 0), band=(i == 0), width=4 if i else 6)


def ceramic(rim, face, deco=None):
    def f(a):
        a.shape(disc(a), rim)
        a.shape(a.ell(0, 0, 70, 70), face, hl=False, band=False, width=4)
        if deco:
            deco(a)
    return f


def dotted_rim(color, n=12, r=85, size=6):
    def f(a):
        for i in range(n):
            t = 2 * math.pi * i / n
            a.flat(a.ell(r * math.cos(t), r * math.sin(t), size, size), color)
    return f


def chipped(a):
    a.line(a.path([("M", 60, -70), ("L", 44, -46), ("L", 52, -30), ("L", 36, -8)]), width=4)
    a.flat(a.ell(-50, 40, 10, 6), "#c6d8b0")


def flower(color, center="#ffd24a"):
    def f(a):
        for i in range(6):
            t = 2 * math.pi * i / 6
            a.piece(a.ell(24 * math.cos(t), 24 * math.sin(t), 16, 16), color)
        a.piece(a.ell(0, 0, 14, 14), center)
    return f


def wood(a):
    a.shape(disc(a), "#b87a45")
    for r in (78, 56, 34, 14):
        a.line(a.ell(6, 4, r, r * 0.92), "#8d5530", 4)


def stone(a):
    a.shape(disc(a), "#9a9590")
    for x, y, r in ((-40, -30, 10), (30, -50, 7), (50, 20, 12), (-20, 50, 8), (0, 0, 6), (-60, 20, 6)):
        a.flat(a.ell(x, y, r, r * 0.8), "#7c7772")
    a.shape(a.ell(0, 0, 74, 74), "#aaa59f", hl=False, band=False, width=3)


def bamboo(a):
    a.shape(disc(a), "#d9c46a")
    for r in (84, 66, 48, 30, 12):
        a.line(a.ell(0, 0, r, r), "#a8923c", 5)


def steel(a):
    a.shape(disc(a), "#b9c2cc")
    a.shape(a.ell(0, 0, 72, 72), "#cfd6de", hl=False, band=False, width=4)
    a.flat(a.path([("M", -60, -40), ("Q", -30, -70, 10, -70), ("L", 4, -58), ("Q", -28, -58, -50, -32), ("Z",)]),
           "#ffffff", 0.7)


def sewing_button(color, holes=4):
    def f(a):
        a.shape(disc(a), color)
        a.shape(a.ell(0, 0, 76, 76), mix(color, "#ffffff", 0.18), hl=False, band=False, width=4)
        pts = [(-22, -22), (22, -22), (-22, 22), (22, 22)] if holes == 4 else [(-22, 0), (22, 0)]
        for x, y in pts:
            a.shape(a.ell(x, y, 12, 12), mix(color, "#3b2a20", 0.45), hl=False, band=False, width=4)
    return f


def clock(rim, face="#fffaf0", hand="#3b2a20"):
    def f(a):
        a.shape(disc(a), rim)
        a.shape(a.ell(0, 0, 80, 80), face, hl=False, band=False, width=4)
        for i in range(12):
            t = 2 * math.pi * i / 12
            r0 = 62 if i % 3 else 54
            a.line(a.path([("M", r0 * math.cos(t), r0 * math.sin(t)), ("L", 70 * math.cos(t), 70 * math.sin(t))]),
                   width=5 if i % 3 == 0 else 3)
        a.line(a.path([("M", 0, 0), ("L", 46, -12)]), hand, 8)   # pointing right, the walking side
        a.line(a.path([("M", 0, 0), ("L", 8, -60)]), hand, 5)
        a.piece(a.ell(0, 0, 8, 8), "#e5483a")
    return f


def vinyl(a):
    a.shape(disc(a), "#2c2830")
    for r in (86, 72, 58):
        a.line(a.ell(0, 0, r, r), "#4a4452", 3)
    a.shape(a.ell(0, 0, 36, 36), "#e5483a", hl=False, band=False, width=4)
    a.piece(a.ell(0, 0, 6, 6), "#fbe8c2", width=3)


def cd(a):
    a.shape(disc(a), "#dfe6ee")
    for r, c in ((86, "#f4c6e0"), (70, "#c9e6f7"), (54, "#fff0b3")):
        a.flat(a.ell(0, 0, r, r), c, 0.8)
    a.shape(a.ell(0, 0, 30, 30), "#eef2f6", hl=False, band=False, width=4)
    a.shape(a.ell(0, 0, 12, 12), "#bfe3f0", hl=False, band=False, width=4)


def floppy(a):
    a.shape(square(a, 14), "#3a6fb0")
    a.shape(a.rect(-50, -92, 100, 62, 6), "#c3ccd6", hl=False, band=False, width=4)
    a.flat(a.rect(12, -82, 22, 42, 4), "#3a6fb0")
    a.shape(a.rect(-64, 6, 128, 78, 8), "#fff8ec", hl=False, band=False, width=4)
    for y in (30, 52):
        a.line(a.path([("M", -46, y), ("L", 46, y)]), "#9fb6cf", 4)


def arrow_sign(a):
    a.shape(disc(a), "#2f7fd0")
    a.glyph(a.path([("M", -50, 0), ("L", 40, 0)]), "#ffffff", 20)
    a.shape(a.poly([(64, 0), (24, -36), (24, 36)]), "#ffffff", hl=False, band=False)


def stop_sign(a):
    a.shape(octagon(a), "#e5483a")
    a.line(octagon_inner(a), "#ffffff", 6)
    a.shape(a.rect(-56, -16, 112, 32, 10), "#ffffff", hl=False, band=False, width=4)


def octagon_inner(a):
    pts = [(84 * math.cos(math.radians(22.5 + 45 * i)), 84 * math.sin(math.radians(22.5 + 45 * i))) for i in range(8)]
    return a.poly(pts)


def turn_sign(a):
    a.shape(diamond(a), "#ffc42e")
    a.glyph(a.path([("M", -36, 40), ("L", -36, 0), ("Q", -36, -20, -14, -20), ("L", 26, -20)]), OUT_W, 16)
    a.shape(a.poly([(52, -20), (22, -46), (22, 6)]), "#3b2a20", hl=False, band=False)


OUT_W = "#3b2a20"


def ring_sign(a):
    a.shape(disc(a), "#e5483a")
    a.shape(a.ell(0, 0, 72, 72), "#fffaf0", hl=False, band=False, width=4)
    a.glyph(a.path([("M", -40, 40), ("L", 40, -40)]), "#e5483a", 16)


def chip(color):
    def f(a):
        a.shape(disc(a), color)
        for i in range(8):
            t = 2 * math.pi * i / 8
            a.flat(a.poly([(100 * math.cos(t - 0.16), 100 * math.sin(t - 0.16)), (100 * math.cos(t + 0.16),
                                                                                 100 * math.sin(t + 0.16)),
                           (76 * math.cos(t + 0.2), 76 * math.sin(t + 0.2)), (76 * math.cos(t - 0.2),
                                                                                76 * math.sin(t - 0.2))]), "#fffaf0")
        a.line(disc(a), width=6)
        a.shape(a.ell(0, 0, 60, 60), mix(color, "#ffffff", 0.2), hl=False, band=False, width=4)
        a.line(a.ell(0, 0, 46, 46), "#fffaf0", 4)
    return f


def toy_brick(color):
    def f(a):
        a.shape(brick(a), color)
        for x in (-72, -24, 24, 72):
            for y in (-30, 30):
                a.shape(a.ell(x, y, 18, 18), mix(color, "#ffffff", 0.12), hl=True, band=False, width=4)
    return f


def cardboard(a):
    a.shape(square(a, 10), "#c98f55")
    a.flat(a.rect(-92, -14, 184, 28), "#e8c48a")
    a.line(a.path([("M", -92, -14), ("L", 92, -14), ("M", -92, 14), ("L", 92, 14)]), "#9c6a38", 3)
    a.line(a.path([("M", 0, -92), ("L", 0, -14)]), "#9c6a38", 4)


def crate(a):
    a.shape(square(a, 8), "#c78a4e")
    for y in (-46, 0, 46):
        a.line(a.path([("M", -92, y), ("L", 92, y)]), "#8a5a30", 4)
    a.line(a.path([("M", -80, -80), ("L", 80, 80)]), "#8a5a30", 8)


def gift(a):
    a.shape(square(a, 14), "#e5483a")
    a.flat(a.rect(-14, -92, 28, 184), "#ffd24a")
    a.flat(a.rect(-92, -14, 184, 28), "#ffd24a")
    a.piece(a.ell(-24, -12, 24, 14), "#ffd24a")
    a.piece(a.ell(24, -12, 24, 14), "#ffd24a")
    a.piece(a.ell(0, -10, 10, 10), "#f5a623")


def coin(face, rim, mark="#3b2a20"):
    def f(a):
        a.shape(disc(a), rim)
        a.shape(a.ell(0, 0, 78, 78), face, hl=False, band=False, width=4)
        pts = []
        for i in range(10):
            r = 44 if i % 2 == 0 else 20
            t = -math.pi / 2 + i * math.pi / 5
            pts.append((r * math.cos(t) + 6, r * math.sin(t)))
        a.shape(a.poly(pts), mix(face, "#ffffff", 0.3), hl=False, band=False, width=4)
        a.flat(a.path([("M", -64, -30), ("Q", -50, -64, -16, -72), ("L", -18, -62), ("Q", -44, -54, -54, -28), ("Z",)]),
               "#ffffff", 0.6)
    return f


def leafy(color, vein):
    def f(a):
        a.shape(leaf(a), color)
        a.line(a.path([("M", -96, 0), ("L", 90, 0)]), vein, 5)   # tip points right
        for x in (-50, -10, 30):
            a.line(a.path([("M", x, 0), ("L", x + 30, -36)]), vein, 4)
            a.line(a.path([("M", x, 0), ("L", x + 30, 36)]), vein, 4)
    return f


def dartboard(a):
    a.shape(disc(a), "#2c2830")
    for i in range(20):
        t0 = 2 * math.pi * i / 20
        t1 = 2 * math.pi * (i + 1) / 20
        c = "#fbe8c2" if i % 2 else "#2c2830"
        ring = "#e5483a" if i % 2 else "#3fa04a"
        a.flat(a.poly([(0, 0), (84 * math.cos(t0), 84 * math.sin(t0)), (84 * math.cos(t1), 84 * math.sin(t1))]), ring)
        a.flat(a.poly([(0, 0), (74 * math.cos(t0), 74 * math.sin(t0)), (74 * math.cos(t1), 74 * math.sin(t1))]), c)
        a.flat(a.poly([(0, 0), (46 * math.cos(t0), 46 * math.sin(t0)), (46 * math.cos(t1), 46 * math.sin(t1))]), ring)
        a.flat(a.poly([(0, 0), (38 * math.cos(t0), 38 * math.sin(t0)), (38 * math.cos(t1), 38 * math.sin(t1))]), c)
    a.line(disc(a), width=6)
    a.piece(a.ell(0, 0, 12, 12), "#3fa04a")
    a.piece(a.ell(0, 0, 5, 5), "#e5483a", width=2)


def target(colors):
    def f(a):
        rings(a, colors * 2 + colors[:1], 100)
    return f


# id -> (outline, side colour, top drawing)
DESIGNS = {
    10: (disc, "#d9dde6", ceramic("#f4f6fb", "#ffffff", lambda a: a.line(a.ell(0, 0, 84, 84), "#4f7fc8", 6))),
    11: (disc, "#e8d9b8", ceramic("#fbf0d6", "#fff8e8", dotted_rim("#e5483a"))),
    12: (disc, "#bfd2a8", ceramic("#d9ecc4", "#eef7e2", chipped)),
    13: (disc, "#cfdcf0", ceramic("#e6eefa", "#ffffff", flower("#6f9fe0"))),
    20: (disc, "#8d5530", wood),
    21: (disc, "#77726d", stone),
    22: (disc, "#a8923c", bamboo),
    23: (disc, "#8e98a3", steel),
    30: (disc, "#b8323a", sewing_button("#e5483a")),
    31: (disc, "#2d5f9e", sewing_button("#3f86d8")),
    32: (disc, "#c99a1e", sewing_button("#ffc42e", 2)),
    33: (disc, "#3f7d2c", sewing_button("#5fb043", 2)),
    40: (disc, "#b8323a", clock("#e5483a")),
    41: (disc, "#1f7f7a", clock("#2fa6a0")),
    42: (disc, "#b88a1e", clock("#ffc42e")),
    50: (disc, "#18161b", vinyl),
    51: (disc, "#aeb8c4", cd),
    52: (lambda a: square(a, 14), "#24497a", floppy),
    60: (disc, "#1f5a96", arrow_sign),
    61: (octagon, "#b8323a", stop_sign),
    62: (diamond, "#c99a1e", turn_sign),
    63: (disc, "#b8323a", ring_sign),
    70: (disc, "#a02a30", chip("#e5483a")),
    71: (disc, "#24497a", chip("#3f86d8")),
    72: (disc, "#2f6a24", chip("#4f9f3a")),
    80: (brick, "#a02a30", toy_brick("#e5483a")),
    81: (brick, "#c99a1e", toy_brick("#ffc42e")),
    82: (brick, "#24497a", toy_brick("#3f86d8")),
    83: (brick, "#2f6a24", toy_brick("#5fb043")),
    90: (lambda a: square(a, 10), "#9c6a38", cardboard),
    91: (lambda a: square(a, 8), "#8a5a30", crate),
    92: (lambda a: square(a, 14), "#a02a30", gift),
    100: (disc, "#c9901e", coin("#ffc42e", "#f5a623")),
    101: (disc, "#8e98a3", coin("#d6dde4", "#b9c2cc")),
    102: (disc, "#9a5a2a", coin("#d9894a", "#c06e36")),
    103: (disc, "#2d5f9e", coin("#ffd24a", "#3f86d8")),
    110: (leaf, "#3f7d2c", leafy("#6cc04a", "#3f8a2c")),
    111: (leaf, "#c0651e", leafy("#f59a2e", "#c0651e")),
    112: (leaf, "#a02a30", leafy("#e5483a", "#a02a30")),
    120: (disc, "#b8323a", target(["#e5483a", "#fffaf0"])),
    121: (disc, "#2d5f9e", target(["#3f86d8", "#ffd24a"])),
    122: (disc, "#18161b", dartboard),
}


def carried_doc(pid):
    outline, side, top = DESIGNS[pid]
    a = Art(sx=FLAT[0], sy=FLAT[1], oy=-SEAT, prefix="p")
    # The rim: the outline swept down by the plate's thickness, drawn as one union (all dark
    # rims first, then all fills), so it has a single clean outline.
    heads = [outline(Art(sx=FLAT[0], sy=FLAT[1], oy=-SEAT + THICK * k / 6)).head for k in range(1, 7)]
    rim = "".join('%s fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (h, OUTLINE, fmt(2 * STROKE))
                  for h in heads)
    rim += "".join('%s fill="%s"/>' % (h, side) for h in heads)
    rim += '%s fill="%s" fill-opacity="%s"/>' % (heads[-1], OUTLINE, BAND_OPACITY)
    top(a)
    body = rim + a.body()
    w, h = CARRIED_W, CARRIED_H
    return svg(w, h, (-w / 2, -h / 2, w, h), body, {"pivot": "0.5 0.5", "seat": fmt(SEAT / 100)})


def icon_doc(pid):
    outline, side, top = DESIGNS[pid]
    a = Art(sx=0.85, sy=0.85, prefix="p")
    low = Art(sx=0.85, sy=0.85, oy=8, prefix="q")
    low.shape(outline(low), side, hl=False, band=False)
    top(a)
    return svg(200, 200, (-100, -100, 200, 200), low.body() + a.body(), {"pivot": "0.5 0.5"})


def locked_icon_doc():
    a = Art(sx=0.85, sy=0.85, prefix="p")
    low = Art(sx=0.85, sy=0.85, oy=8, prefix="q")
    low.shape(disc(low), "#9a9590", hl=False, band=False)
    a.shape(disc(a), "#c9c4bf")
    a.shape(a.ell(0, 0, 70, 70), "#d9d5d0", hl=False, band=False, width=4)
    lock = Art(sx=0.7, sy=0.7, oy=10, prefix="l")
    padlock(lock, 1.0, "#a9a4a0")
    return svg(200, 200, (-100, -100, 200, 200), low.body() + a.body() + lock.body(), {"pivot": "0.5 0.5"})


def build(cat):
    for pid, skel, sprite in PLATES:
        cat.write("plates/" + skel, carried_doc(pid))
        cat.write("plates/icons/" + sprite, icon_doc(pid))
    cat.write("plates/icons/lockedPlate", locked_icon_doc())
    cat.note("plate_<n>_<k>", "3.2 x 0.9", "0.5, 0.5",
             "plate as the rabbit carries it; its top face centre (the dish's seat) is 0.12 above the pivot")
    cat.note("icons/<sprite name>", "2.0 x 2.0", "0.5, 0.5", "plate seen from above, for the outfit screen")
    cat.note("icons/lockedPlate", "2.0 x 2.0", "0.5, 0.5", "an unknown plate")
