"""Rabbit chef parts and the snail, cut for a skeleton.

All pictures are world pictures at 100 px per unit. The rabbit faces left (its art faces
left at positive scale), seen a little from the front so that both eyes show.
"""

import math

from kit import (Doc, OUTLINE, STROKE, circle, darker, ellipse, lighter, mix, poly,
                    rrect, smooth, star)

FUR = "#b9b4b8"
FUR_BACK = "#a49ea4"      # parts behind the body are a touch darker
BELLY = "#e6e1e2"
INNER_EAR = "#f3a9b6"
NOSE = "#e86f86"
CHEEK = "#f59aa8"
EYE_WHITE = "#fffdf8"
PUPIL = "#3b2a20"
TONGUE = "#f0727f"
MOUTH_IN = "#7a2e2e"
TEAR = "#7fd0f5"
HAT = "#fbfaf6"

R = "characters/rabbit/"
S = "characters/snail/"

# Eye geometry shared by the sclera, lid and pupil pictures (eye pair picture 170 x 120).
EYES_W, EYES_H = 170, 120
EYE_L = (52, 62, 30, 40)    # cx, cy, rx, ry of the far (left) eye
EYE_R = (118, 60, 34, 44)   # the near eye is a little bigger


def body(cat, size):
    """Body skin "grey_N": a soft pear with a light belly; pivot at the hips."""
    w = [150, 176, 204, 234, 266][size - 1]
    h = [172, 178, 184, 190, 196][size - 1]
    W, H = w + 24, h + 24
    d = Doc(W, H, pivot=(0.5, 0.08))
    cx = W / 2
    top, bot = 12, H - 12
    hw = w / 2
    pts = [(cx, top), (cx + hw * 0.62, top + h * 0.12), (cx + hw * 0.95, top + h * 0.55),
           (cx + hw * 0.9, top + h * 0.86), (cx + hw * 0.5, bot), (cx - hw * 0.5, bot),
           (cx - hw * 0.9, top + h * 0.86), (cx - hw * 0.95, top + h * 0.55),
           (cx - hw * 0.62, top + h * 0.12)]
    shape = smooth(pts)
    d.shape(shape, FUR, shade=0.12, hl_box=(cx - hw * 0.7, top + h * 0.12, cx - hw * 0.15,
                                            top + h * 0.4))
    # belly patch, shifted to the left where the rabbit faces
    bw, bh = hw * 0.62, h * 0.34
    belly = ellipse(cx - hw * 0.18, top + h * 0.64, bw, bh)
    d.shape(belly, BELLY, shade=0.1, stroke=4, hl=False)
    cat.save(R + "grey_%d.svg" % size, d, "body skin, pivot at the hips")


def head(cat):
    W, H = 240, 210
    d = Doc(W, H, pivot=(0.56, 0.1))
    pts = [(120, 16), (182, 30), (222, 88), (214, 150), (172, 192), (110, 198), (52, 186),
           (20, 146), (22, 92), (58, 38)]
    d.shape(smooth(pts), FUR, shade=0.1, hl_box=(50, 34, 130, 80))
    # muzzle on the left where the rabbit faces
    mz = smooth([(44, 132), (78, 118), (112, 128), (120, 156), (96, 180), (56, 182), (32, 164)])
    d.shape(mz, BELLY, shade=0.12, stroke=4, hl=False)
    # cheeks
    d.flat(ellipse(150, 150, 22, 13), CHEEK, opacity=0.6)
    d.flat(ellipse(28, 146, 10, 9), CHEEK, opacity=0.5)
    # nose
    d.shape(smooth([(62, 128), (84, 126), (80, 140), (70, 144)]), NOSE, shade=0.2, stroke=4)
    cat.save(R + "head.svg", d, "pivot at the neck")


def ear(cat, which):
    W, H = 96, 200
    d = Doc(W, H, pivot=(0.5, 0.06))
    fur = FUR if which == "front" else FUR_BACK
    pts = [(48, 10), (74, 40), (84, 110), (70, 178), (48, 190), (26, 178), (12, 110), (22, 40)]
    d.shape(smooth(pts), fur, shade=0.08, hl_box=(22, 30, 44, 110))
    inner = smooth([(48, 34), (62, 60), (66, 118), (56, 164), (48, 170), (40, 164), (30, 118),
                    (34, 60)])
    d.shape(inner, INNER_EAR, shade=0.1, stroke=0, hl=False)
    cat.save(R + "ear_%s.svg" % which, d, "pivot at the ear's base")


def chef_hat(cat):
    W, H = 200, 180
    d = Doc(W, H, pivot=(0.5, 0.1))
    puff = smooth([(40, 110), (20, 76), (40, 40), (78, 36), (100, 14), (136, 24), (160, 44),
                   (182, 80), (164, 112)])
    d.shape(puff, HAT, shade=0.14, hl_box=(44, 36, 110, 70), shadow_col="#e2ddd2")
    d.shape(rrect(40, 104, 124, 56, 14), HAT, shade=0.2, shadow_col="#dcd6ca", hl=False)
    d.line("M70 112 L70 150 M102 112 L102 152 M134 112 L134 150", width=3,
           col="#cfc7b8")
    cat.save(R + "chef_hat.svg", d, "optional hat, pivot at its band's bottom")


def _eye_clip(d, e, grow=0):
    cx, cy, rx, ry = e
    cid = d.uid("ec")
    d.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' %
                  (cid, ellipse(cx, cy, rx + grow, ry + grow)))
    return cid


EXPR_EYES = {
    # name: (scale of the sclera, lid line per eye as (y at inner side, y at outer side)
    #        given as fractions of the eye height from its top, or None)
    "default": (1.0, None),
    "shocked": (1.14, None),
    "sad": (1.0, (0.2, 0.46)),
    "angry": (1.0, (0.5, 0.16)),
    "suspicious": (0.96, ((0.52, 0.56), (0.3, 0.3))),
    "frustrated": (0.96, (0.4, 0.3)),
    "relaxed": (1.0, (0.5, 0.5)),
    "blink": (1.0, (1.2, 1.2)),
}


def _eyes_for(scale):
    out = []
    for cx, cy, rx, ry in (EYE_L, EYE_R):
        out.append((cx, cy, rx * scale, ry * scale))
    return out


def eyes(cat, expr):
    scale, lid = EXPR_EYES[expr]
    es = _eyes_for(scale)
    # sclera (under the pupils)
    d = Doc(EYES_W, EYES_H, pivot=(0.5, 0.5))
    for e in es:
        d.shape(ellipse(*e), EYE_WHITE, shade=0.08, shadow_col="#dcd8e4",
                hl=False, stroke=5)
    cat.save(R + "eyes_%s.svg" % expr, d, "eye whites, drawn under the pupils")
    # lids and brows (over the pupils)
    d = Doc(EYES_W, EYES_H, pivot=(0.5, 0.5))
    for i, e in enumerate(es):
        cx, cy, rx, ry = e
        inner_side = 1 if i == 0 else -1   # direction from the eye towards the other eye
        top = cy - ry
        if lid:
            li = lid[i] if isinstance(lid[0], tuple) else lid
            yi = top + li[0] * 2 * ry
            yo = top + li[1] * 2 * ry
            xi = cx + inner_side * (rx + 8)
            xo = cx - inner_side * (rx + 8)
            cid = _eye_clip(d, e, grow=1)
            # a calm eye has a lid that bows down in the middle
            sag = 14 if expr == "relaxed" else 0
            edge = "M%d %d Q%d %d %d %d" % (xi, yi, cx, (yi + yo) / 2 + sag * 2, xo, yo)
            region = edge + " L%d %d L%d %dZ" % (xo, top - 20, xi, top - 20)
            d.raw('<g clip-path="url(#%s)"><path d="%s" fill="%s"/>'
                  '<path d="%s" fill="none" stroke="%s" stroke-width="5" '
                  'stroke-linecap="round"/></g>' % (cid, region, FUR, edge, OUTLINE))
            d.line(ellipse(*e), width=5)
            if expr == "blink":
                d.line("M%d %d Q%d %d %d %d" % (cx - rx + 4, cy, cx, cy + ry * 0.45,
                                                 cx + rx - 4, cy), width=5)
        # A small brow above the eye. The wide-open shocked eyes fill the frame, so a brow
        # above them would be cut flat by its edge; they show their shock by themselves.
        if expr in ("angry", "sad", "frustrated") or (expr == "suspicious" and i == 1):
            by = top - 8
            if expr == "angry":
                a, b = (cx + inner_side * rx * 0.8, by + 8), (cx - inner_side * rx * 0.7, by - 4)
            elif expr == "sad":
                a, b = (cx + inner_side * rx * 0.8, by - 6), (cx - inner_side * rx * 0.7, by + 4)
            elif expr == "suspicious":
                by = top - 10  # raised, but inside the frame
                a, b = (cx + inner_side * rx * 0.8, by + 4), (cx - inner_side * rx * 0.7, by - 2)
            elif expr == "frustrated":
                a, b = (cx + inner_side * rx * 0.8, by + 2), (cx - inner_side * rx * 0.7, by + 2)
            mid = ((a[0] + b[0]) / 2, min(a[1], b[1]) - 6)
            d.line("M%d %d Q%d %d %d %d" % (a[0], a[1], mid[0], mid[1], b[0], b[1]), width=6)
    if expr == "frustrated":
        # lower lids pushed up: a squint
        for e in es:
            cx, cy, rx, ry = e
            cid = _eye_clip(d, e, grow=1)
            y = cy + ry * 0.55
            region = poly([(cx - rx - 6, y + 6), (cx + rx + 6, y - 4), (cx + rx + 6, cy + ry + 20),
                           (cx - rx - 6, cy + ry + 20)])
            d.raw('<g clip-path="url(#%s)"><path d="%s" fill="%s"/></g>' % (cid, region, FUR))
            d.line("M%d %d L%d %d" % (cx - rx + 2, y + 5, cx + rx - 2, y - 3), width=5)
            d.line(ellipse(*e), width=5)
    if not lid and expr != "frustrated":
        # two lashes on the outer side keep the empty lid layer readable
        for i, e in enumerate(es):
            cx, cy, rx, ry = e
            s = -1 if i == 0 else 1
            x0 = cx + s * rx * 0.7
            y0 = cy - ry * 0.72
            d.line("M%d %d L%d %d" % (x0, y0, x0 + s * 10, y0 - 8), width=4)
    cat.save(R + "eyes_%s_lid.svg" % expr, d, "lids and brows, drawn over the pupils")


def pupils(cat):
    d = Doc(EYES_W, EYES_H, pivot=(0.5, 0.5))
    for (cx, cy, rx, ry) in (EYE_L, EYE_R):
        r = rx * 0.62
        d.flat(ellipse(cx - 2, cy + 4, r, r * 1.12), PUPIL)
        d.flat(circle(cx - r * 0.35, cy - r * 0.3, r * 0.34), "#ffffff")
        d.flat(circle(cx + r * 0.35, cy + r * 0.45, r * 0.14), "#ffffff", opacity=0.8)
    cat.save(R + "pupils.svg", d, "both pupils; the pupil bone moves them together")


def tears(cat):
    d = Doc(EYES_W, 190, pivot=(0.5, 0.816))
    for (cx, cy, rx, ry) in (EYE_L, EYE_R):
        x = cx + (6 if cx < 80 else -6)
        y0 = cy + ry * 0.6
        stream = smooth([(x - 9, y0), (x + 9, y0), (x + 12, y0 + 60), (x + 18, y0 + 100),
                         (x, y0 + 118), (x - 18, y0 + 100), (x - 12, y0 + 60)])
        d.shape(stream, TEAR, shade=0.08, stroke=4, hl_box=(x - 8, y0 + 20, x - 1, y0 + 90),
                hl_opacity=0.8)
    cat.save(R + "eyes_cry_tears.svg", d, "tears under the eyes; same centre as the eyes")


MOUTH_W, MOUTH_H = 110, 90


def mouth(cat, name):
    d = Doc(MOUTH_W, MOUTH_H, pivot=(0.5, 0.78))
    cx, cy = 55, 20   # the point under the nose where every mouth hangs
    if name == "default":
        d.line("M%d %d L%d %d M%d %d Q%d %d %d %d M%d %d Q%d %d %d %d" % (
            cx, cy, cx, cy + 12, cx - 22, cy + 16, cx - 10, cy + 26, cx, cy + 12,
            cx, cy + 12, cx + 10, cy + 26, cx + 22, cy + 16), width=5)
    elif name == "serious":
        d.line("M%d %d L%d %d M%d %d L%d %d" % (cx, cy, cx, cy + 14, cx - 22, cy + 18,
                                                cx + 22, cy + 16), width=5)
    elif name == "glad":
        d.line("M%d %d L%d %d" % (cx, cy, cx, cy + 12), width=5)
        d.line("M%d %d Q%d %d %d %d" % (cx - 32, cy + 8, cx, cy + 40, cx + 32, cy + 8), width=6)
    elif name == "sad":
        d.line("M%d %d L%d %d" % (cx, cy, cx, cy + 12), width=5)
        d.line("M%d %d Q%d %d %d %d" % (cx - 24, cy + 34, cx, cy + 12, cx + 24, cy + 34),
               width=6)
    elif name == "omg":
        d.shape(ellipse(cx, cy + 34, 18, 24), MOUTH_IN, shade=0.1, hl=False, stroke=5)
        d.flat(ellipse(cx, cy + 48, 11, 8), TONGUE)
    else:
        big = name == "super_excited"
        w = 40 if big else 30
        h = 56 if big else 38
        shape = "M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (
            cx - w, cy + 6, cx, cy + 14, cx + w, cy + 6, cx + w * 0.9, cy + h + 10, cx - w, cy + 6)
        shape = smooth([(cx - w, cy + 4), (cx, cy + 10), (cx + w, cy + 4), (cx + w * 0.7, cy + h * 0.8),
                        (cx, cy + h + 4), (cx - w * 0.7, cy + h * 0.8)])
        cid = d.uid("m")
        d.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, shape))
        d.flat(shape, MOUTH_IN)
        d.raw('<g clip-path="url(#%s)"><path d="%s" fill="%s"/>'
              '<path d="%s" fill="#ffffff" stroke="%s" stroke-width="3"/></g>' % (
                  cid, ellipse(cx, cy + h + 6, w * 0.6, h * 0.42), TONGUE,
                  rrect(cx - 14, cy - 4, 28, 20 if big else 16, 4), OUTLINE))
        d.line(shape, width=5)
    cat.save(R + "mouth_%s.svg" % name, d, "pivot under the nose")


def arm(cat, which):
    fur = FUR if which == "front" else FUR_BACK
    W, H = 80, 150
    d = Doc(W, H, pivot=(0.5, 0.86))
    s = smooth([(40, 12), (62, 22), (64, 80), (58, 132), (40, 140), (22, 132), (16, 80),
                (18, 22)])
    d.shape(s, fur, shade=0.1, hl_box=(24, 22, 38, 80))
    cat.save(R + "arm_%s.svg" % which, d, "shoulder at the pivot, the paw bone at its end")


def paw(cat, which):
    fur = FUR if which == "front" else FUR_BACK
    W, H = 80, 74
    d = Doc(W, H, pivot=(0.5, 0.5))
    d.shape(smooth([(40, 10), (66, 20), (70, 46), (52, 64), (28, 64), (10, 46), (14, 20)]),
            fur, shade=0.14, hl_box=(18, 16, 40, 34))
    d.line("M30 50 L30 62 M40 52 L40 64 M50 50 L50 62", width=3.5)
    cat.save(R + "paw_%s.svg" % which, d, "pivot at its centre")


def leg(cat, which):
    fur = FUR if which == "front" else FUR_BACK
    W, H = 100, 110
    d = Doc(W, H, pivot=(0.5, 0.86))
    d.shape(smooth([(50, 12), (80, 24), (88, 62), (70, 96), (32, 98), (14, 62), (20, 24)]),
            fur, shade=0.12, hl_box=(26, 22, 50, 50))
    cat.save(R + "leg_%s.svg" % which, d, "hip at the pivot")


def foot(cat, which):
    fur = FUR if which == "front" else FUR_BACK
    W, H = 150, 74
    d = Doc(W, H, pivot=(0.66, 0.6))
    d.shape(smooth([(18, 44), (40, 18), (100, 14), (136, 30), (134, 56), (90, 62), (30, 62)]),
            fur, shade=0.16, hl_box=(40, 20, 90, 34))
    d.flat(ellipse(110, 40, 12, 9), INNER_EAR, opacity=0.85)
    d.line("M26 46 L36 44 M24 54 L36 54", width=3.5)
    cat.save(R + "foot_%s.svg" % which, d, "ankle at the pivot, toes to the left")


def tail(cat):
    d = Doc(90, 86, pivot=(0.3, 0.5))
    d.shape(smooth([(44, 10), (66, 14), (80, 38), (72, 66), (44, 76), (16, 66), (10, 38),
                    (22, 16)]), BELLY, shade=0.16, hl_box=(20, 18, 46, 38))
    cat.save(R + "tail.svg", d, "fluffy tail, pivot where it meets the body")


# ---------------------------------------------------------------- snail

SNAIL_BODY = {1: ("#f7b267", "#f9d29c"), 2: ("#b7a3e6", "#d9cdf5")}
SHELL = {1: ("#e0773c", "#f6b24f"), 3: ("#3fae9c", "#8fd9c6"), 4: ("#e25b73", "#f7a3b3")}
SHELL_W, SHELL_H = 240, 230
SHELL_C = (120, 116, 100)


def snail_body(cat, b):
    col, belly = SNAIL_BODY[b]
    W, H = 420, 170
    d = Doc(W, H, pivot=(0.55, 0.12))
    s = smooth([(28, 84), (46, 30), (92, 16), (128, 46), (150, 92), (300, 98), (384, 112),
                (406, 140), (360, 154), (200, 156), (70, 152), (28, 132)])
    d.shape(s, col, shade=0.12, hl_box=(50, 28, 100, 56))
    d.shape(smooth([(60, 140), (200, 144), (360, 144), (300, 154), (120, 156)]), belly,
            shade=0.05, stroke=0, hl=False)
    # face: eyes on stalks come from the tentacles; here a smile and cheeks
    d.line("M30 112 Q44 124 60 114", width=5)
    d.flat(ellipse(74, 104, 12, 7), CHEEK, opacity=0.65)
    cat.save(S + "snail_body_1_%d.svg" % b, d, "snail body, head to the left, pivot under the shell")


def tentacle(cat, b):
    col, _ = SNAIL_BODY[b]
    W, H = 50, 110
    d = Doc(W, H, pivot=(0.5, 0.06))
    d.shape(smooth([(20, 100), (18, 40), (24, 30), (30, 30), (32, 40), (30, 100)]), col,
            shade=0.05, stroke=5, hl=False)
    d.shape(circle(25, 26, 16), col, shade=0.12, stroke=5, hl=False)
    d.flat(circle(23, 26, 8), PUPIL)
    d.flat(circle(20, 23, 3), "#ffffff")
    cat.save(S + "tentacle_1_%d.svg" % b, d, "eye stalk, pivot at its root")


def shell(cat, k):
    col, hlc = SHELL[k]
    d = Doc(SHELL_W, SHELL_H, pivot=(0.5, 0.1))
    cx, cy, r = SHELL_C
    d.shape(circle(cx, cy, r), col, shade=0.1, hl_col=hlc, hl_box=(46, 34, 110, 74),
            hl_opacity=0.7)
    # spiral
    pts = []
    for i in range(60):
        t = i / 59.0
        a = t * math.pi * 3.2 + math.pi * 0.1
        rr = r * (0.82 - 0.74 * t)
        pts.append((cx + rr * math.cos(a) + t * 8, cy + rr * math.sin(a) + t * 6))
    d.line(smooth(pts, closed=False), width=7, col=darker(col, 0.5))
    d.line(smooth(pts, closed=False), width=STROKE)
    cat.save(S + "shell_1_%d.svg" % k, d, "shell; the patterns share its frame")


def pattern(cat, k):
    d = Doc(SHELL_W, SHELL_H, pivot=(0.5, 0.1))
    cx, cy, r = SHELL_C
    cid = d.uid("p")
    d.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, circle(cx, cy, r - 5)))
    g = []
    W = "#ffffff"
    if k == 1:      # dots
        for i in range(-3, 4):
            for j in range(-3, 4):
                g.append('<path d="%s" fill="%s"/>' % (circle(cx + i * 34 + (j % 2) * 17,
                                                             cy + j * 32, 8), W))
    elif k == 2:    # stripes
        for i in range(-6, 7):
            g.append('<path d="%s" fill="%s" transform="rotate(-30 %d %d)"/>' %
                     (rrect(cx + i * 32 - 7, cy - r - 40, 14, 2 * r + 80, 7), W, cx, cy))
    elif k == 3:    # stars
        for (x, y, s) in ((70, 70, 18), (160, 60, 14), (120, 120, 20), (60, 160, 14),
                          (170, 150, 18), (110, 190, 12)):
            g.append('<path d="%s" fill="%s"/>' % (poly(star(x, y, s, s * 0.45)), W))
    elif k == 4:    # hearts
        for (x, y, s) in ((76, 76, 1.0), (160, 84, 0.8), (110, 146, 1.1), (170, 166, 0.7),
                          (56, 160, 0.7)):
            h = ("M%d %d C%d %d %d %d %d %d C%d %d %d %d %d %dZ" %
                 (x, y + 18 * s, x - 30 * s, y - 4 * s, x - 10 * s, y - 24 * s, x, y - 8 * s,
                  x + 10 * s, y - 24 * s, x + 30 * s, y - 4 * s, x, y + 18 * s))
            g.append('<path d="%s" fill="%s"/>' % (h, W))
    elif k == 5:    # zigzag bands
        for j in range(-3, 4):
            y = cy + j * 40
            pts = []
            for i in range(-1, 12):
                pts.append((i * 24, y + (12 if i % 2 else -12)))
            g.append('<path d="%s" fill="none" stroke="%s" stroke-width="9" '
                     'stroke-linejoin="round"/>' % (poly(pts, closed=False), W))
    elif k == 6:    # rings
        for rr in (24, 52, 80):
            g.append('<path d="%s" fill="none" stroke="%s" stroke-width="10"/>' %
                     (circle(cx + 6, cy + 4, rr), W))
    elif k == 7:    # checks
        for i in range(-4, 5):
            for j in range(-4, 5):
                if (i + j) % 2 == 0:
                    g.append('<path d="%s" fill="%s"/>' %
                             (rrect(cx + i * 30 - 12, cy + j * 30 - 12, 24, 24, 6), W))
    elif k == 8:    # flowers
        for (x, y) in ((78, 76), (160, 92), (104, 156), (174, 170), (50, 150)):
            for p in range(5):
                a = math.radians(p * 72 - 90)
                g.append('<path d="%s" fill="%s"/>' % (circle(x + 11 * math.cos(a),
                                                              y + 11 * math.sin(a), 8), W))
    elif k == 9:    # waves
        for j in range(-4, 5):
            y = cy + j * 30
            pts = [(x, y + 9 * math.sin(x / 16.0)) for x in range(0, SHELL_W + 10, 10)]
            g.append('<path d="%s" fill="none" stroke="%s" stroke-width="8" '
                     'stroke-linecap="round"/>' % (smooth(pts, closed=False), W))
    else:           # triangles
        for i in range(-3, 4):
            for j in range(-3, 4):
                x = cx + i * 36 + (j % 2) * 18
                y = cy + j * 34
                g.append('<path d="%s" fill="%s"/>' %
                         (poly([(x, y - 12), (x + 12, y + 9), (x - 12, y + 9)]), W))
    d.raw('<g clip-path="url(#%s)">%s</g>' % (cid, "".join(g)))
    cat.save(S + "pattern_1_%d.svg" % k, d, "white pattern over the shell (tinted at 0.55)")


def build(cat):
    for n in range(1, 6):
        body(cat, n)
    head(cat)
    ear(cat, "front")
    ear(cat, "back")
    chef_hat(cat)
    for e in EXPR_EYES:
        eyes(cat, e)
    pupils(cat)
    tears(cat)
    for m in ("default", "excited", "super_excited", "serious", "omg", "sad", "glad"):
        mouth(cat, m)
    for w in ("front", "back"):
        arm(cat, w)
        paw(cat, w)
        leg(cat, w)
        foot(cat, w)
    tail(cat)
    for b in (1, 2):
        snail_body(cat, b)
        tentacle(cat, b)
    for k in (1, 3, 4):
        shell(cat, k)
    for k in range(1, 11):
        pattern(cat, k)
