"""Sceneries of the five locations, in four layers that can drift a little against each
other (sky, back, middle, front), each with a stormy twin for boss fights.

Every layer is 1240 x 2160 px (12.4 x 21.6 world units) with the pivot in the middle; the
1080 x 1920 view sits in the middle with 80 px to spare on the sides and 120 px above and
below. The pavement where the rabbits walk starts at y = 1640 of the layer (1520 in the view).
"""

import math
import random
import re

from kit import (Doc, OUTLINE, circle, darker, ellipse, lighter, mix, poly, rrect,
                    smooth, star)

W, H = 1240, 2160
GROUND = 1640
P = "scenery/"

STORM_TINT = "#3b3563"


def storm_colour(c):
    if c.lower() == OUTLINE:
        return c
    return mix(c, STORM_TINT, 0.42)


def stormy_copy(doc):
    """The same layer in storm light: every colour pulled towards a dusky violet."""
    d = Doc(doc.w, doc.h, doc.pivot)
    f = lambda m: storm_colour(m.group(0))  # noqa: E731
    d.defs = [re.sub(r"#[0-9a-fA-F]{6}", f, s) for s in doc.defs]
    d.body = [re.sub(r"#[0-9a-fA-F]{6}", f, s) for s in doc.body]
    return d


# ---------------------------------------------------------------- pieces

def cloud(d, x, y, s, col="#ffffff", shade="#dfe6f0", stroke=5):
    pts = [(x - 110 * s, y + 30 * s), (x - 100 * s, y - 10 * s), (x - 60 * s, y - 30 * s),
           (x - 30 * s, y - 62 * s), (x + 20 * s, y - 70 * s), (x + 60 * s, y - 40 * s),
           (x + 100 * s, y - 30 * s), (x + 120 * s, y + 10 * s), (x + 100 * s, y + 34 * s)]
    d.shape(smooth(pts), col, shade=0.14, shadow_col=shade, stroke=stroke,
            hl_box=(x - 60 * s, y - 56 * s, x + 10 * s, y - 26 * s))


def sun(d, x, y, r, col="#ffd45c"):
    d.flat(circle(x, y, r * 1.5), "#fff4c8", opacity=0.45)
    d.shape(circle(x, y, r), col, shade=0.1, hl_box=(x - r * 0.6, y - r * 0.7, x, y - r * 0.2))


def hills(d, y, col, amp, n, seed, stroke=6):
    rnd = random.Random(seed)
    pts = [(-40, H + 40)]
    for i in range(n + 1):
        x = -40 + i * (W + 80) / n
        pts.append((x, y - rnd.uniform(0.3, 1.0) * amp))
    pts.append((W + 40, H + 40))
    d.shape(smooth(pts), col, shade=0.03, stroke=stroke, hl=False)


def tree(d, x, y, s, leaf="#6cbf4f", trunk="#9a6338"):
    d.shape(rrect(x - 14 * s, y - 90 * s, 28 * s, 96 * s, 10 * s), trunk, shade=0.1, hl=False)
    pts = [(x, y - 230 * s), (x + 70 * s, y - 200 * s), (x + 90 * s, y - 130 * s),
           (x + 50 * s, y - 80 * s), (x - 50 * s, y - 80 * s), (x - 90 * s, y - 130 * s),
           (x - 70 * s, y - 200 * s)]
    d.shape(smooth(pts), leaf, shade=0.12, hl_box=(x - 60 * s, y - 210 * s, x, y - 160 * s))


def bush(d, x, y, s, col="#5eb046"):
    pts = [(x - 100 * s, y), (x - 90 * s, y - 50 * s), (x - 40 * s, y - 80 * s),
           (x + 10 * s, y - 90 * s), (x + 60 * s, y - 70 * s), (x + 100 * s, y - 30 * s),
           (x + 100 * s, y)]
    d.shape(smooth(pts), col, shade=0.14, hl_box=(x - 60 * s, y - 76 * s, x, y - 50 * s))


def awning(d, x, y, w, h, c1, c2, n=8):
    """Striped awning with a scalloped edge."""
    sw = w / n
    for i in range(n):
        c = c1 if i % 2 == 0 else c2
        xs = x + i * sw
        shape = ("M%s %s L%s %s L%s %s Q%s %s %s %sZ" %
                 (xs, y, xs + sw, y, xs + sw, y + h, xs + sw / 2, y + h + sw * 0.55, xs, y + h))
        d.shape(shape, c, shade=0.1, stroke=0, hl=False)
    scallop = "M%s %s L%s %s L%s %s L%s %s" % (x, y + h, x, y, x + w, y, x + w, y + h)
    for i in range(n, 0, -1):
        xs = x + (i - 1) * sw
        scallop += " Q%s %s %s %s" % (xs + sw / 2, y + h + sw * 0.55, xs, y + h)
    d.line(scallop + "Z")


def window(d, x, y, w, h, frame="#fff3dc", glass="#9fd8ef", cross=True, r=16):
    d.shape(rrect(x, y, w, h, r), frame, shade=0.06, hl=False)
    d.shape(rrect(x + 14, y + 14, w - 28, h - 28, max(2, r - 8)), glass, shade=0.0,
            hl_box=(x + 24, y + 24, x + w * 0.5, y + h * 0.4), hl_opacity=0.5)
    d.line("M%s %s L%s %s" % (x + w * 0.3, y + h * 0.75, x + w * 0.6, y + h * 0.3),
           width=10, col="#ffffff", opacity=0.55)
    if cross:
        d.line("M%s %s L%s %s M%s %s L%s %s" % (x + w / 2, y + 14, x + w / 2, y + h - 14,
                                                 x + 14, y + h / 2, x + w - 14, y + h / 2),
               width=8, col=frame)


def door(d, x, y, w, h, col, glass="#9fd8ef"):
    d.shape(rrect(x, y, w, h, 20), col, shade=0.08, hl=False)
    d.shape(rrect(x + 22, y + 26, w - 44, h * 0.45, 12), glass, shade=0.0,
            hl_box=(x + 30, y + 34, x + w * 0.5, y + h * 0.2))
    d.flat(circle(x + w - 26, y + h * 0.6, 9), "#f6c64a", stroke=OUTLINE, width=4)


def pavement(d, top, col, line_col, tiles=True):
    d.shape(rrect(-20, top, W + 40, H - top + 40, 0), col, shade=0.0, hl=False)
    d.shape(rrect(-20, top - 30, W + 40, 44, 14), lighter(col, 0.3), shade=0.3, hl=False)
    if tiles:
        for i in range(0, W + 200, 180):
            d.line("M%s %s L%s %s" % (i, top + 14, i - 120, H), width=4, col=line_col)
        for y in (top + 160, top + 360):
            d.line("M-20 %s L%s %s" % (y, W + 20, y), width=4, col=line_col)


def sky(d, top, bottom):
    d.flat(rrect(0, 0, W, H, 0), d.lingrad(top, bottom))


# ---------------------------------------------------------------- locations

def burger_diner():
    layers = {}
    d = Doc(W, H)
    sky(d, *SKIES[0])
    sun(d, 980, 520, 90)
    cloud(d, 260, 420, 1.1)
    cloud(d, 760, 300, 0.8)
    cloud(d, 1100, 760, 0.7)
    layers["sky"] = d
    d = Doc(W, H)
    hills(d, 1180, "#9fd37a", 120, 5, 3)
    for x, h, c in ((60, 380, "#f2b880"), (230, 300, "#f5cf8a"), (930, 340, "#eab07b"),
                    (1110, 420, "#f4c894")):
        d.shape(rrect(x - 70, 1300 - h, 140, h + 200, 14), c, shade=0.06, hl=False)
        for j in range(int(h / 90)):
            d.shape(rrect(x - 40, 1300 - h + 30 + j * 90, 30, 46, 6), "#fff3d0", shade=0,
                    stroke=4, hl=False)
            d.shape(rrect(x + 10, 1300 - h + 30 + j * 90, 30, 46, 6), "#fff3d0", shade=0,
                    stroke=4, hl=False)
    hills(d, 1420, "#7cc45e", 60, 7, 4)
    layers["back"] = d
    d = Doc(W, H)
    # the diner: a rounded chrome-and-red box
    d.shape(rrect(150, 860, 940, 800, 90), "#fff1dc", shade=0.05,
            hl_box=(200, 890, 600, 960))
    d.shape(rrect(150, 1120, 940, 70, 20), "#e0423b", shade=0.2, hl=False)
    d.shape(rrect(150, 1500, 940, 160, 30), "#e0423b", shade=0.14, hl=False)
    for i in range(12):
        d.shape(rrect(170 + i * 76, 1536, 38, 38, 6), "#fff1dc", shade=0, stroke=4, hl=False)
    window(d, 210, 1220, 260, 250)
    window(d, 770, 1220, 260, 250)
    door(d, 530, 1230, 180, 300, "#f26a4f")
    # roof sign: a big smiling burger, no words
    d.shape(rrect(470, 650, 300, 230, 40), "#ffd45c", shade=0.12, hl=False)
    d.shape(smooth([(500, 760), (540, 690), (620, 672), (700, 690), (740, 760)]), "#f0a040",
            shade=0.12)
    d.shape(rrect(496, 756, 248, 26, 12), "#6fbf3f", shade=0.2, hl=False)
    d.shape(rrect(500, 780, 240, 36, 16), "#8a4b2a", shade=0.2, hl=False)
    d.shape(rrect(504, 814, 232, 34, 14), "#f0a040", shade=0.2, hl=False)
    for x in (560, 620, 680):
        d.flat(ellipse(x, 704, 7, 4), "#fff4d0")
    d.shape(rrect(560, 880, 20, 60, 4), "#9aa0aa", shade=0.1, hl=False)
    d.shape(rrect(660, 880, 20, 60, 4), "#9aa0aa", shade=0.1, hl=False)
    layers["middle"] = d
    d = Doc(W, H)
    pavement(d, GROUND, "#e9cfa6", "#d2b487")
    bush(d, 60, GROUND - 10, 1.1)
    bush(d, 1190, GROUND - 10, 1.0, "#68b84c")
    layers["front"] = d
    return layers


def sandwich_shop():
    layers = {}
    d = Doc(W, H)
    sky(d, *SKIES[1])
    sun(d, 220, 480, 80, "#ffe07a")
    cloud(d, 800, 380, 1.0)
    cloud(d, 380, 760, 0.6)
    cloud(d, 1080, 640, 0.7)
    layers["sky"] = d
    d = Doc(W, H)
    hills(d, 1250, "#a8d885", 160, 4, 11)
    for x, s in ((90, 1.3), (300, 1.0), (960, 1.1), (1160, 1.4)):
        tree(d, x, 1440, s, "#74c152")
    hills(d, 1460, "#86c866", 50, 6, 12)
    layers["back"] = d
    d = Doc(W, H)
    # a brick shop with a green awning and a loaf over the door
    d.shape(rrect(170, 820, 900, 840, 30), "#d9744a", shade=0.05,
            hl_box=(200, 840, 560, 900))
    for row in range(16):
        y = 860 + row * 48
        off = 0 if row % 2 else 50
        for i in range(9):
            x = 190 + off + i * 100
            if x + 80 < 1060 and y < 1600:
                d.flat(rrect(x, y, 80, 34, 6), "#e5895d", opacity=0.8)
    d.shape(rrect(150, 800, 940, 60, 16), "#8a4f32", shade=0.2, hl=False)
    awning(d, 170, 1080, 900, 110, "#4fae5a", "#f7f1df", n=10)
    window(d, 220, 1260, 280, 260, frame="#f7f1df", cross=False)
    window(d, 740, 1260, 280, 260, frame="#f7f1df", cross=False)
    door(d, 540, 1240, 160, 420, "#3e8f52")
    # loaf sign
    d.shape(smooth([(470, 980), (500, 900), (620, 872), (740, 900), (770, 980), (740, 1010),
                    (500, 1010)]), "#f2b45c", shade=0.18, hl_box=(520, 896, 640, 930))
    for x in (540, 620, 700):
        d.line("M%d 920 Q%d 950 %d 980" % (x, x + 14, x), width=5, col="#a96a2c")
    layers["middle"] = d
    d = Doc(W, H)
    pavement(d, GROUND, "#d9d2c4", "#bdb3a2")
    bush(d, 80, GROUND - 10, 1.2, "#5aa948")
    d.shape(rrect(1100, GROUND - 150, 120, 150, 18), "#c77b45", shade=0.1, hl=False)
    bush(d, 1160, GROUND - 140, 0.7, "#f08aa0")
    layers["front"] = d
    return layers


def pizzeria():
    layers = {}
    d = Doc(W, H)
    sky(d, *SKIES[2])
    sun(d, 1000, 620, 100, "#ffc94a")
    cloud(d, 300, 360, 0.9)
    cloud(d, 700, 560, 0.6)
    layers["sky"] = d
    d = Doc(W, H)
    hills(d, 1220, "#c9d98a", 200, 4, 21)
    for x in (120, 200, 1020, 1100, 1170):
        d.shape(smooth([(x, 1000), (x + 36, 1150), (x + 30, 1380), (x - 30, 1380),
                        (x - 36, 1150)]), "#4f9b4a", shade=0.1, hl=False)
    hills(d, 1440, "#a9cc73", 60, 6, 22)
    layers["back"] = d
    d = Doc(W, H)
    # terracotta house, tiled roof, chimney of the oven, red and white awning
    d.shape(rrect(160, 880, 920, 780, 30), "#f3c98f", shade=0.05, hl_box=(200, 900, 560, 960))
    d.shape(poly([(120, 900), (620, 700), (1120, 900)]), "#d65b3a", shade=0.1,
            hl_box=(300, 760, 600, 820))
    for i in range(9):
        d.line("M%d 900 L%d %d" % (170 + i * 110, 620, 700), width=3, col="#b34428",
               opacity=0.5)
    d.shape(rrect(860, 640, 90, 200, 12), "#c46a44", shade=0.1, hl=False)
    d.shape(rrect(846, 626, 118, 34, 10), "#a8512f", shade=0.2, hl=False)
    for (x, y, r) in ((900, 580, 26), (930, 520, 34), (890, 450, 40)):
        d.flat(circle(x, y, r), "#ffffff", opacity=0.6)
    awning(d, 160, 1120, 920, 100, "#e5433c", "#fff8ee", n=10)
    window(d, 220, 1280, 250, 240, frame="#7fb04d")
    window(d, 770, 1280, 250, 240, frame="#7fb04d")
    door(d, 530, 1260, 180, 400, "#7a4a30")
    # pizza slice sign
    d.shape(poly([(520, 960), (720, 960), (620, 1080)]), "#ffcf5a", shade=0.1, hl=False)
    d.shape(rrect(510, 946, 220, 30, 14), "#e19a4a", shade=0.2, hl=False)
    for (x, y) in ((580, 996), (650, 1000), (618, 1040)):
        d.flat(circle(x, y, 12), "#d9453c", stroke=OUTLINE, width=4)
    d.shape(ellipse(230, 1640, 70, 20), "#6a3a28", shade=0, stroke=0, hl=False)
    layers["middle"] = d
    d = Doc(W, H)
    pavement(d, GROUND, "#e6c9a0", "#cfae7f")
    for x in (70, 1170):
        d.shape(rrect(x - 60, GROUND - 110, 120, 110, 16), "#c4673f", shade=0.12, hl=False)
        for j in range(3):
            d.flat(circle(x - 30 + j * 30, GROUND - 130 - (j % 2) * 16, 26), "#5aa948",
                   stroke=OUTLINE, width=5)
        d.flat(circle(x - 10, GROUND - 150, 10), "#e5433c", stroke=OUTLINE, width=4)
        d.flat(circle(x + 24, GROUND - 132, 10), "#e5433c", stroke=OUTLINE, width=4)
    layers["front"] = d
    return layers


def taco_stand():
    layers = {}
    d = Doc(W, H)
    sky(d, *SKIES[3])
    # off to the right, clear of the quest button and the level bar
    sun(d, 1060, 660, 95, "#ffe36a")
    cloud(d, 900, 420, 0.8, "#fff3e2", "#f6d2b0")
    cloud(d, 520, 300, 0.6, "#fff3e2", "#f6d2b0")
    layers["sky"] = d
    d = Doc(W, H)
    # mesas
    d.shape(poly([(-40, 1500), (40, 1100), (380, 1100), (460, 1500)]), "#d9774a", shade=0.1,
            hl=False)
    d.shape(poly([(700, 1500), (800, 1000), (1120, 1000), (1280, 1500)]), "#c9663e",
            shade=0.1, hl=False)
    for (x, y) in ((60, 1160), (820, 1060)):
        d.line("M%d %d L%d %d" % (x, y, x + 280, y), width=6, col="#b45536")
    hills(d, 1480, "#f0b26a", 40, 6, 31)
    layers["back"] = d
    d = Doc(W, H)
    # a colourful stand with a striped roof and a string of paper flags
    d.shape(rrect(200, 1100, 840, 560, 24), "#3fb5a4", shade=0.06, hl_box=(230, 1120, 560, 1170))
    d.shape(rrect(200, 1380, 840, 70, 14), "#f4d35e", shade=0.2, hl=False)
    for i in range(8):
        d.flat(circle(250 + i * 106, 1560, 26), ["#e5433c", "#f4d35e", "#8f5fd1"][i % 3],
               stroke=OUTLINE, width=5)
    d.shape(rrect(250, 1150, 740, 220, 18), "#5a3a2a", shade=0.0, hl=False)
    d.shape(rrect(270, 1170, 700, 180, 12), "#ffe7b8", shade=0.05, hl=False)
    # the menu board: three tacos, each over a row of price dots
    for cx in (390, 620, 850):
        d.shape("M%d 1300 C%d 1240 %d 1210 %d 1210 C%d 1210 %d 1240 %d 1300 Z"
                % (cx - 80, cx - 80, cx - 40, cx, cx + 40, cx + 80, cx + 80), "#f6c35a",
                shade=0.16, hl=False)
        d.shape(smooth([(cx - 66, 1286), (cx - 36, 1244), (cx, 1234), (cx + 36, 1244),
                        (cx + 66, 1286)], closed=False) + " Z", "#6fbf3f", shade=0.2, stroke=4,
                hl=False)
        for k in range(3):
            d.flat(circle(cx - 24 + 24 * k, 1262 - (8 if k == 1 else 0), 9), "#e5433c")
        for k in range(4):
            d.flat(circle(cx - 36 + 24 * k, 1328, 7), "#5a3a2a")
    awning(d, 160, 980, 920, 120, "#e5433c", "#f4d35e", n=10)
    for x in (200, 1040):
        d.shape(rrect(x - 14, 1000, 28, 660, 8), "#9a6338", shade=0.1, hl=False)
    # paper flags
    d.line("M80 860 Q620 980 1160 860", width=5)
    for i in range(11):
        t = (i + 0.5) / 11
        x = 80 + t * 1080
        y = 860 + 4 * 120 * t * (1 - t) + 2
        c = ["#e5433c", "#3fb5a4", "#f4d35e", "#8f5fd1", "#f08aa0"][i % 5]
        d.shape(poly([(x - 34, y - 4), (x + 34, y - 4), (x + 30, y + 60), (x, y + 44),
                      (x - 30, y + 60)]), c, shade=0.1, stroke=4, hl=False)
    # taco sign
    d.shape("M520 960 C520 900 570 870 620 870 C670 870 720 900 720 960 Z", "#f6c35a",
            shade=0.16, hl=False)
    d.shape(smooth([(536, 944), (570, 900), (620, 890), (670, 900), (704, 944)], closed=False)
            + " Z", "#6fbf3f", shade=0.2, stroke=4, hl=False)
    layers["middle"] = d
    d = Doc(W, H)
    pavement(d, GROUND, "#efc88f", "#d8ac6e", tiles=False)
    for (x, y) in ((120, 1820), (420, 1960), (760, 1860), (1080, 1990)):
        d.flat(ellipse(x, y, 30, 8), "#d8ac6e")
    for x, s in ((70, 1.0), (1180, 1.2)):
        d.shape(rrect(x - 30 * s, GROUND - 240 * s, 60 * s, 250 * s, 30 * s), "#5aa948",
                shade=0.1, hl_box=(x - 20 * s, GROUND - 220 * s, x - 6 * s, GROUND - 60 * s))
        d.shape(rrect(x - 90 * s, GROUND - 170 * s, 40 * s, 100 * s, 20 * s), "#5aa948",
                shade=0.1, hl=False)
        d.shape(rrect(x + 48 * s, GROUND - 200 * s, 40 * s, 90 * s, 20 * s), "#5aa948",
                shade=0.1, hl=False)
        d.flat(circle(x, GROUND - 246 * s, 14 * s), "#f08aa0", stroke=OUTLINE, width=4)
    layers["front"] = d
    return layers


def sushi_bar():
    layers = {}
    d = Doc(W, H)
    sky(d, *SKIES[4])
    d.flat(circle(930, 560, 80), "#fff6d8", stroke=OUTLINE, width=6)
    d.flat(circle(905, 540, 18), "#f1e6c0", opacity=0.8)
    for (x, y) in ((160, 300), (400, 520), (700, 260), (1080, 330), (260, 700)):
        d.flat(poly(star(x, y, 12, 5, 4)), "#fffbe0")
    cloud(d, 400, 900, 0.7, "#fdeaf0", "#e8c6d6")
    layers["sky"] = d
    d = Doc(W, H)
    d.shape(poly([(100, 1500), (560, 880), (1040, 1500)]), "#6b78c4", shade=0.04, hl=False)
    d.shape(smooth([(470, 1000), (560, 880), (650, 1000), (610, 1030), (560, 1000),
                    (510, 1030)]), "#ffffff", shade=0.1, hl=False)
    for x, s in ((90, 1.1), (1150, 1.3), (980, 0.9)):
        tree(d, x, 1480, s, "#f6a8c4", "#7a4a40")
    hills(d, 1480, "#8e9bd8", 30, 6, 41)
    layers["back"] = d
    d = Doc(W, H)
    # dark wood front, tiled roof with upturned ends, short curtains and lanterns
    d.shape(rrect(180, 960, 880, 700, 20), "#f5e6cc", shade=0.05, hl=False)
    for x in (180, 420, 820, 1040):
        d.shape(rrect(x, 960, 22, 700, 6), "#7a4a30", shade=0.1, hl=False)
    d.shape("M100 980 Q140 900 200 900 L1040 900 Q1100 900 1140 980 L1120 990 Q1060 950 1000 960"
            " L240 960 Q180 950 120 990 Z", "#4a5b8c", shade=0.2, hl=False)
    d.shape(rrect(200, 860, 840, 50, 14), "#2f3c66", shade=0.2, hl=False)
    for i in range(5):
        x = 440 + i * 76
        d.shape(rrect(x, 980, 72, 170, 8), "#3a4f8f" if i % 2 else "#e5433c", shade=0.12,
                stroke=5, hl=False)
    d.flat(circle(620, 1050, 34), "#ffffff", opacity=0.9)
    window(d, 220, 1180, 180, 260, frame="#7a4a30", glass="#fff0c8")
    window(d, 840, 1180, 180, 260, frame="#7a4a30", glass="#fff0c8")
    d.shape(rrect(440, 1160, 380, 500, 10), "#6a3e2a", shade=0.06, hl=False)
    d.shape(rrect(470, 1190, 150, 440, 6), "#fff0c8", shade=0.0, hl=False)
    d.shape(rrect(640, 1190, 150, 440, 6), "#fff0c8", shade=0.0, hl=False)
    for x in (150, 1090):
        d.line("M%d 1000 L%d 1040" % (x, x), width=5)
        d.shape(ellipse(x, 1110, 48, 70), "#e5433c", shade=0.14,
                hl_box=(x - 30, 1060, x - 4, 1090))
        d.shape(rrect(x - 30, 1034, 60, 16, 6), "#3b2a20", shade=0, hl=False)
        d.shape(rrect(x - 30, 1172, 60, 16, 6), "#3b2a20", shade=0, hl=False)
    # fish sign
    d.shape(smooth([(520, 800), (600, 760), (700, 790), (740, 760), (740, 840), (700, 810),
                    (600, 840)]), "#f7906a", shade=0.16, hl_box=(560, 770, 640, 790))
    d.flat(circle(560, 796, 8), OUTLINE)
    d.shape(rrect(612, 836, 16, 30, 4), "#7a4a30", shade=0.1, hl=False)
    layers["middle"] = d
    d = Doc(W, H)
    pavement(d, GROUND, "#cfd3dc", "#b0b5c4")
    for x in (90, 1150):
        d.shape(rrect(x - 50, GROUND - 30, 100, 30, 10), "#8a8fa0", shade=0.1, hl=False)
        bush(d, x, GROUND - 26, 0.8, "#5a9a6a")
    layers["front"] = d
    return layers


LOCATIONS = [burger_diner, sandwich_shop, pizzeria, taco_stand, sushi_bar]
NAMES = ["burger diner", "sandwich shop", "pizzeria", "taco stand", "sushi bar"]


SKIES = [("#6cc4f0", "#c9eefa"), ("#7fcdf2", "#e2f6fb"), ("#5fb6ec", "#fde7c4"),
         ("#f6a35b", "#ffe3a3"), ("#7a8fe0", "#f6c6d0")]


def storm_sky(i):
    """A heavy sky that keeps a hint of the location's own light near the horizon."""
    d = Doc(W, H)
    top, bottom = SKIES[i]
    sky(d, mix(top, "#2e2a55", 0.72), mix(bottom, "#4e4a7c", 0.6))
    rnd = random.Random(5 + i)
    for _ in range(10):
        cloud(d, rnd.uniform(0, W), rnd.uniform(160, 1150), rnd.uniform(0.9, 1.7),
              mix("#5d5a86", top, 0.12), "#46436e")
    return d


def storm_rain():
    d = Doc(W, H)
    rnd = random.Random(9)
    for i in range(160):
        x, y = rnd.uniform(-100, W), rnd.uniform(-100, H)
        ln = rnd.uniform(50, 110)
        d.line("M%s %s L%s %s" % (round(x), round(y), round(x - ln * 0.3), round(y + ln)),
               width=5, col="#d6e4ff", opacity=0.5)
    return d


def storm_flash():
    d = Doc(420, 760, pivot=(0.5, 1.0))
    bolt = [(250, 10), (110, 360), (210, 360), (120, 750), (330, 290), (220, 290), (320, 10)]
    d.flat(poly(bolt), "#fff6a0", opacity=0.35, extra=' transform="translate(0 0) scale(1)"')
    d.shape(poly(bolt), "#ffe95a", shade=0.08, hl=False)
    return d


def build(cat):
    for i, fn in enumerate(LOCATIONS):
        layers = fn()
        for name in ("sky", "back", "middle", "front"):
            doc = layers[name]
            cat.save(P + "location_%d_%s.svg" % (i, name), doc,
                     "%s, %s layer" % (NAMES[i], name))
            if name == "sky":
                storm = storm_sky(i)
            else:
                storm = stormy_copy(doc)
            cat.save(P + "location_%d_%s_stormy.svg" % (i, name), storm,
                     "%s, %s layer in a storm" % (NAMES[i], name))
    cat.save(P + "storm_rain.svg", storm_rain(), "rain over a stormy scenery (loops vertically)")
    cat.save(P + "storm_flash.svg", storm_flash(), "a lightning bolt, pivot at its top")
