"""Ingredient buttons and the marks drawn on them: the button faces (close-ups of every
ingredient), the plate behind them, the locked and remove faces, the tap marks; also the
symbols (check, cross, plus, minus, question mark, badges) the clouds and ingredients share."""
import math

from kit import centred_doc as doc, OUTLINE, STROKE

CREAM = "#fff1d6"
SUCCESS = "#6cc04a"
FAIL = "#e5483a"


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



def build(cat):
    from . import ingredients as ing
    for name in ing.ALL_NAMES:
        H, _, M = ing.box(name)
        H = ing.ICON_HALF.get(name, H)
        f = ing.ICON_DRAW.get(name, ing.DRAW[name])
        # A button face is a close-up: thin layers drawn much deeper than on the dish, so it
        # reads at a glance rather than as a strip.
        cat.write("buttons/" + name, ing.fitted(f, H, M, 200, pad=12, stroke=5.5,
                                                min_half=ing.BUTTON_MIN_HALF_HEIGHT))
    cat.note("<ingredient name>", "2.0 x 2.0", "0.5, 0.5", "button face of each ingredient")
    for name, fn, what in BUTTON_PARTS:
        cat.write("buttons/" + name, fn())
        cat.note(name, SIZE_NOTES.get(name, "2.0 x 2.0"), "0.5, 0.5", what)
