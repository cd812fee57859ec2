"""Buttons, marks, thought clouds and the recipe scroll."""
import math

from artkit import Art, svg, fmt, OUTLINE, STROKE, BAND_OPACITY, HIGHLIGHT, HIGHLIGHT_OPACITY

CREAM = "#fff1d6"
SUCCESS = "#6cc04a"
FAIL = "#e5483a"


def doc(w, h, fn, mode="full"):
    """A picture centred on its pivot: fn(a) draws around (0, 0) in pixels."""
    a = Art(mode=mode)
    fn(a)
    return svg(w, h, (-w / 2, -h / 2, w, h), a.body(), {"pivot": "0.5 0.5"})


# ------------------------------------------------------------------ symbols
def check(a, s=1.0, color="#ffffff", width=16, rim=STROKE):
    a.glyph(a.path([("M", -26 * s, 0), ("L", -8 * s, 18 * s), ("L", 28 * s, -20 * s)]), color, width * s, rim)


def cross(a, s=1.0, color="#ffffff", width=16, rim=STROKE):
    a.glyph(a.path([("M", -20 * s, -20 * s), ("L", 20 * s, 20 * s), ("M", 20 * s, -20 * s), ("L", -20 * s, 20 * s)]),
            color, width * s, rim)


def minus(a, s=1.0, color="#ffffff", width=16, rim=STROKE):
    a.glyph(a.path([("M", -22 * s, 0), ("L", 22 * s, 0)]), color, width * s, rim)


def plus(a, s=1.0, color="#ffffff", width=16, rim=STROKE):
    a.glyph(a.path([("M", -22 * s, 0), ("L", 22 * s, 0), ("M", 0, -22 * s), ("L", 0, 22 * s)]), color, width * s, rim)


def question(a, s=1.0, color="#ffffff", width=12, rim=STROKE):
    a.glyph(a.path([("M", -13 * s, -10 * s), ("Q", -13 * s, -26 * s, 0, -26 * s), ("Q", 14 * s, -26 * s, 14 * s, -13 * s),
                    ("Q", 14 * s, -3 * s, 0, 2 * s), ("L", 0, 8 * s)]), color, width * s, rim)
    a.glyph(a.path([("M", 0, 22 * s), ("L", 0, 22.5 * s)]), color, width * s, rim)


def badge(a, r, fill, hl=True):
    a.shape(a.ell(0, 0, r, r), fill, hl=hl)


def hidden_mark(a):
    badge(a, 32, "#8c62c9")
    question(a, 1.0, "#fff4d8", 9, 3.5)


def cycle_arrows(a, r, color, width=8):
    """Two curved arrows chasing each other round a circle."""
    for k in (0, 1):
        rot = math.pi * k
        pts = []
        for i in range(15):
            t = rot + math.radians(200 - i * 150 / 14)
            pts.append((r * math.cos(t), -r * math.sin(t)))
        d = [("M",) + pts[0]] + [("L",) + q for q in pts[1:]]
        a.glyph(a.path(d), color, width, 3)
        # arrow head at the end of the arc, along the direction of travel
        ex, ey = pts[-1]
        px, py = pts[-2]
        dx, dy = ex - px, ey - py
        L = math.hypot(dx, dy)
        dx, dy = dx / L, dy / L
        nx, ny = -dy, dx
        tip = (ex + dx * 11, ey + dy * 11)
        head = [tip, (ex + nx * 9, ey + ny * 9), (ex - nx * 9, ey - ny * 9)]
        a.shape(a.poly(head), color, hl=False, band=False, width=3)


def swapped_mark(a):
    badge(a, 32, "#2fa6a0")
    cycle_arrows(a, 16, "#fff4d8", 5)


def badge_doc(fn):
    return doc(80, 80, fn)


# ------------------------------------------------------------------ buttons
def button_back():
    def f(a):
        a.shape(a.rect(-102, -102, 204, 204, 46), CREAM, band_depth=0.18, hl_at=(0.28, 0.16))
        a.flat(a.rect(-86, -86, 172, 164, 36), "#ffffff", 0.35)
    return doc(220, 220, f)


def padlock(a, s=1.0, body="#c9a27a"):
    a.line(a.path([("M", -26 * s, -6 * s), ("L", -26 * s, -28 * s), ("Q", -26 * s, -56 * s, 0, -56 * s),
                   ("Q", 26 * s, -56 * s, 26 * s, -28 * s), ("L", 26 * s, -6 * s)]), OUTLINE, 26 * s, keep=True)
    a.line(a.path([("M", -26 * s, -6 * s), ("L", -26 * s, -28 * s), ("Q", -26 * s, -56 * s, 0, -56 * s),
                   ("Q", 26 * s, -56 * s, 26 * s, -28 * s), ("L", 26 * s, -6 * s)]), "#a9a4a0", 14 * s)
    a.shape(a.rect(-46 * s, -14 * s, 92 * s, 72 * s, 18 * s), body)
    a.shape(a.path([("M", -8 * s, 22 * s), ("Q", -8 * s, 8 * s, 0, 8 * s), ("Q", 8 * s, 8 * s, 8 * s, 22 * s),
                    ("L", 5 * s, 40 * s), ("L", -5 * s, 40 * s), ("Z",)]), OUTLINE, hl=False, band=False, width=3)


def locked():
    return doc(200, 200, lambda a: padlock(a, 1.1))


def remove():
    def f(a):
        badge(a, 62, FAIL)
        minus(a, 1.5, "#ffffff", 18)
    return doc(200, 200, f)


def mark_back():
    return doc(120, 120, lambda a: badge(a, 50, "#ffffff"))


def success_mark():
    return doc(120, 120, lambda a: check(a, 1.25, "#ffffff", 15))


def fail_mark():
    return doc(120, 120, lambda a: cross(a, 1.2, "#ffffff", 15))


BUTTON_PARTS = [
    ("button_back", button_back, "the plate behind every button face (slot \"button_back\")"),
    ("locked", locked, "face of a locked ingredient"),
    ("remove", remove, "face of the remove answer"),
    ("mark_back", mark_back, "round back of the tap mark, tinted %s for success and %s for a fail" % (SUCCESS, FAIL)),
    ("success_mark", success_mark, "mark of a right tap"),
    ("fail_mark", fail_mark, "mark of a wrong tap"),
]
SIZE_NOTES = {"button_back": "2.2 x 2.2", "mark_back": "1.2 x 1.2", "success_mark": "1.2 x 1.2",
              "fail_mark": "1.2 x 1.2"}


# ------------------------------------------------------------------ clouds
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


# ------------------------------------------------------------------ recipe scroll
PAPER = "#fbe8c2"


def scroll_back():
    def f(a):
        W, H = 170, 500
        left = [(-W + 6 * math.sin(i * 1.3), -H + i * (2 * H) / 10) for i in range(11)]
        right = [(W - 6 * math.sin(i * 1.7), H - i * (2 * H) / 10) for i in range(11)]
        # No shadow band: the lower end always sits tucked behind the roll.
        a.shape(a.blob(left + right), PAPER, hl_at=(0.2, 0.1), band=False)
        # The curled edges, the right one in a little shade.
        for x in (-W + 22, W - 22):
            a.flat(a.rect(x - 6, -H + 20, 12, 2 * H - 40, 6), "#e9cf9c", 0.8)
        a.flat(a.rect(W - 16, -H + 16, 10, 2 * H - 32, 5), "#d8b47c", 0.55)
        # A recipe card's margins: a row of punched dots down each side, clear of the items.
        for side in (-1, 1):
            for i in range(24):
                a.flat(a.ell(side * (W - 46), -H + 34 + i * (2 * H - 68) / 23, 4.5), "#e0bf88", 0.9)
        # A few fibres in the paper, so it reads as paper rather than a painted pillar.
        for k in range(18):
            x = -W + 60 + ((k * 53) % (2 * W - 120))
            y = -H + 40 + ((k * 131) % (2 * H - 80))
            a.flat(a.ell(x, y, 9 + (k % 3) * 4, 2.2), "#e4c896", 0.6)
    return doc(360, 1020, f)


def roll(a, w=180, r=28):
    a.shape(a.rect(-w, -r, 2 * w, 2 * r, r), "#f3d7a4", hl_at=(0.3, 0.25))
    a.line(a.path([("M", -w + 20, -r * 0.2), ("L", w - 20, -r * 0.2)]), "#d8b47c", 4)


def knob(a, x=0, direction=1):
    """A roll end: the wooden end cap at x and a handle with a ball pointing outwards."""
    d = direction
    a.shape(a.rect(min(x, x + d * 28), -9, 28, 18, 8), "#b5683a", hl=False)
    a.shape(a.ell(x + d * 36, 0, 14, 14), "#d98a4e", band=False)
    a.shape(a.ell(x, 0, 11, 33), "#c97a44", hl=False, band=False)


def scroll_bottom():
    def f(a):
        a.shape(a.path([("M", -170, -40), ("L", 170, -40), ("L", 170, -6), ("L", -170, -6), ("Z",)]), PAPER,
                hl=False)
        roll(a)
        knob(a, -182, -1)
        knob(a, 182, 1)
    return doc(480, 100, f)


def scroll_roll():
    return doc(380, 70, lambda a: roll(a))


def scroll_knob():
    return doc(110, 80, lambda a: knob(a, -24, 1))


def outline_style():
    def f(a):
        a.line(a.path([("M", -60, 8), ("Q", 0, -16, 60, 8)]), OUTLINE, 16, keep=True)
        a.line(a.path([("M", -60, 8), ("Q", 0, -16, 60, 8)]), "#fff6d8", 10)
    return doc(140, 50, f)


SCROLL_PARTS = [
    ("scroll_back", scroll_back, "3.6 x 10.2", "0.5, 0.5", "the back sheet, drawn behind the whole recipe"),
    ("scroll_bottom", scroll_bottom, "4.8 x 1.0", "0.5, 0.5", "the bottom edge, whole"),
    ("scroll_roll", scroll_roll, "3.8 x 0.7", "0.5, 0.5", "bottom edge part: the paper roll"),
    ("scroll_knob", scroll_knob, "1.1 x 0.8", "0.5, 0.5",
     "bottom edge part: the right roll end, its end cap 0.24 left of the pivot (mirror it for the left)"),
    ("outline_style", outline_style, "1.4 x 0.5", "0.5, 0.5",
     "look of the ingredient outline: a #fff6d8 line 0.1 wide with a #3b2a20 rim 0.03 on each side"),
]
