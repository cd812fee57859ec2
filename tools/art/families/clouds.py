"""Cloud pictures: the thought clouds, their signs, replace arrows and multiply digits."""
import math

from kit import fmt, centred_doc as doc, OUTLINE, STROKE, HIGHLIGHT, HIGHLIGHT_OPACITY
from .buttons import badge, cross, minus, plus

CLOUD = "#fffdf7"
CLOUD_SHADE = "#c9d6ee"

# One outline weight for everything in a thought cloud, as it shows on screen (picture units at
# 100 a world unit). The ingredient icons carry 4.46 at 1.28 x 1.28 and the code draws the icons
# at 0.85-0.95, so the cloud's own rim takes the drawn weight; the badge, digits and arrows sit on
# bones scaled 1, 0.8 and 0.55 (tools/skeletons/clouds.py) and are drawn thicker by as much.
CLOUD_LINE = 4.4
CLOUD_RIM = CLOUD_LINE * 0.9
SIGN_RIM = CLOUD_LINE
DIGIT_BONE_SCALE = 0.8
ARROW_BONE_SCALE = 0.55


def puff(a, circles):
    """A cloud as the union of circles: dark rims first, then the fills over them."""
    if a.mode == "silhouette":
        for x, y, r in circles:
            a.shape(a.ell(x, y, r, r), CLOUD, hl=False, band=False)
        return
    for x, y, r in circles:
        a.els.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (fmt(x), fmt(y), fmt(r + CLOUD_RIM), OUTLINE))
    cid = a._id()
    a.defs.append('<clipPath id="%s">%s</clipPath>' % (
        cid, "".join('<circle cx="%s" cy="%s" r="%s"/>' % (fmt(x), fmt(y), fmt(r)) for x, y, r in circles)))
    for x, y, r in circles:
        a.els.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (fmt(x), fmt(y), fmt(r), CLOUD))
    x0 = min(x - r for x, y, r in circles)
    x1 = max(x + r for x, y, r in circles)
    y0 = min(y - r for x, y, r in circles)
    y1 = max(y + r for x, y, r in circles)
    w, h = x1 - x0, y1 - y0
    a.els.append('<g clip-path="url(#%s)"><ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" fill-opacity="0.7"/>'
                 '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" fill-opacity="%s"/></g>' % (
                     cid, fmt((x0 + x1) / 2), fmt(y1 + h * 0.6), fmt(w * 0.75), fmt(h * 0.82), CLOUD_SHADE,
                     fmt(x0 + w * 0.3), fmt(y0 + h * 0.22), fmt(w * 0.16), fmt(h * 0.08), HIGHLIGHT,
                     HIGHLIGHT_OPACITY))


def ring(cx, cy, rx, ry, n, r, jitter=0.0):
    out = []
    for i in range(n):
        t = 2 * math.pi * i / n
        k = 1 + jitter * math.sin(i * 2.3)
        out.append((cx + rx * math.cos(t), cy + ry * math.sin(t), r * k))
    return out


def cloud_doc(w, h, circles):
    return doc(w, h, lambda a: puff(a, circles))


def cloud_small():
    return cloud_doc(80, 64, [(-12, 6, 18), (12, 4, 17), (0, -8, 16)])


def cloud_middle():
    return cloud_doc(136, 110, [(-30, 10, 26), (28, 12, 24), (0, -14, 30), (-2, 18, 24)])


def big_cloud(rx, ry, n, r, extra=()):
    return ring(0, 0, rx, ry, n, r, 0.18) + [(0, 0, min(rx, ry) + r * 0.6)] + list(extra)


def cloud_big():
    return cloud_doc(240, 200, big_cloud(66, 44, 9, 40))


def big_mono():
    return cloud_big()


def big_double():
    return cloud_doc(360, 220, big_cloud(118, 50, 12, 44, [(-70, 4, 70), (72, -12, 70)]))


def big_triple():
    return cloud_doc(340, 320, big_cloud(108, 96, 13, 46, [(17, -86, 64), (-81, 30, 64), (66, 54, 64)]))


def digit_path(n):
    """Strokes of the digits 1..9 in a 40 x 60 box centred on the origin."""
    P = {
        1: [("M", -10, -18), ("L", 4, -28), ("L", 4, 28)],
        2: [("M", -16, -14), ("Q", -14, -28, 0, -28), ("Q", 16, -28, 16, -12), ("Q", 16, 0, -16, 28), ("L", 18, 28)],
        3: [("M", -16, -22), ("Q", -4, -30, 8, -26), ("Q", 18, -20, 12, -8), ("Q", 6, 0, -4, 0), ("Q", 18, 0, 16, 14),
            ("Q", 12, 30, -4, 28), ("Q", -12, 28, -18, 22)],
        4: [("M", 8, 28), ("L", 8, -28), ("L", -18, 12), ("L", 18, 12)],
        5: [("M", 14, -28), ("L", -12, -28), ("L", -14, -2), ("Q", 0, -8, 10, -2), ("Q", 18, 4, 16, 14),
            ("Q", 12, 30, -4, 28), ("Q", -12, 28, -18, 22)],
        6: [("M", 12, -28), ("Q", -16, -20, -16, 8), ("Q", -16, 28, 0, 28), ("Q", 16, 28, 16, 12), ("Q", 16, -2, 0, -2),
            ("Q", -12, -2, -16, 8)],
        7: [("M", -16, -28), ("L", 16, -28), ("L", -4, 28)],
        8: [("M", 0, -2), ("Q", -14, -2, -14, -15), ("Q", -14, -28, 0, -28), ("Q", 14, -28, 14, -15), ("Q", 14, -2, 0, -2),
            ("Q", -17, -2, -17, 13), ("Q", -17, 28, 0, 28), ("Q", 17, 28, 17, 13), ("Q", 17, -2, 0, -2)],
        9: [("M", -12, 28), ("Q", 16, 20, 16, -8), ("Q", 16, -28, 0, -28), ("Q", -16, -28, -16, -12), ("Q", -16, 2, 0, 2),
            ("Q", 12, 2, 16, -8)],
    }
    return P[n]


def digit(n):
    return lambda: doc(60, 80, lambda a: a.glyph(a.path(digit_path(n)), "#ffb02e", 10, CLOUD_LINE / DIGIT_BONE_SCALE))


def sign(fill, symbol):
    def f(a):
        a.shape(a.ell(0, 0, 21, 21), fill, width=SIGN_RIM)
        symbol(a, 0.52, "#ffffff", 8, 3)
    return lambda: doc(50, 50, f)


def multiply_x(a, s, color, width, rim=STROKE):
    cross(a, s * 0.8, color, width, rim)


def arrow(direction):
    """A curved arrow over (direction 1, pointing right) or under (-1, pointing left) the icons."""
    def f(a):
        s = direction
        body = a.path([("M", -42 * s, 12 * s), ("Q", -4 * s, -20 * s, 30 * s, 2 * s)])
        rim = CLOUD_LINE / ARROW_BONE_SCALE
        a.glyph(body, "#ffb02e", 11, rim)
        a.shape(a.poly([(54 * s, 16 * s), (20 * s, 22 * s), (38 * s, -10 * s)]), "#ffb02e", hl=False, band=False,
                width=rim)
    return lambda: doc(120, 60, f)


CLOUD_PARTS = [
    ("cloud_small", cloud_small, "0.8 x 0.64", "0.5, 0.5", "the small cloud next to the head"),
    ("cloud_middle", cloud_middle, "1.36 x 1.1", "0.5, 0.5", "the middle cloud"),
    ("cloud_big", cloud_big, "2.4 x 2.0", "0.5, 0.5", "the big cloud (setup look)"),
    ("big_mono", big_mono, "2.4 x 2.0", "0.5, 0.5", "big cloud skin for one icon at (0, 0)"),
    ("big_double", big_double, "3.6 x 2.2", "0.5, 0.5", "big cloud skin for icons at (-0.71, 0.08), (0.73, -0.16)"),
    ("big_triple", big_triple, "3.4 x 3.2", "0.5, 0.5",
     "big cloud skin for icons at (0.17, 0.86), (-0.81, -0.3), (0.66, -0.54)"),
    ("sign_remove", sign("#e5483a", minus), "0.5 x 0.5", "0.5, 0.5", "remove sign, lower right of the icon"),
    ("sign_add", sign("#6cc04a", plus), "0.5 x 0.5", "0.5, 0.5", "add sign; also the new ingredient of a replace"),
    ("sign_multiply", sign("#ff9a2e", multiply_x), "0.5 x 0.5", "0.5, 0.5", "multiply sign"),
    ("arrow_1", arrow(1), "1.2 x 0.6", "0.5, 0.5", "replace arrow over the icons, pointing right"),
    ("arrow_2", arrow(-1), "1.2 x 0.6", "0.5, 0.5", "replace arrow under the icons, pointing left"),
] + [("digit_%d" % n, digit(n), "0.6 x 0.8", "0.5, 0.5", "multiply count %d" % n) for n in range(1, 10)]



def build(cat):
    for name, fn, size, pivot, what in CLOUD_PARTS:
        cat.write("clouds/" + name, fn())
        cat.note(name, size, pivot, what)
