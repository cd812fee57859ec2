"""The ingredients of the five kitchens, drawn side-on as layers of a dish.

Each drawing works in pixels at 100 px per world unit, with the origin at the centre of the
ingredient's stacking box: x from -120 to 120 (2.4 units), y from -H to H (H is half the
stacking height, y grows downwards). Pictures may reach past the box (lettuce frills, cheese
drips); the layer above covers what pokes up and the picture is centred on the box so that
layers stacked box on box sit flush.
"""
import json
import math
import os

import kit
from kit import ROOT, Art, fmt, mix, svg, wave

NAMES = [
    ["0_bun", "0_top_bun", "0_beef_patty", "0_lettuce", "0_tomato", "0_cheese", "0_fried_egg", "0_cod_fillet",
     "0_pickles", "0_bacon"],
    ["1_bread", "1_salami", "1_cucumber", "1_cheese", "1_onion", "1_boiled_egg", "1_aragula", "1_carrot",
     "1_paprika", "1_ham"],
    ["2_pizza", "2_pepperoni", "2_oregano", "2_cheese", "2_chilli", "2_olives", "2_mushrooms", "2_basil",
     "2_anchovy", "2_pineapple"],
    ["3_tortilla", "3_ground_beef", "3_lettuce", "3_onion", "3_cheese", "3_chicken", "3_tomato", "3_jalapeno",
     "3_beans", "3_corn"],
    ["4_rice", "4_salmon", "4_crab_stick", "4_avocado", "4_omelette", "4_surf_clam", "4_tuna", "4_asparagus",
     "4_octopus", "4_shrimp"],
]
ALL_NAMES = [n for row in NAMES for n in row]
KITCHENS = ["burgers", "sandwiches", "pizza", "tacos", "sushi"]
CANVAS_W = 300  # 3.0 world units: the 2.4-unit box plus room for overhangs

# The stacking box of every ingredient, as its catalogue record gives it
# (content/ingredients/<name>.json): name -> (colliderSize, colliderOffset) in world units.
# When the records are present they win; this copy lets the pictures be drawn without them,
# and the picture-set test checks that both agree.
BOXES = {
    "0_bun": (0.7, 0.0), "0_top_bun": (0.95, 0.05), "0_beef_patty": (0.5, 0.0), "0_lettuce": (0.25, -0.02),
    "0_tomato": (0.28, 0.0), "0_cheese": (0.15, -0.03), "0_fried_egg": (0.25, 0.0), "0_cod_fillet": (0.45, 0.0),
    "0_pickles": (0.18, 0.0), "0_bacon": (0.2, -0.02),
    "1_bread": (0.45, 0.0), "1_salami": (0.15, 0.0), "1_cucumber": (0.15, 0.0), "1_cheese": (0.15, -0.03),
    "1_onion": (0.14, 0.0), "1_boiled_egg": (0.22, 0.0), "1_aragula": (0.2, -0.02), "1_carrot": (0.14, 0.0),
    "1_paprika": (0.18, 0.0), "1_ham": (0.16, -0.02),
    "2_pizza": (0.35, 0.0), "2_pepperoni": (0.1, 0.0), "2_oregano": (0.06, 0.0), "2_cheese": (0.1, 0.0),
    "2_chilli": (0.1, 0.0), "2_olives": (0.1, 0.0), "2_mushrooms": (0.12, 0.0), "2_basil": (0.08, 0.0),
    "2_anchovy": (0.1, 0.0), "2_pineapple": (0.12, 0.0),
    "3_tortilla": (0.3, 0.0), "3_ground_beef": (0.3, 0.0), "3_lettuce": (0.22, -0.02), "3_onion": (0.14, 0.0),
    "3_cheese": (0.16, 0.0), "3_chicken": (0.28, 0.0), "3_tomato": (0.2, 0.0), "3_jalapeno": (0.14, 0.0),
    "3_beans": (0.2, 0.0), "3_corn": (0.16, 0.0),
    "4_rice": (0.6, 0.0), "4_salmon": (0.28, 0.0), "4_crab_stick": (0.24, 0.0), "4_avocado": (0.22, 0.0),
    "4_omelette": (0.3, 0.0), "4_surf_clam": (0.22, 0.0), "4_tuna": (0.28, 0.0), "4_asparagus": (0.2, 0.0),
    "4_octopus": (0.24, 0.0), "4_shrimp": (0.26, 0.0),
}
# Room around the box for overhangs, in px (the taco shell rises far above its box).
MARGINS = {"3_tortilla": 250, "0_cheese": 50, "1_cheese": 50, "2_cheese": 50}
DEFAULT_MARGIN = 40
# Very thin layers are drawn at least this thick (half-height, px); they overlap their
# neighbours a little, as soft food does, while their box stays as the record says.
MIN_DRAW_HALF = 8.5


def load_boxes():
    """Takes the boxes from the catalogue records when they are there; returns the names
    whose record differs from the copy above."""
    changed = []
    folder = os.path.join(ROOT, "content", "ingredients")
    for name in BOXES:
        path = os.path.join(folder, name + ".json")
        if not os.path.exists(path):
            continue
        with open(path) as f:
            rec = json.load(f)
        box = (float(rec["colliderSize"]), float(rec["colliderOffset"]))
        if box != BOXES[name]:
            changed.append(name)
            BOXES[name] = box
    return changed


def box(name):
    """(half-height to draw at in px, box offset in px, margin in px) of an ingredient."""
    size, offset = BOXES[name]
    return max(size * 50, MIN_DRAW_HALF), offset * 100, MARGINS.get(name, DEFAULT_MARGIN)


# The main colour of each ingredient, for tools that want one swatch per ingredient.
COLOURS = {}

DRAW = {}


def draw(name, colour):
    def reg(f):
        DRAW[name] = f
        COLOURS[name] = colour
        return f
    return reg


# Where the pieces of a pizza topping lie on the pizza (x in px, y as a fraction of the
# drawn half-height): spread in a flat band, each topping starting at another place so that
# stacked toppings fall between each other.
TOPPING_SPOTS = [(-100, 0.3), (-64, -0.5), (-26, 0.45), (12, -0.35), (50, 0.4), (88, -0.4), (-82, -0.05), (30, 0.05),
                 (-44, 0.1), (70, 0.0)]


_CLOSE_UP = []


def topping_spots(n, start):
    if _CLOSE_UP:
        return _CLOSE_UP[0][:max(1, min(n, len(_CLOSE_UP[0])))]
    return [TOPPING_SPOTS[(start + 3 * i) % len(TOPPING_SPOTS)] for i in range(n)]


def topping_close_up(draw_fn, zoom=2.7):
    """An icon or button face of a pizza topping: three of its pieces, seen close up."""
    def icon(a, H):
        sx, sy = a.sx, a.sy
        a.sx, a.sy = sx * zoom, sy * zoom
        _CLOSE_UP.append([(-30, 0.45), (30, 0.3), (0, -0.55)])
        try:
            draw_fn(a, 8)
        finally:
            _CLOSE_UP.pop()
            a.sx, a.sy = sx, sy
    return icon


def seeds(a, pts, color="#fff1c8"):
    for x, y, r in pts:
        a.piece(a.ell(x, y, r * 1.6, r), color, width=3)


# ----------------------------------------------------------------- burgers (location 0)
@draw("0_bun", "#e39a45")
def bun(a, H):
    a.shape(a.path([("M", -124, -H), ("L", 124, -H), ("Q", 130, H, 60, H), ("L", -60, H),
                    ("Q", -130, H, -124, -H), ("Z",)]), "#e79a45", hl_at=(0.3, 0.55))
    a.flat(a.rect(-118, -H + 3, 236, 14, 7), "#f7d79b")


@draw("0_top_bun", "#e39a45")
def top_bun(a, H):
    a.shape(a.path([("M", -128, H - 4), ("C", -136, -H - 34, 136, -H - 34, 128, H - 4),
                    ("Q", 128, H, 112, H), ("L", -112, H), ("Q", -128, H, -128, H - 4), ("Z",)]), "#ec9f48")
    seeds(a, [(-70, -H + 30, 5), (-25, -H + 12, 5), (25, -H + 14, 5), (72, -H + 32, 5), (0, -H + 42, 5),
              (-45, -H + 52, 5), (48, -H + 56, 5), (-95, -H + 60, 4.5), (96, -H + 64, 4.5)])


@draw("0_beef_patty", "#6b3a22")
def patty(a, H):
    pts = [(-126, -H + 4), (-60, -H - 4), (0, -H + 2), (60, -H - 4), (126, -H + 4),
           (130, H - 6), (60, H + 4), (0, H - 2), (-60, H + 4), (-130, H - 6)]
    a.shape(a.blob(pts), "#7a4026")
    for x in (-70, -10, 50):
        a.line(a.path([("M", x, -H + 14), ("L", x + 26, -H + 14)]), "#4a2414", 6)
    a.flat(a.ell(-80, H - 12, 6, 4), "#a55c33")
    a.flat(a.ell(85, H - 14, 7, 4), "#a55c33")


@draw("0_lettuce", "#7cc243")
def lettuce(a, H):
    top = wave(-140, 140, -H + 2, 7, 10)
    bot = [(x, y) for x, y in reversed(wave(-130, 130, H - 2, 9, 8, 1.0))]
    a.shape(a.blob([(-146, 0)] + top + [(146, 0)] + bot), "#80c446")
    for x in (-80, -20, 40, 95):
        a.line(a.path([("M", x, -H + 10), ("Q", x + 12, 0, x + 4, H - 6)]), "#4f8d2a", 3)


@draw("0_tomato", "#e8402f")
def tomato(a, H):
    for cx in (-62, 62):
        a.shape(a.rect(cx - 66, -H, 132, 2 * H, H), "#e8412f")
        for dx in (-30, 0, 30):
            a.flat(a.ell(cx + dx, 0, 9, H * 0.45), "#ffb26b")
        for dx in (-30, 0, 30):
            a.flat(a.ell(cx + dx, 0, 3, 2.5), "#fff3c4")


@draw("0_cheese", "#ffc22e")
def cheese(a, H):
    a.shape(a.poly([(-128, -H), (128, -H), (128, H), (112, H + 36), (92, H), (30, H), (12, H + 22),
                    (-6, H), (-84, H), (-106, H + 40), (-128, H)]), "#ffc530", band_depth=0.15)


@draw("0_fried_egg", "#fff6e4")
def fried_egg(a, H):
    w = -H * 0.15  # the white's upper edge; the yolk sits on it, inside the box
    a.shape(a.blob([(-136, H), (-138, w + 2), (-70, w - 4), (0, w), (70, w - 4), (138, w + 2),
                    (136, H), (0, H + 4)]), "#fff8ea")
    a.shape(a.path([("M", -50, w + 6), ("C", -48, -H * 1.25, 48, -H * 1.25, 50, w + 6), ("Z",)]), "#ffb320",
            hl_at=(0.35, 0.35))


@draw("0_cod_fillet", "#e6a64c")
def cod(a, H):
    """A breaded fish fillet: a fish-shaped golden slab with a tail, its crumb crust bumpy,
    the white flaky fish showing at the cut front end."""
    top = wave(-116, 104, -H - 2, 3.5, 9)
    bot = [(x, y + 2 * H + 4) for x, y in reversed(wave(-116, 104, -H - 2, 3, 8, 1.0))]
    body = [(-136, -2)] + top + [(116, -H * 0.45), (140, -H - 14), (142, H + 12), (116, H * 0.45)] + bot
    a.shape(a.blob(body), "#eaa23a", band_depth=0.35)
    # the cut end: white flakes in a rim of crumbs
    a.shape(a.ell(-112, 0, 22, H * 0.78), "#fff8ea", hl=False, band=False, width=4)
    for dy in (-0.35, 0.05, 0.45):
        a.line(a.path([("M", -124, H * dy), ("Q", -110, H * dy - 5, -98, H * dy)]), "#e2d2b8", 3)
    # crumbs and the tail's fan lines
    for x, y in ((-70, -H + 6), (-30, -H + 4), (10, -H + 7), (50, -H + 5), (85, -H + 8), (-55, 3), (-5, -2), (40, 4),
                 (75, -1), (-40, H - 7), (0, H - 5), (60, H - 8)):
        a.flat(a.ell(x, y, 5, 3.5), "#c56f1a")
    for x, y in ((-80, -4), (-20, 6), (25, -6), (95, 3), (-60, H - 12), (30, H - 10)):
        a.flat(a.ell(x, y, 4, 3), "#f8cd72")
    for dy in (-0.5, 0, 0.5):
        a.line(a.path([("M", 122, H * dy * 0.4), ("L", 137, H * dy * 1.5)]), "#c56f1a", 3)


@draw("0_pickles", "#8bbf3a")
def pickles(a, H):
    for cx in (-80, 0, 80):
        a.shape(a.ell(cx, 0, 46, H), "#8fc13d")
        a.flat(a.ell(cx, -1, 32, H * 0.55), "#c9e27a")
        for dx in (-14, 0, 14):
            a.flat(a.ell(cx + dx, 0, 3, 2.5), "#6e9a2c")


@draw("0_bacon", "#c8473a")
def bacon(a, H):
    """A rasher of crisp bacon: a deep wavy ribbon, red meat striped with pale fat, that
    drapes over the layer below so that it reads even where its box is thin."""
    t = max(H, 10) * 1.1 + 8          # drawn thickness, half of it
    top = wave(-140, 140, -H - 2, 8, 6, math.pi / 2)
    bot = [(x, y + 2 * t) for x, y in reversed(top)]
    a.shape(a.blob(top + bot), "#c9443a", band_depth=0.25)
    for f, w, col in ((0.34, 0.2, "#ffe0cc"), (0.68, 0.14, "#f6b9a2")):
        pts = [(x, y + 2 * t * f) for x, y in top]
        pts[0] = (pts[0][0] + 8, pts[0][1])
        pts[-1] = (pts[-1][0] - 8, pts[-1][1])
        mids = [((pts[i][0] + pts[i + 1][0]) / 2, (pts[i][1] + pts[i + 1][1]) / 2) for i in range(len(pts) - 1)]
        cmds = [("M",) + pts[0], ("L",) + mids[0]] + [("Q",) + pts[i] + mids[i] for i in range(1, len(mids))]
        a.line(a.path(cmds + [("L",) + pts[-1]]), col, max(3.5, 2 * t * w))
    # crisp dark edges at the ends
    for s in (-1, 1):
        a.flat(a.ell(s * 128, -H - 2 + t, 9, t * 0.8), "#8e2a22", 0.8)


# ------------------------------------------------------------- sandwiches (location 1)
@draw("1_bread", "#d28a45")
def bread(a, H):
    a.shape(a.rect(-126, -H, 252, 2 * H, 22), "#cf853f")
    a.flat(a.rect(-112, -H + 10, 224, 2 * H - 20, 14), "#f5ddab")
    for x, y in ((-70, -6), (-20, 8), (30, -10), (80, 5), (-95, 12), (55, 14)):
        a.flat(a.ell(x, y, 4, 3), "#dcb67c")


@draw("1_salami", "#b8323a")
def salami(a, H):
    for cx in (-84, 0, 84):
        a.shape(a.ell(cx, 0, 50, H), "#c13540")
        for dx, dy in ((-22, -2), (-4, 3), (16, -3), (30, 2)):
            a.flat(a.ell(cx + dx, dy, 4, 2.5), "#ffd9d4")


@draw("1_cucumber", "#4f9a3a")
def cucumber(a, H):
    for cx in (-84, 0, 84):
        a.shape(a.ell(cx, 0, 48, H), "#4e9b38")
        a.flat(a.ell(cx, -1, 38, H * 0.62), "#d5efa0")
        for dx in (-12, 0, 12):
            a.flat(a.ell(cx + dx, 0, 3.5, 2.5), "#9ccb63")


@draw("1_cheese", "#ffd248")
def swiss(a, H):
    a.shape(a.poly([(-128, -H), (128, -H), (128, H), (118, H + 28), (100, H), (-128, H)]), "#ffd24a",
            band_depth=0.15)
    for x, r in ((-80, 9), (-20, 6), (40, 10), (90, 5)):
        a.flat(a.ell(x, H - 4, r, 7), "#e0a825")


@draw("1_onion", "#b45aa6")
def onion(a, H):
    for cx in (-90, -30, 30, 90):
        a.shape(a.ell(cx, 0, 36, H), "#c067b1", band=False)
        a.flat(a.ell(cx, 0, 26, H * 0.55), "#f3d8ef")
        a.line(a.ell(cx, 0, 26, H * 0.55), "#8e3f83", 3)


@draw("1_boiled_egg", "#ffffff")
def boiled_egg(a, H):
    for cx in (-66, 66):
        a.shape(a.path([("M", cx - 60, H), ("C", cx - 62, -H - 20, cx + 62, -H - 20, cx + 60, H), ("Z",)]),
                "#fffaf0")
        a.shape(a.path([("M", cx - 30, H), ("C", cx - 30, -H + 2, cx + 30, -H + 2, cx + 30, H), ("Z",)]),
                "#ffc43a", hl=False, band=False, width=4)


@draw("1_aragula", "#3f8a2c")
def aragula(a, H):
    for k, cx in enumerate((-90, -30, 30, 90)):
        s = -1 if k % 2 else 1
        a.shape(a.blob([(cx - 50, H), (cx - 38, -H), (cx - 20, -H + 6), (cx - 4, -H - 8), (cx + 14, -H + 4),
                        (cx + 34, -H - 6), (cx + 52, H * s * 0.3), (cx + 40, H)]), "#459430", band=False)
        a.line(a.path([("M", cx - 40, H - 4), ("Q", cx, -H + 10, cx + 44, 0)]), "#2c6a1c", 3)


@draw("1_carrot", "#f28a24")
def carrot(a, H):
    for cx in (-96, -32, 32, 96):
        a.shape(a.ell(cx, 0, 36, H), "#f58b26", band=False)
        a.flat(a.ell(cx, 0, 16, H * 0.5), "#ffc069")


@draw("1_paprika", "#e43b2b")
def paprika(a, H):
    for cx, col in ((-80, "#e53b2c"), (0, "#ffc21f"), (80, "#58a636")):
        a.shape(a.path([("M", cx - 50, H), ("Q", cx - 52, -H - 10, cx, -H), ("Q", cx + 52, -H - 10, cx + 50, H),
                        ("L", cx + 34, H), ("Q", cx + 34, -H + 12, cx, -H + 12),
                        ("Q", cx - 34, -H + 12, cx - 34, H), ("Z",)]), col, band=False)


@draw("1_ham", "#f3a0a6")
def ham(a, H):
    """A slice of ham folded over the layer below: pink, with a pale rim of fat along its
    edge and both ends hanging down past the box."""
    t = max(H, 8) + 7
    top = wave(-128, 128, -H - 1, 4, 4)
    bot = [(x, y + 2 * t) for x, y in wave(-118, 118, -H - 1, 5, 4, 1.2)]
    pts = [(-140, -H + t * 0.6), (-143, H + 22), (-128, H + 26)] + bot + [(128, H + 26), (143, H + 22),
                                                                         (140, -H + t * 0.6)] + list(reversed(top))
    a.shape(a.blob(pts), "#f4a0a8", band_depth=0.25)
    # the fat rim along the top and down the folded ends
    a.line(a.path([("M", -133, H + 16), ("Q", -135, -H + 2, -110, -H + 3)] + [("L", x, y + 5) for x, y in top[1:-1]] +
                  [("Q", 135, -H + 2, 133, H + 16)]), "#fde1e3", max(4, t * 0.35))
    for x, y in ((-70, 2), (-10, -2), (50, 3), (95, -1)):
        a.flat(a.ell(x, y, 9, 4), "#e9838d", 0.7)


# ------------------------------------------------------------------ pizza (location 2)
@draw("2_pizza", "#e2a656")
def pizza_base(a, H):
    """The pizza seen a little from above, as it lies on the plate: the puffy crust ring
    and its front side, the red sauce with cheese patches on its top face. The face reaches
    above the box so that the toppings (thin layers) lie on it."""
    top = -H + 4
    ry = max(H * 1.5, 24)
    a.shape(a.path([("M", -134, top), ("Q", -136, H - 2, -100, H + 2), ("Q", 0, H + 14, 100, H + 2),
                    ("Q", 136, H - 2, 134, top), ("Z",)]), "#d99846", hl=False, band_depth=0.45)
    a.shape(a.ell(0, top, 134, ry), "#efb564", hl_at=(0.25, 0.2))
    a.shape(a.ell(0, top + 1, 108, ry * 0.72), "#d8372b", hl=False, band=False, width=4)
    for x, y, r in ((-62, -0.3, 16), (-20, 0.25, 12), (24, -0.35, 15), (66, 0.2, 13), (-80, 0.25, 9), (90, -0.2, 8)):
        a.flat(a.ell(x, top + y * ry * 0.7, r, r * 0.45), "#ffe7a4")
    for x, y in ((-110, 0.1), (112, -0.1), (-70, 0.75), (60, 0.8), (0, -0.85)):
        a.flat(a.ell(x, top + y * ry, 5, 3), "#c98a3c")


@draw("2_pepperoni", "#c43128")
def pepperoni(a, H):
    """Pepperoni slices lying on the pizza, seen a little from above."""
    for i, (x, f) in enumerate(topping_spots(6, 0)):
        y = f * max(H, 8) * 2.2
        a.shape(a.ell(x, y, 21, 9), "#cc3429", band=False, width=4)
        a.flat(a.ell(x, y + 1, 16, 6), "#b62a22")
        a.flat(a.ell(x - 7, y - 1, 3.5, 2), "#f2a08e")
        a.flat(a.ell(x + 6, y + 2, 3, 1.8), "#f2a08e")


@draw("2_oregano", "#5c8a2e")
def oregano(a, H):
    """Flecks of dried oregano scattered over the pizza."""
    for i, (x, f) in enumerate(topping_spots(8, 5)):
        y = f * max(H, 8) * 2.2
        for dx, dy in ((-8, -2), (6, 1), (0, 4)):
            a.shape(a.ell(x + dx, y + dy, 5, 2.6), "#4f8a2c" if (i + dx) % 2 else "#76a43c", hl=False, band=False,
                    width=2.5)


@draw("2_cheese", "#fff0b8")
def mozzarella(a, H):
    """Melted mozzarella: soft white blobs, one dripping."""
    for i, (x, f) in enumerate(topping_spots(5, 2)):
        y = f * max(H, 8) * 2.2
        a.shape(a.blob([(x - 26, y), (x - 18, y - 9), (x, y - 11), (x + 20, y - 8), (x + 28, y + 1), (x + 16, y + 9),
                         (x + 6, y + 18), (x - 2, y + 9), (x - 20, y + 8)]), "#fff1bc", band=False, width=4)


@draw("2_chilli", "#e0301f")
def chilli(a, H):
    """Rings of red chilli with their seeds."""
    for i, (x, f) in enumerate(topping_spots(6, 7)):
        y = f * max(H, 8) * 2.2
        a.shape(a.ell(x, y, 14, 7.5), "#e3321f", hl=False, band=False, width=4)
        a.flat(a.ell(x, y, 7, 3.6), "#ffd9a0")
        a.flat(a.ell(x - 2, y, 1.6, 1.2), "#f7f0d8")
        a.flat(a.ell(x + 3, y + 1, 1.6, 1.2), "#f7f0d8")


@draw("2_olives", "#3a3540")
def olives(a, H):
    """Black olive rings."""
    for i, (x, f) in enumerate(topping_spots(7, 4)):
        y = f * max(H, 8) * 2.2
        a.shape(a.ell(x, y, 13, 7), "#3d3744", hl=True, band=False, width=4)
        a.flat(a.ell(x, y + 0.5, 5.5, 2.8), "#c9352a")


@draw("2_mushrooms", "#d9b48a")
def mushrooms(a, H):
    """Mushroom slices, cap and stem, lying on the pizza."""
    for i, (x, f) in enumerate(topping_spots(4, 9)):
        y = f * max(H, 8) * 2.2
        a.shape(a.path([("M", x - 22, y + 2), ("C", x - 22, y - 20, x + 22, y - 20, x + 22, y + 2), ("L", x + 8, y + 2),
                        ("L", x + 7, y + 12), ("L", x - 7, y + 12), ("L", x - 8, y + 2), ("Z",)]), "#e3c196",
                band=False, width=4)
        a.flat(a.path([("M", x - 17, y - 1), ("Q", x, y - 14, x + 17, y - 1), ("Z",)]), "#9b6b43", 0.55)


@draw("2_basil", "#3f9a36")
def basil(a, H):
    """Fresh basil leaves."""
    for i, (x, f) in enumerate(topping_spots(3, 1)):
        y = f * max(H, 8) * 2.2
        s = 1 if i % 2 else -1
        a.shape(a.path([("M", x - 24 * s, y + 3), ("Q", x - 4 * s, y - 16, x + 24 * s, y - 3),
                        ("Q", x + 4 * s, y + 14, x - 24 * s, y + 3), ("Z",)]), "#44a23a", band=False, width=4)
        a.line(a.path([("M", x - 20 * s, y + 2), ("Q", x, y - 3, x + 20 * s, y - 2)]), "#2b6e24", 2.5)


@draw("2_anchovy", "#8a7d78")
def anchovy(a, H):
    """Anchovy fillets, silver with a tail."""
    for i, (x, f) in enumerate(topping_spots(3, 6)):
        y = f * max(H, 8) * 2.2
        a.shape(a.path([("M", x - 30, y), ("Q", x - 10, y - 8, x + 18, y - 3), ("L", x + 30, y - 9),
                        ("L", x + 28, y + 7), ("L", x + 18, y + 3), ("Q", x - 10, y + 7, x - 30, y), ("Z",)]), "#9a8c86",
                band=False, width=4)
        a.line(a.path([("M", x - 24, y), ("L", x + 14, y)]), "#e2dbd6", 2.5)
        a.flat(a.ell(x - 22, y - 1, 2, 2), "#2a2326")


@draw("2_pineapple", "#ffd23a")
def pineapple(a, H):
    """Pineapple chunks."""
    for i, (x, f) in enumerate(topping_spots(5, 3)):
        y = f * max(H, 8) * 2.2
        a.shape(a.poly([(x - 13, y + 7), (x - 10, y - 9), (x + 10, y - 9), (x + 13, y + 7)]), "#ffd43c", band=False,
                width=4)
        a.flat(a.rect(x - 10, y - 9, 20, 5, 2), "#f5a623")


# ------------------------------------------------------------------ tacos (location 3)
SHELL = 210  # how far the taco shell rises above its box


def tortilla_back(a, H):
    """The inside of the folded shell, behind the filling."""
    T = -H - SHELL
    a.shape(a.path([("M", -145, T), ("Q", -139, H + 6, 0, H + 4), ("Q", 139, H + 6, 145, T),
                    ("Q", 140, T - 14, 128, T), ("Q", 122, -H + 4, 0, -H + 2),
                    ("Q", -122, -H + 4, -128, T), ("Q", -140, T - 14, -145, T), ("Z",)]),
            "#f2c46a", hl_at=(0.12, 0.3))
    a.shape(a.path([("M", -128, T), ("Q", -122, -H + 4, 0, -H + 2), ("Q", 122, -H + 4, 128, T),
                    ("Q", 124, H - 4, 0, H - 2), ("Q", -124, H - 4, -128, T), ("Z",)]),
            "#e3a94f", hl=False, width=4)
    for x, y in ((-140, T + 30), (140, T + 64)):
        a.flat(a.ell(x, y, 4, 5), "#c98a34")


def tortilla_front(a, H):
    """The front lip of the shell, drawn in front of the first layers of filling."""
    a.shape(a.path([("M", -145, -H - 60), ("Q", -141, H + 8, 0, H + 6), ("Q", 141, H + 8, 145, -H - 60),
                    ("Q", 147, -H - 72, 142, -H - 62), ("Q", 124, -H - 4, 0, -H - 6),
                    ("Q", -124, -H - 4, -142, -H - 62), ("Q", -147, -H - 72, -145, -H - 60), ("Z",)]),
            "#f5c96e", hl_at=(0.25, 0.6))
    for x, y in ((-90, H - 6), (40, H - 4), (-20, H - 10), (110, -H - 10)):
        a.flat(a.ell(x, y, 5, 3.5), "#c98a34")


@draw("3_tortilla", "#f0c060")
def tortilla(a, H):
    tortilla_back(a, H)


def tortilla_whole(a, H):
    """Both parts of the shell at once, for its icon and button."""
    tortilla_back(a, H)
    tortilla_front(a, H)


@draw("3_ground_beef", "#7b4327")
def ground_beef(a, H):
    pts = []
    for i in range(13):
        x = -130 + i * (260 / 12)
        pts.append((x, -H + (6 if i % 2 else -6)))
    pts += [(132, H - 6), (60, H + 4), (0, H), (-60, H + 4), (-132, H - 6)]
    a.shape(a.blob(pts), "#814629")
    for x, y in ((-90, -4), (-40, 6), (0, -8), (45, 4), (92, -2)):
        a.flat(a.ell(x, y, 7, 4), "#5a2c17")


@draw("3_lettuce", "#9ad04e")
def shredded_lettuce(a, H):
    """Shredded lettuce: a loose heap of thin curled strips, light and dark green, sticking
    out above and below the box."""
    strips = [(-120, 0.2, -1), (-98, -0.5, 1), (-80, 0.6, 1), (-62, -0.2, -1), (-44, 0.45, 1), (-26, -0.6, -1),
              (-8, 0.15, 1), (10, -0.4, -1), (28, 0.55, 1), (46, -0.15, -1), (64, 0.35, 1), (82, -0.55, 1),
              (100, 0.1, -1), (118, -0.3, 1)]
    for i, (x, f, s) in enumerate(strips):
        y = f * H
        col = "#a6d95a" if i % 3 else "#6fae34"
        a.shape(a.path([("M", x - 22, y + 6), ("Q", x - 6 * s, y - H - 12, x + 20, y - 4),
                        ("Q", x + 26, y + 2, x + 20, y + 4), ("Q", x - 4 * s, y - H * 0.5, x - 18, y + 10), ("Z",)]),
                col, hl=False, band=False, width=3.5)


@draw("3_onion", "#f4eefa")
def diced_onion(a, H):
    for i, cx in enumerate(range(-105, 120, 42)):
        a.shape(a.rect(cx - 17, -H + (3 if i % 2 else 0), 34, 2 * H - 3, 8), "#f6f0fb", band=False)
        a.flat(a.rect(cx - 10, -H + 5, 6, 2 * H - 12, 3), "#d9c7e8")


@draw("3_cheese", "#ffa62b")
def cheddar(a, H):
    pts = wave(-134, 134, -H + 1, 4, 16) + [(136, H)] + \
        [(x, y) for x, y in reversed(wave(-128, 128, H, 3, 9, 0.5))] + [(-136, H)]
    a.shape(a.blob(pts), "#ffa62b")
    for x in range(-116, 100, 26):
        a.line(a.path([("M", x, -H * 0.35), ("Q", x + 12, -H * 0.6, x + 22, -H * 0.2)]), "#ffd36b", 3)
        a.line(a.path([("M", x + 8, H * 0.45), ("Q", x + 18, H * 0.1, x + 28, H * 0.35)]), "#d97f12", 3)


@draw("3_chicken", "#e9bc7a")
def chicken(a, H):
    for i, cx in enumerate((-96, -32, 32, 96)):
        a.shape(a.blob([(cx - 32, H), (cx - 30, -H + 2), (cx - 8, -H - 2), (cx + 30, -H + 4), (cx + 32, H - 2)]),
                "#ecbf7c")
        a.line(a.path([("M", cx - 18, -H + 10), ("L", cx + 16, -H + 8)]), "#c58a3e", 3)


@draw("3_tomato", "#e5402c")
def diced_tomato(a, H):
    for i, cx in enumerate(range(-105, 120, 42)):
        a.shape(a.rect(cx - 18, -H + (2 if i % 2 else 0), 36, 2 * H - 2, 9), "#e8432f", band=False)
        a.flat(a.ell(cx, 2, 8, H * 0.4), "#ff9a6e")


@draw("3_jalapeno", "#3f9a2e")
def jalapeno(a, H):
    for cx in (-96, -32, 32, 96):
        a.shape(a.ell(cx, 0, 32, H), "#3f9b30", band=False)
        a.flat(a.ell(cx, 0, 20, H * 0.56), "#c8e98e")
        a.flat(a.ell(cx, 0, 6, 3), "#fff6c8")


@draw("3_beans", "#8c3a2a")
def beans(a, H):
    for i, cx in enumerate(range(-108, 120, 36)):
        y = -2 if i % 2 else 2
        ry = H - 2
        a.shape(a.path([("M", cx - 20, y), ("Q", cx - 20, y - ry, cx, y - ry), ("Q", cx + 20, y - ry, cx + 20, y),
                        ("Q", cx + 20, y + ry, cx + 4, y + ry), ("Q", cx, y + ry * 0.4, cx - 6, y + ry),
                        ("Q", cx - 20, y + ry, cx - 20, y), ("Z",)]), "#93402d", band=False)
        a.flat(a.ell(cx - 6, y - ry * 0.45, 5, max(2, ry * 0.18)), "#c9745e")


@draw("3_corn", "#ffd23f")
def corn(a, H):
    for i, cx in enumerate(range(-112, 120, 28)):
        y = -1 if i % 2 else 1
        a.shape(a.rect(cx - 13, -H + y, 26, 2 * H - 2, 9), "#ffd43f", band=False, width=4)


# ------------------------------------------------------------------ sushi (location 4)
@draw("4_rice", "#f7f3ea")
def rice(a, H):
    a.shape(a.rect(-126, -H, 252, 2 * H, 26), "#fbf7ee")
    for i, x in enumerate(range(-100, 110, 26)):
        for j, y in enumerate((-H + 14, -H + 30)):
            a.flat(a.ell(x + (13 if j else 0), y, 7, 4), "#e4dccb")
    a.shape(a.rect(-128, -H + 40, 256, 2 * H - 40, 18), "#2f4a3a", hl=False, band_depth=0.25)
    a.flat(a.rect(-110, -H + 48, 60, 5, 3), "#6f8f74", 0.8)


@draw("4_salmon", "#ff8a4c")
def salmon(a, H):
    g = a.path([("M", -130, -H + 6), ("Q", -128, -H - 6, -100, -H - 4), ("L", 110, -H - 8), ("Q", 134, -H, 132, H - 8),
                ("Q", 130, H, 110, H), ("L", -112, H), ("Q", -132, H, -130, -H + 6), ("Z",)])
    a.shape(g, "#ff8a4e")
    for x in (-80, -30, 20, 70):
        a.line(a.path([("M", x, -H + 4), ("Q", x + 20, 0, x + 8, H - 4)]), "#ffd2b4", 5)


@draw("4_crab_stick", "#e8463a")
def crab_stick(a, H):
    a.shape(a.rect(-128, -H, 256, 2 * H, H), "#fffaf2")
    a.flat(a.path([("M", -110, -H + 3), ("L", 110, -H + 3), ("Q", 124, -H + 3, 124, 0), ("L", -124, 0),
                   ("Q", -124, -H + 3, -110, -H + 3), ("Z",)]), "#ea4a3c")
    a.line(a.rect(-128, -H, 256, 2 * H, H), width=6)


@draw("4_avocado", "#a6cc4a")
def avocado(a, H):
    for cx in (-84, 0, 84):
        a.shape(a.path([("M", cx - 50, H), ("Q", cx - 52, -H, cx, -H - 2), ("Q", cx + 52, -H, cx + 50, H), ("Z",)]),
                "#b3d65a", band=False)
        a.flat(a.path([("M", cx - 50, H - 2), ("Q", cx - 52, -H, cx, -H - 2), ("Q", cx - 40, -H + 6, cx - 42, H - 2),
                       ("Z",)]), "#4f7d2a")


@draw("4_omelette", "#ffd044")
def omelette(a, H):
    a.shape(a.rect(-124, -H, 248, 2 * H, 12), "#ffd347")
    for y in (-H * 0.35, H * 0.3):
        a.line(a.path([("M", -110, y), ("L", 110, y)]), "#e8a928", 4)


@draw("4_surf_clam", "#f6e6dc")
def surf_clam(a, H):
    for cx, s in ((-64, 1), (64, -1)):
        a.shape(a.path([("M", cx - 58 * s, H), ("Q", cx - 60 * s, -H, cx, -H - 2), ("Q", cx + 58 * s, -H - 2, cx + 60 * s, 0),
                        ("Q", cx + 50 * s, H, cx - 58 * s, H), ("Z",)]), "#fbeee4", band=False)
        a.flat(a.path([("M", cx + 6 * s, -H + 4), ("Q", cx + 52 * s, -H, cx + 54 * s, 0), ("Q", cx + 44 * s, H - 4, cx + 10 * s, H - 2),
                       ("Z",)]), "#ee5a4e")


@draw("4_tuna", "#c8283a")
def tuna(a, H):
    a.shape(a.path([("M", -130, -H + 4), ("Q", -128, -H - 4, -104, -H - 4), ("L", 108, -H - 6), ("Q", 134, -H, 132, H - 6),
                    ("Q", 130, H, 108, H), ("L", -110, H), ("Q", -132, H, -130, -H + 4), ("Z",)]), "#cc2c3c")
    a.line(a.path([("M", -60, -H + 6), ("Q", -40, 0, -54, H - 6)]), "#e8687a", 3)
    a.line(a.path([("M", 40, -H + 6), ("Q", 60, 0, 46, H - 6)]), "#e8687a", 3)


@draw("4_asparagus", "#6aa83a")
def asparagus(a, H):
    for k, y in enumerate((-H * 0.45, H * 0.45)):
        s = 1 if k == 0 else -1
        r = H * 0.55
        a.shape(a.path([("M", -120 * s, y - r), ("L", 90 * s, y - r), ("Q", 132 * s, y - r - 4, 134 * s, y),
                        ("Q", 132 * s, y + r + 4, 90 * s, y + r), ("L", -120 * s, y + r),
                        ("Q", -128 * s, y, -120 * s, y - r), ("Z",)]), "#6fae3c", band=False)
        for x in (60, 20, -30):
            a.line(a.path([("M", x * s, y - r + 3), ("L", (x + 14) * s, y)]), "#3f7a22", 3)


@draw("4_octopus", "#c35a8c")
def octopus(a, H):
    a.shape(a.path([("M", -130, -H + 2), ("Q", -60, -H - 8, 0, -H), ("Q", 60, -H + 8, 130, -H - 2),
                    ("Q", 136, H, 110, H), ("L", -110, H), ("Q", -136, H, -130, -H + 2), ("Z",)]), "#fbeee6")
    a.flat(a.path([("M", -128, -H + 2), ("Q", -60, -H - 8, 0, -H), ("Q", 60, -H + 8, 128, -H - 2),
                   ("L", 128, -H + 12), ("Q", 60, -H + 18, 0, -H + 10), ("Q", -60, -H + 2, -128, -H + 12), ("Z",)]),
           "#c85e92")
    for x in range(-100, 110, 40):
        a.piece(a.ell(x, H - 9, 9, 5), "#f3c1d6", width=3)


@draw("4_shrimp", "#ff8c5a")
def shrimp(a, H):
    a.shape(a.path([("M", -112, -H + 2), ("Q", 0, -H - 10, 104, -H + 2), ("L", 136, -H - 14), ("L", 130, H + 6),
                    ("L", 104, H - 2), ("Q", 0, H + 8, -112, H - 2), ("Q", -130, 0, -112, -H + 2), ("Z",)]), "#ff8f5c")
    for x in (-70, -25, 20, 65):
        a.line(a.path([("M", x, -H + 2), ("Q", x + 12, 0, x, H - 2)]), "#fff0e6", 5)


# ------------------------------------------------------------------ special looks
def hidden(a, H):
    """A mystery layer: a soft lilac slab with a question-mark shape."""
    a.shape(a.rect(-124, -H, 248, 2 * H, H * 0.8), "#9c7bd0")
    from .buttons import question
    question(a, H / 30, "#fff4d8", 8, 4)
    for x in (-80, 80):
        a.flat(a.ell(x, 0, 10, 10), "#c2a8ec")


def pizza_top(a, H):
    """The pizza base seen from above, for its icon and button: a side-on base reads as bread."""
    a.shape(a.ell(0, 0, 128, 128), "#e8ae5c")
    a.shape(a.blob([(-100, -20), (-70, -96), (10, -104), (90, -70), (104, 10), (70, 92), (-10, 104), (-90, 70)]),
            "#d9352a", hl=False, band=False, width=4)
    for x, y, r in ((-40, -40, 18), (36, -48, 14), (50, 30, 20), (-30, 46, 15), (0, 0, 12)):
        a.flat(a.ell(x, y, r, r * 0.8), "#ffe9a8")
    for x, y in ((-110, 30), (96, -60), (20, 118)):
        a.flat(a.ell(x, y, 6, 4), "#c98a3c")


# ------------------------------------------------------- close-ups for faces (sandwich, taco)
# Side on, most sandwich and taco layers are a row of rings or bars; on a button (and in a cloud)
# each is drawn as the thing itself instead, so that every face of a place has its own outline.
def face_bread(a, H):
    """A slice of bread with its domed top."""
    a.shape(a.path([("M", -78, 84), ("L", -82, -20), ("Q", -118, -40, -100, -70), ("Q", -70, -100, 0, -96),
                    ("Q", 70, -100, 100, -70), ("Q", 118, -40, 82, -20), ("L", 78, 84), ("Z",)]), "#c9803c",
            band=False)
    a.flat(a.path([("M", -64, 70), ("L", -68, -28), ("Q", -100, -44, -86, -62), ("Q", -60, -84, 0, -82),
                   ("Q", 60, -84, 86, -62), ("Q", 100, -44, 68, -28), ("L", 64, 70), ("Z",)]), "#f7e0b0")
    for x, y in ((-30, -40), (20, -10), (-10, 30), (36, 40), (-40, 10), (40, -50)):
        a.flat(a.ell(x, y, 5, 4), "#dcb67c")


def face_salami(a, H):
    """One big round slice, flecked with fat, over the edge of another."""
    a.shape(a.ell(-52, 10, 64, 64), "#a92a34", band=False)
    a.shape(a.ell(34, -6, 80, 80), "#c13540", band=False)
    a.line(a.ell(34, -6, 72, 72), "#e06a72", 3)
    for dx, dy, r in ((-30, -30, 7), (10, -46, 5), (40, -20, 8), (-18, 10, 5), (22, 24, 7), (58, 30, 5),
                      (70, -10, 6), (-40, 34, 4), (0, 50, 5)):
        a.flat(a.ell(34 + dx, -6 + dy, r, r * 0.75), "#ffd9d4")


def face_cucumber(a, H):
    """A cucumber lying back, and one round slice of it in front showing its seeds."""
    a.shape(a.path([("M", -130, -40), ("Q", -130, -74, -96, -74), ("L", 60, -74), ("Q", 96, -74, 96, -40),
                    ("Q", 96, -10, 60, -10), ("L", -96, -10), ("Q", -130, -10, -130, -40), ("Z",)]), "#3f8a2e",
            band=False)
    for x in (-90, -50, -10, 30):
        a.flat(a.ell(x, -52, 6, 3), "#6fb54a")
    a.shape(a.ell(58, 26, 66, 62), "#3f8a2e", band=False)
    a.flat(a.ell(58, 26, 54, 50), "#d9f0a6")
    for k in range(6):
        t = k * math.pi / 3
        a.flat(a.ell(58 + 22 * math.cos(t), 26 + 20 * math.sin(t), 6, 4), "#9ccb63")


def face_cheese(a, H):
    """A wedge of cheese with its holes."""
    a.shape(a.poly([(-120, 70), (120, 70), (120, -6), (-120, -64)]), "#ffd24a", band_depth=0.2)
    a.flat(a.poly([(-120, -64), (120, -6), (120, 8), (-120, -50)]), "#ffe58a")
    for x, y, r in ((-70, 20, 14), (-10, 40, 10), (40, 22, 16), (90, 46, 9), (-96, 52, 7), (6, 6, 7)):
        a.flat(a.ell(x, y, r, r * 0.85), "#e0a825")


def face_onion(a, H):
    """One slice of onion: rings inside rings."""
    for r, col in ((86, "#c067b1"), (66, "#f3d8ef"), (52, "#c067b1"), (38, "#f3d8ef"), (24, "#c067b1"),
                   (12, "#f3d8ef")):
        if r == 86:
            a.shape(a.ell(0, 0, r, r * 0.96), col, band=False)
        else:
            a.flat(a.ell(0, 0, r, r * 0.96), col)
    for r in (66, 38, 12):
        a.line(a.ell(0, 0, r, r * 0.96), "#8e3f83", 3)


def face_carrot(a, H):
    """A whole carrot with its leaves, lying across."""
    for dy, col in ((-26, "#3f8a2c"), (0, "#4e9b38"), (22, "#459430")):
        a.shape(a.path([("M", -70, dy * 0.3), ("Q", -110, dy - 20, -136, dy - 4), ("Q", -108, dy + 10, -70, dy * 0.3),
                        ("Z",)]), col, band=False, width=4)
    a.shape(a.path([("M", -80, -34), ("Q", -40, -44, 30, -22), ("L", 132, 4), ("L", 30, 30), ("Q", -40, 48, -80, 36),
                    ("Q", -96, 0, -80, -34), ("Z",)]), "#f58b26", band=False)
    for x, y in ((-40, -20), (0, 14), (40, -8), (80, 8)):
        a.line(a.path([("M", x, y - 8), ("L", x + 8, y + 6)]), "#c9621a", 3)


def face_diced_onion(a, H):
    """A heap of diced onion: small white cubes edged in lilac."""
    cubes = [(-86, 40), (-46, 44), (-6, 46), (34, 44), (74, 40), (-66, 6), (-26, 8), (14, 8), (54, 6),
             (-46, -28), (-6, -30), (34, -28), (-14, -62)]
    for i, (x, y) in enumerate(cubes):
        a.shape(a.rect(x - 20, y - 20, 40, 40, 8), "#f7f1fc" if i % 2 else "#ece0f6", band=False)
        a.flat(a.rect(x - 13, y - 14, 10, 26, 4), "#d9c7e8")


def face_chicken(a, H):
    """A chicken drumstick."""
    a.shape(a.path([("M", 40, -14), ("L", 100, -40), ("Q", 112, -70, 130, -56), ("Q", 140, -40, 124, -30),
                    ("Q", 142, -16, 128, -2), ("Q", 114, 8, 104, -12), ("L", 48, 18), ("Z",)]), "#fff6e4",
            band=False)
    a.shape(a.blob([(-130, 10), (-110, -70), (-20, -74), (60, -20), (58, 24), (-20, 76), (-110, 70)]), "#d99a4e")
    for x, y in ((-80, -30), (-40, 10), (-90, 30), (0, -26)):
        a.line(a.path([("M", x, y), ("Q", x + 12, y - 8, x + 26, y)]), "#a8682a", 3)


def face_tomato(a, H):
    """A whole tomato with its green stalk."""
    a.shape(a.ell(0, 8, 104, 80), "#e8432f")
    a.flat(a.ell(-40, -24, 26, 12), "#ff9a6e", 0.8)
    a.shape(a.poly([(0, -66), (-34, -84), (-16, -66), (-46, -56), (-10, -60), (0, -44), (10, -60), (46, -56),
                    (16, -66), (34, -84)]), "#4e9b38", hl=False, band=False, width=4)
    a.line(a.path([("M", 0, -70), ("Q", 2, -88, 12, -94)]), "#3f7f2c", 7)


def face_jalapeno(a, H):
    """A whole jalapeño pepper, curved, with its stalk."""
    a.shape(a.path([("M", -100, -26), ("Q", -60, -60, 40, -46), ("Q", 110, -36, 126, 28), ("Q", 118, 44, 100, 26),
                    ("Q", 60, 10, -20, 30), ("Q", -96, 44, -112, 8), ("Q", -116, -14, -100, -26), ("Z",)]),
            "#3f9b30")
    a.flat(a.ell(-10, -34, 50, 8), "#8fd06a", 0.8)
    a.shape(a.path([("M", -104, -10), ("Q", -124, -30, -136, -60), ("L", -124, -66), ("Q", -110, -40, -94, -22),
                    ("Z",)]), "#6b8f3a", hl=False, band=False, width=4)


def face_beans(a, H):
    """A heap of kidney beans."""
    def bean(cx, cy, turn):
        c, s = math.cos(turn), math.sin(turn)
        pts = [(-38, -4), (-30, -26), (0, -24), (30, -28), (40, -4), (30, 22), (0, 14), (-30, 24)]
        pts = [(cx + x * c - y * s, cy + x * s + y * c) for x, y in pts]
        a.shape(a.blob(pts), "#93402d", band=False)
        a.flat(a.ell(cx - 10 * c, cy - 12 + 0 * s, 9, 4), "#c9745e")
    for cx, cy, t in ((-80, 42, 0.3), (-10, 50, -0.2), (66, 44, 0.25), (-48, 2, -0.35), (30, 4, 0.15),
                      (96, 0, -0.5), (-6, -42, 0.4), (-86, -34, 0.1), (66, -44, -0.2)):
        bean(cx, cy, t)


def face_corn(a, H):
    """A cob of corn in its husk."""
    a.shape(a.path([("M", -110, 0), ("Q", -136, -50, -70, -46), ("L", -20, -10), ("Z",)]), "#7cbf4a", band=False,
            width=4)
    a.shape(a.path([("M", -110, 0), ("Q", -136, 50, -70, 46), ("L", -20, 10), ("Z",)]), "#6aae3c", band=False,
            width=4)
    a.shape(a.path([("M", -80, -42), ("Q", 40, -56, 126, -18), ("Q", 136, 0, 126, 18), ("Q", 40, 56, -80, 42),
                    ("Q", -96, 0, -80, -42), ("Z",)]), "#ffd43f", band=False)
    for i, x in enumerate(range(-62, 120, 22)):
        h = 36 - abs(x - 30) * 0.16
        for k in (-2, -1, 0, 1, 2):
            y = k * h / 2.4 + (5 if i % 2 else 0)
            if abs(y) < h:
                a.flat(a.ell(x, y, 8, 6), "#f2b822")
    a.shape(a.path([("M", -110, 0), ("Q", -80, -30, -30, -4), ("Q", -80, 34, -110, 0), ("Z",)]), "#8fcf5a",
            band=False, width=4)


FACE_DRAW = {"1_bread": face_bread, "1_salami": face_salami, "1_cucumber": face_cucumber, "1_cheese": face_cheese,
             "1_onion": face_onion, "1_carrot": face_carrot, "3_onion": face_diced_onion, "3_chicken": face_chicken,
             "3_tomato": face_tomato, "3_jalapeno": face_jalapeno, "3_beans": face_beans, "3_corn": face_corn}


# Pictures for icons and button faces where the layer itself would not read.
ICON_DRAW = {"3_tortilla": tortilla_whole, "2_pizza": pizza_top}
ICON_DRAW.update(FACE_DRAW)
for _name in ("2_pepperoni", "2_oregano", "2_cheese", "2_chilli", "2_olives", "2_mushrooms", "2_basil", "2_anchovy",
              "2_pineapple"):
    ICON_DRAW[_name] = topping_close_up(DRAW[_name], {"2_oregano": 3.2, "2_chilli": 3.6, "2_olives": 3.6}.get(_name, 2.7))
ICON_HALF = {"2_pizza": 120}


# ------------------------------------------------------------------ pictures
def ingredient_doc(draw_fn, H, off, M, stack, mode="full"):
    """A layer picture: the pivot is the canvas centre, the stacking box (stack units high)
    is centred off px above it, as the collider offset places it."""
    a = Art(mode=mode, oy=-off)
    draw_fn(a, H)
    half = H + M + abs(off)
    meta = {"stack": fmt(stack), "offset": fmt(off / 100), "pivot": "0.5 0.5"}
    return svg(CANVAS_W, 2 * half, (-CANVAS_W / 2, -half, CANVAS_W, 2 * half), a.body(), meta), 2 * half


ICON_MIN_HALF_HEIGHT = 56  # icons are close-ups too: thin layers drawn deep enough to read in a cloud
BUTTON_MIN_HALF_HEIGHT = 62


def fitted(draw_fn, H, M, size, mode="full", pad=8, stroke=4.5, back=None, min_half=ICON_MIN_HALF_HEIGHT):
    """The drawing fitted into a size x size square (icons and button faces). Thin layers are
    drawn thicker here, as a close-up of the ingredient, so that they read at button size."""
    if M <= 60:
        H = max(H, min_half)
    w, h = CANVAS_W, 2 * H + 2 * M
    # Crop the empty margin: fit the visible part (box plus a little) rather than the canvas.
    vis_h = min(h, 2 * H + 60) if M <= 60 else h
    s = min((size - 2 * pad) / w, (size - 2 * pad) / vis_h)
    a = Art(mode=mode, stroke_scale=stroke / (kit.STROKE * s))
    draw_fn(a, H)
    inner = '<g transform="translate(%s %s) scale(%s)">%s</g>' % (fmt(size / 2), fmt(size / 2), fmt(s), a.body())
    return svg(size, size, (0, 0, size, size), (back or "") + inner, {"pivot": "0.5 0.5"})


def build(cat):
    from .buttons import hidden_mark, swapped_mark, badge_doc
    for name in ALL_NAMES:
        H, off, M = box(name)
        stack = BOXES[name][0]
        f = DRAW[name]
        doc, h = ingredient_doc(f, H, off, M, stack)
        cat.write("ingredients/" + name, doc)
        doc, _ = ingredient_doc(f, H, off, M, stack, mode="silhouette")
        cat.write("ingredients/silhouettes/" + name, doc)
        H = ICON_HALF.get(name, BOXES[name][0] * 50)
        cat.write("ingredients/icons/" + name, fitted(ICON_DRAW.get(name, f), H, M, 128))
    cat.note("<ingredient name>", "3.0 x (colliderSize + 0.8 + 2 x abs(colliderOffset)); + 1.0 for the cheeses",
             "0.5, 0.5", "a layer of a dish around its stacking box (table above); 3_tortilla is 3.0 x 5.3")
    # The front lip of the taco shell, shown by the second renderer in front of the filling.
    H, off, M = box("3_tortilla")
    stack = BOXES["3_tortilla"][0]
    doc, h = ingredient_doc(tortilla_front, H, off, M, stack)
    cat.write("ingredients/3_tortilla_front", doc)
    cat.note("3_tortilla_front", "3.0 x %s" % fmt(h / 100), "0.5, 0.5",
             "front lip of the taco shell; same canvas and pivot as 3_tortilla")
    doc, _ = ingredient_doc(tortilla_front, H, off, M, stack, mode="silhouette")
    cat.write("ingredients/silhouettes/3_tortilla_front", doc)
    # The hidden look, drawn on a 0.5-unit box like a middle-sized layer.
    H, M = 25, 40
    doc, h = ingredient_doc(hidden, H, 0, M, 0.5)
    cat.write("ingredients/hidden_ingredient", doc)
    cat.note("hidden_ingredient", "3.0 x %s" % fmt(h / 100), "0.5, 0.5", "the question-mark look of a hidden ingredient")
    doc, _ = ingredient_doc(hidden, H, 0, M, 0.5, mode="silhouette")
    cat.write("ingredients/silhouettes/hidden", doc)
    cat.note("silhouettes/hidden", "3.0 x %s" % fmt(h / 100), "0.5, 0.5", "outline of the hidden look")
    cat.write("ingredients/icons/hidden_ingredient", fitted(hidden, H, M, 128))
    for name, fn in (("hidden_mark", hidden_mark), ("swapped_mark", swapped_mark)):
        cat.write("ingredients/" + name, badge_doc(fn))
        cat.note(name, "0.8 x 0.8", "0.5, 0.5", "mark on a changing ingredient")
    cat.note("silhouettes/<name>", "as the picture", "0.5, 0.5", "one-colour silhouette of every ingredient, for outlines")
    cat.note("icons/<name>", "1.28 x 1.28", "0.5, 0.5", "small icon for clouds, popups and cards")
