"""Recipe scroll pictures: the back sheet, the bottom roll and its knobs, the outline look."""
import math

from kit import centred_doc as doc, OUTLINE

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


def build(cat):
    for name, fn, size, pivot, what in SCROLL_PARTS:
        cat.write("scroll/" + name, fn())
        cat.note(name, size, pivot, what)
