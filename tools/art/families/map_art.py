"""The map: the long scrolling land with its path, five location cards (ring, sky inside
the ring, back circles, ribbon for the bent title), lock icons, the locked-progress marker
and the drifting clouds. Canvas units of the 1080 x 1920 reference.

Card layers, back to front: back_circle_full or back_circle_locked, map_sky_N, the card
ring location_card_N (its middle is open so the sky shows), the rabbit and the dish, the
title ribbon card_ribbon; map_circle_lock covers the middle when the location is locked.
"""

import math
import random

from kit import (Doc, OUTLINE, circle, darker, ellipse, lighter, mix, poly, rrect,
                    rounded_poly, smooth, star)

M = "map/"
CARD = 600
R_OUT, R_IN = 270, 222

LOC = [
    # ring colour, sky top, sky bottom, hill colour, building colours
    ("#e0423b", "#6cc4f0", "#c9eefa", "#8fd06a", ("#fff1dc", "#e0423b")),
    ("#4fae5a", "#7fcdf2", "#e2f6fb", "#9ad879", ("#d9744a", "#4fae5a")),
    ("#f2a13a", "#5fb6ec", "#fde7c4", "#c9d98a", ("#f3c98f", "#d65b3a")),
    ("#3fb5a4", "#f6a35b", "#ffe3a3", "#f0b26a", ("#3fb5a4", "#f4d35e")),
    ("#5a6fc4", "#7a8fe0", "#f6c6d0", "#8e9bd8", ("#f5e6cc", "#4a5b8c")),
]


def ui(w, h, pivot=(0.5, 0.5)):
    return Doc(w, h, pivot=pivot, units="canvas")


def ring(d, cx, cy, ro, ri):
    k = 0.5523
    def circ(r, rev):
        if not rev:
            return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s "
                    "C%s %s %s %s %s %sZ" % (
                        cx + r, cy, cx + r, cy + r * k, cx + r * k, cy + r, cx, cy + r,
                        cx - r * k, cy + r, cx - r, cy + r * k, cx - r, cy,
                        cx - r, cy - r * k, cx - r * k, cy - r, cx, cy - r,
                        cx + r * k, cy - r, cx + r, cy - r * k, cx + r, cy))
        return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s "
                "C%s %s %s %s %s %sZ" % (
                    cx + r, cy, cx + r, cy - r * k, cx + r * k, cy - r, cx, cy - r,
                    cx - r * k, cy - r, cx - r, cy - r * k, cx - r, cy,
                    cx - r, cy + r * k, cx - r * k, cy + r, cx, cy + r,
                    cx + r * k, cy + r, cx + r, cy + r * k, cx + r, cy))
    return circ(ro, False) + " " + circ(ri, True)


def card(cat, i):
    col = LOC[i][0]
    d = ui(CARD, CARD)
    c = CARD / 2
    path = ring(d, c, c, R_OUT, R_IN)
    cid = d.uid("ring")
    d.defs.append('<clipPath id="%s"><path d="%s" clip-rule="evenodd"/></clipPath>' %
                  (cid, path))
    d.raw('<g clip-path="url(#%s)"><path d="%s" fill="%s"/>'
          '<path d="%s" fill="%s" transform="translate(0 -10)"/>'
          '<path d="%s" fill="%s" opacity="0.5"/></g>' % (
              cid, path, darker(col), path, col, ellipse(c - 120, c - 200, 90, 30),
              lighter(col, 0.6)))
    d.line(circle(c, c, R_OUT))
    d.line(circle(c, c, R_IN))
    # little studs round the ring
    for k in range(12):
        a = math.radians(k * 30 + 15)
        rr = (R_OUT + R_IN) / 2
        d.flat(circle(c + rr * math.cos(a), c + rr * math.sin(a), 7), lighter(col, 0.55),
               stroke=OUTLINE, width=3)
    cat.save(M + "location_card_%d.svg" % i, d, "card ring of location %d, open middle" % i)


def sky(cat, i):
    _, top, bottom, hill, (wall, roof) = LOC[i]
    d = ui(2 * R_IN + 8, 2 * R_IN + 8)
    c = R_IN + 4
    cid = d.uid("sky")
    d.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, circle(c, c, R_IN + 4)))
    inner = []
    inner.append('<path d="%s" fill="%s"/>' % (rrect(0, 0, 2 * c, 2 * c, 0),
                                              d.lingrad(top, bottom)))
    if i == 4:
        inner.append('<path d="%s" fill="#fff6d8" stroke="%s" stroke-width="5"/>' %
                     (circle(c + 110, c - 120, 40), OUTLINE))
    else:
        inner.append('<path d="%s" fill="#ffd45c" stroke="%s" stroke-width="5"/>' %
                     (circle(c + 110, c - 120, 46), OUTLINE))
    rnd = random.Random(i)
    pts = [(-10, 2 * c + 10)]
    for k in range(6):
        pts.append((k * 2 * c / 5, c + 60 - rnd.uniform(0, 70)))
    pts.append((2 * c + 10, 2 * c + 10))
    d.shape(smooth(pts), hill, band=0, hl=False, out=inner)
    # the little shop of the location, in its colours
    d.shape(rrect(c - 90, c - 10, 180, 130, 14), wall, band=10, hl=False, out=inner)
    d.shape(rrect(c - 106, c - 40, 212, 40, 12), roof, band=8, hl=False, out=inner)
    d.shape(rrect(c - 24, c + 40, 48, 80, 8), darker(roof, 0.2), band=0, hl=False, out=inner)
    d.shape(rrect(c - 76, c + 20, 40, 40, 6), "#9fd8ef", band=0, stroke=4, hl=False, out=inner)
    d.shape(rrect(c + 36, c + 20, 40, 40, 6), "#9fd8ef", band=0, stroke=4, hl=False, out=inner)
    d.shape(ellipse(c, c + 150, 170, 40), mix(hill, "#ffffff", 0.2), band=0, hl=False,
            out=inner)
    d.raw('<g clip-path="url(#%s)">%s</g>' % (cid, "".join(inner)))
    cat.save(M + "map_sky_%d.svg" % i, d, "sky picture inside the card of location %d" % i)


def back_circles(cat):
    for name, col, glow in (("back_circle_full", "#fff1b8", "#ffe27a"),
                            ("back_circle_locked", "#c8c2c8", "#a9a3ab")):
        d = ui(680, 680)
        d.flat(circle(340, 340, 336), d.radgrad(glow, glow, 0.9, 0.0))
        d.shape(circle(340, 340, 290), col, band=14, hl=False)
        cat.save(M + name + ".svg", d, "round back behind a card")


def padlock(d, cx, cy, s, body="#f2b53a", shackle="#9aa3b0"):
    d.line("M%s %s L%s %s C%s %s %s %s %s %s L%s %s" % (
        cx - s * 0.28, cy, cx - s * 0.28, cy - s * 0.3, cx - s * 0.28, cy - s * 0.62,
        cx + s * 0.28, cy - s * 0.62, cx + s * 0.28, cy - s * 0.3, cx + s * 0.28, cy),
        width=s * 0.16 + 12)
    d.line("M%s %s L%s %s C%s %s %s %s %s %s L%s %s" % (
        cx - s * 0.28, cy, cx - s * 0.28, cy - s * 0.3, cx - s * 0.28, cy - s * 0.62,
        cx + s * 0.28, cy - s * 0.62, cx + s * 0.28, cy - s * 0.3, cx + s * 0.28, cy),
        width=s * 0.16, col=shackle)
    d.shape(rrect(cx - s * 0.45, cy - s * 0.1, s * 0.9, s * 0.7, s * 0.14), body,
            band=s * 0.08, hl_box=(cx - s * 0.34, cy - s * 0.04, cx, cy + s * 0.1))
    d.flat(circle(cx, cy + s * 0.18, s * 0.08), OUTLINE)
    d.flat(rrect(cx - s * 0.03, cy + s * 0.2, s * 0.06, s * 0.18, s * 0.03), OUTLINE)


def locks(cat):
    d = ui(160, 200, pivot=(0.5, 0.5))
    padlock(d, 80, 100, 150)
    cat.save(M + "map_lock.svg", d, "lock of a card that can be bought")
    d = ui(2 * R_IN, 2 * R_IN)
    d.flat(circle(R_IN, R_IN, R_IN), "#6b6270", opacity=0.55)
    padlock(d, R_IN, R_IN + 20, 200, body="#b9b4b8", shackle="#8a8590")
    cat.save(M + "map_circle_lock.svg", d, "cover of a card not yet for sale")
    d = ui(80, 100)
    padlock(d, 40, 56, 66)
    cat.save(M + "map_progress_lock.svg", d, "small lock beside the progress bar")
    d = ui(46, 100, pivot=(0.5, 0.0))
    d.shape(rrect(17, 10, 12, 86, 6), "#8a8590", band=4, hl=False, stroke=4)
    d.shape(poly([(27, 10), (44, 22), (27, 34)]), "#ee5443", band=3, hl=False, stroke=4)
    cat.save(M + "map_progress_lock_bar.svg", d, "marker standing on the bar where the next "
             "location opens")


def ribbon(cat):
    d = ui(520, 150)
    # a ribbon bent along the bottom of the ring; the title is drawn on it
    shape = ("M20 30 Q260 110 500 30 L510 80 Q260 170 10 80 Z")
    d.shape(shape, "#fff3dc", band=10, shadow_col="#f1d9b0", hl=False)
    cat.save(M + "card_ribbon.svg", d, "ribbon under a card for its bent title")


def clouds(cat):
    rnd = random.Random(77)
    for n, (w, h) in enumerate(((420, 220), (320, 170), (520, 250)), start=1):
        d = ui(w, h)
        pts = []
        k = 9
        for j in range(k):
            a = math.pi + j * math.pi / (k - 1)
            pts.append((w / 2 + (w / 2 - 36) * math.cos(a),
                        h * 0.66 + (h * 0.56) * math.sin(a) * rnd.uniform(0.7, 1.0)))
        pts.append((w - 30, h - 20))
        pts.append((30, h - 20))
        d.shape(smooth(pts), "#ffffff", band=h * 0.14, shadow_col="#dfe6f0",
                hl_box=(w * 0.2, h * 0.25, w * 0.5, h * 0.45))
        cat.save(M + "map_cloud_%d.svg" % n, d, "drifting map cloud")


def land(cat):
    """The map content the cards sit on: 1080 x 3800, location 0 at the bottom."""
    W, H = 1080, 3800
    d = ui(W, H)
    d.flat(rrect(0, 0, W, H, 0), d.lingrad("#a9dcf0", "#bfe7a0"))
    rnd = random.Random(3)
    # bands of land whose colours lean towards each location from bottom to top
    bands = ["#9ed36f", "#8fcf64", "#e6c98a", "#f0b878", "#b7b9e6"]
    for j, col in enumerate(bands):
        y = H - 200 - j * 700
        pts = [(-20, y + 520)]
        for k in range(7):
            pts.append((k * W / 6, y - 120 + rnd.uniform(-60, 60)))
        pts.append((W + 20, y + 520))
        d.shape(smooth(pts), col, band=30, hl=False)
    # the winding path that links the cards
    spots = [(540, H - 500 - j * 700) for j in range(5)]
    path = []
    for j, (x, y) in enumerate(spots):
        path.append((x + (220 if j % 2 else -220), y))
    path = [(path[0][0], H + 40)] + path + [(path[-1][0], -40)]
    p = smooth(path, closed=False)
    d.line(p, width=90)
    d.line(p, width=76, col="#f6e3b4")
    d.raw('<path d="%s" fill="none" stroke="#e7cc92" stroke-width="8" '
          'stroke-dasharray="30 36" stroke-linecap="round"/>' % p)
    for _ in range(26):
        x, y = rnd.uniform(40, W - 40), rnd.uniform(200, H - 100)
        if any(abs(x - sx) < 320 and abs(y - sy) < 320 for sx, sy in spots):
            continue
        s = rnd.uniform(0.5, 0.9)
        d.shape(smooth([(x - 60 * s, y), (x - 40 * s, y - 50 * s), (x, y - 70 * s),
                        (x + 44 * s, y - 50 * s), (x + 60 * s, y)]), "#6cbf4f", band=10,
                hl=False, stroke=5)
    cat.save(M + "map_land.svg", d, "scrolling land under the cards; card centres at y = "
             + ", ".join(str(int(y)) for _, y in spots) + " from the top (locations 0 to 4)")


def build(cat):
    land(cat)
    for i in range(5):
        card(cat, i)
        sky(cat, i)
    back_circles(cat)
    locks(cat)
    ribbon(cat)
    clouds(cat)
