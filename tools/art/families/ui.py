"""The interface kit: paper panels, buttons and their icons, currency and state icons,
progress bars, check boxes, slider, tabs, dots, the quest chest, trumpets, day banner
backs, the fail edge, the loading caption plate, rarity icons and popup backdrops.

Interface pictures are in canvas units of the 1080 x 1920 reference. Parts meant to be
tinted in the scene (day banner backs, slider fill, progress fill) are drawn light so the
tint shows.
"""

import math

from kit import (Doc, OUTLINE, circle, darker, ellipse, fmt, lighter, mix, poly, rrect,
                    rounded_poly, smooth, star)

U = "ui/"

PAPER = "#fff3dc"
PAPER_EDGE = "#f1d9b0"
ORANGE = "#f7943a"
GREEN = "#6cc04a"
YELLOW = "#ffd447"
BLUE = "#4fb3ec"
RED = "#ee5443"
VIOLET = "#9b6be0"
WHITE = "#ffffff"
GOLD = "#ffc53a"


def ui(w, h, pivot=(0.5, 0.5)):
    return Doc(w, h, pivot=pivot, units="canvas")


def wavy_rect(x, y, w, h, wob, n_x, n_y):
    """A paper sheet edge: a rounded rectangle whose sides wobble a little."""
    pts = []
    for i in range(n_x):
        pts.append((x + w * i / n_x, y + (wob if i % 2 else 0)))
    for i in range(n_y):
        pts.append((x + w - (wob if i % 2 else 0), y + h * i / n_y))
    for i in range(n_x):
        pts.append((x + w - w * i / n_x, y + h - (wob if i % 2 else 0)))
    for i in range(n_y):
        pts.append((x + (wob if i % 2 else 0), y + h - h * i / n_y))
    return smooth(pts, tension=0.6)


def paper(cat, name, w, h, note, tape=False):
    d = ui(w, h)
    d.shape(wavy_rect(14, 18, w - 28, h - 30, 5, 6, 8), PAPER_EDGE, band=0, hl=False, stroke=0)
    d.shape(wavy_rect(10, 10, w - 28, h - 30, 5, 6, 8), PAPER, band=18,
            shadow_col=PAPER_EDGE, hl_box=(40, 30, w * 0.5, 90), hl_opacity=0.6)
    # a few faint ruled lines make it read as paper
    for i in range(1, 4):
        y = h * (0.25 * i)
        d.line("M%d %d L%d %d" % (60, y, w - 80, y), width=3, col=PAPER_EDGE, opacity=0.6)
    if tape:
        for (x, rot) in ((w * 0.18, -12), (w * 0.82, 10)):
            d.raw('<g transform="rotate(%d %d %d)">%s</g>' % (
                rot, x, 22, d.shape(rrect(x - 70, 2, 140, 44, 6), "#f6e08a", band=6, hl=False,
                                    stroke=4, out=[])))
    cat.save(U + name + ".svg", d, note)


def pill_button(cat, name, w, h, col, note):
    d = ui(w, h)
    d.shape(rrect(6, 14, w - 12, h - 18, (h - 18) / 2), darker(col, 0.35), band=0, hl=False)
    d.shape(rrect(6, 6, w - 12, h - 22, (h - 22) / 2), col, band=10,
            hl_box=(30, 14, w * 0.6, 14 + h * 0.22), hl_opacity=0.65)
    cat.save(U + name + ".svg", d, note)


def round_back(d, cx, cy, r, col):
    d.shape(circle(cx, cy + 6, r), darker(col, 0.35), band=0, hl=False)
    d.shape(circle(cx, cy, r), col, band=r * 0.14,
            hl_box=(cx - r * 0.6, cy - r * 0.78, cx + r * 0.2, cy - r * 0.3), hl_opacity=0.6)


# ---------------------------------------------------------------- icon glyphs
# Each glyph draws into a box of size s centred on (cx, cy), white with the outline.

def g_play(d, cx, cy, s, out):
    d.shape(rounded_poly([(cx - s * 0.26, cy - s * 0.34), (cx + s * 0.36, cy),
                          (cx - s * 0.26, cy + s * 0.34)], s * 0.08), WHITE, band=6, hl=False,
            shadow_col="#e8e2da", out=out)


def g_map(d, cx, cy, s, out):
    pts = [(cx - s * 0.4, cy - s * 0.26), (cx - s * 0.13, cy - s * 0.36),
           (cx + s * 0.13, cy - s * 0.26), (cx + s * 0.4, cy - s * 0.36),
           (cx + s * 0.4, cy + s * 0.26), (cx + s * 0.13, cy + s * 0.36),
           (cx - s * 0.13, cy + s * 0.26), (cx - s * 0.4, cy + s * 0.36)]
    d.shape(rounded_poly(pts, 6), WHITE, band=6, hl=False, shadow_col="#e8e2da", out=out)
    d.line("M%s %s L%s %s M%s %s L%s %s" % (cx - s * 0.13, cy - s * 0.36, cx - s * 0.13,
                                            cy + s * 0.26, cx + s * 0.13, cy - s * 0.26,
                                            cx + s * 0.13, cy + s * 0.36), width=5, out=out)
    d.flat(circle(cx + s * 0.02, cy - s * 0.02, s * 0.07), RED, stroke=OUTLINE, width=4,
           out=out)


def g_outfits(d, cx, cy, s, out):
    # a plate seen from above, the outfit of a rabbit chef
    d.shape(ellipse(cx, cy, s * 0.42, s * 0.3), WHITE, band=8, hl=False, shadow_col="#e2dcd2",
            out=out)
    d.shape(ellipse(cx, cy - s * 0.02, s * 0.26, s * 0.17), "#f3ede2", band=4, hl=False,
            stroke=4, out=out)
    d.flat(poly(star(cx + s * 0.3, cy - s * 0.28, s * 0.12, s * 0.05)), YELLOW,
           stroke=OUTLINE, width=4, out=out)


def g_quests(d, cx, cy, s, out):
    d.shape(rrect(cx - s * 0.3, cy - s * 0.38, s * 0.6, s * 0.76, s * 0.08), WHITE, band=6,
            hl=False, shadow_col="#e8e2da", out=out)
    for i in range(3):
        y = cy - s * 0.18 + i * s * 0.2
        d.line("M%s %s L%s %s L%s %s" % (cx - s * 0.18, y, cx - s * 0.12, y + s * 0.06,
                                         cx - s * 0.02, y - s * 0.06), width=5, col=GREEN,
               out=out)
        d.line("M%s %s L%s %s" % (cx + s * 0.04, y, cx + s * 0.18, y), width=5, out=out)


def g_settings(d, cx, cy, s, out):
    pts = []
    n = 8
    for i in range(n):
        c = i * 360.0 / n
        for off, r in ((-24, 0.3), (-9, 0.42), (9, 0.42), (24, 0.3)):
            a = math.radians(c + off * 0.9)
            pts.append((cx + s * r * math.cos(a), cy + s * r * math.sin(a)))
    d.shape(rounded_poly(pts, 4), WHITE, band=6, hl=False, shadow_col="#e8e2da", out=out)
    d.flat(circle(cx, cy, s * 0.13), "#d8d2c8", stroke=OUTLINE, width=5, out=out)


def g_pause(d, cx, cy, s, out):
    for x in (cx - s * 0.14, cx + s * 0.14):
        d.shape(rrect(x - s * 0.08, cy - s * 0.3, s * 0.16, s * 0.6, s * 0.06), WHITE, band=5,
                hl=False, shadow_col="#e8e2da", out=out)


def g_help(d, cx, cy, s, out):
    # a question mark drawn as a shape (a hook and a dot), not a letter
    hook = ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s" %
            (cx - s * 0.18, cy - s * 0.12, cx - s * 0.18, cy - s * 0.42, cx + s * 0.22,
             cy - s * 0.42, cx + s * 0.2, cy - s * 0.16, cx + s * 0.18, cy + s * 0.0, cx,
             cy - s * 0.02, cx, cy + s * 0.12))
    d.line(hook, width=s * 0.16 + 10, out=out)
    d.line(hook, width=s * 0.16, col=WHITE, out=out)
    d.flat(circle(cx, cy + s * 0.3, s * 0.09), WHITE, stroke=OUTLINE, width=5, out=out)


def g_close(d, cx, cy, s, out):
    for a in (45, -45):
        shape = rrect(cx - s * 0.09, cy - s * 0.36, s * 0.18, s * 0.72, s * 0.08)
        out.append('<g transform="rotate(%d %s %s)">%s</g>' % (
            a, cx, cy, d.shape(shape, WHITE, band=4, hl=False, shadow_col="#e8e2da", out=[])))


def g_arrow(d, cx, cy, s, out, left):
    k = -1 if left else 1
    pts = [(cx + k * s * 0.36, cy), (cx + k * s * 0.02, cy - s * 0.32),
           (cx + k * s * 0.02, cy - s * 0.14), (cx - k * s * 0.32, cy - s * 0.14),
           (cx - k * s * 0.32, cy + s * 0.14), (cx + k * s * 0.02, cy + s * 0.14),
           (cx + k * s * 0.02, cy + s * 0.32)]
    if not left:
        pts = pts[:1] + pts[1:][::-1]
    d.shape(rounded_poly(pts, 6), WHITE, band=5, hl=False, shadow_col="#e8e2da", out=out)


GLYPHS = {
    "play": (g_play, GREEN),
    "map": (g_map, BLUE),
    "outfits": (g_outfits, VIOLET),
    "quests": (g_quests, ORANGE),
    "settings": (g_settings, "#8d9bb0"),
    "pause": (g_pause, ORANGE),
    "help": (g_help, BLUE),
    "close": (g_close, RED),
    "arrow_left": (lambda d, cx, cy, s, out: g_arrow(d, cx, cy, s, out, True), ORANGE),
    "arrow_right": (lambda d, cx, cy, s, out: g_arrow(d, cx, cy, s, out, False), ORANGE),
}


def icons_and_round_buttons(cat):
    for name, (fn, col) in GLYPHS.items():
        d = ui(160, 160)
        out = []
        fn(d, 80, 80, 150, out)
        d.body.extend(out)
        cat.save(U + "icon_%s.svg" % name, d, "white icon for the round %s button" % name)
        size = 300 if name == "play" else 200
        d = ui(size, size + 8)
        r = size / 2 - 8
        round_back(d, size / 2, size / 2, r, col)
        out = []
        fn(d, size / 2, size / 2, r * 1.25, out)
        d.body.extend(out)
        cat.save(U + "button_round_%s.svg" % name, d, "round %s button (back and icon)" % name)
    d = ui(200, 208)
    round_back(d, 100, 100, 92, ORANGE)
    cat.save(U + "button_round_back.svg", d, "round button back without icon")


# ---------------------------------------------------------------- small icons

def coin(cat):
    d = ui(120, 120)
    d.shape(circle(60, 62, 50), "#e79b24", band=0, hl=False)
    d.shape(circle(60, 58, 50), GOLD, band=8, hl_box=(26, 20, 60, 44))
    d.shape(circle(60, 58, 32), "#ffd866", band=0, stroke=4, hl=False)
    d.flat(poly(star(60, 58, 20, 9)), "#f0a92a", stroke=OUTLINE, width=3)
    cat.save(U + "icon_coin.svg", d, "coin (soft currency)")


def gem(cat):
    d = ui(120, 120)
    pts = [(30, 40), (46, 22), (74, 22), (90, 40), (60, 100)]
    d.shape(rounded_poly(pts, 5), "#36c3d9", band=10, hl=False)
    d.flat(poly([(30, 40), (90, 40), (60, 100)]), "#2aa5c6", opacity=0.7)
    d.flat(poly([(46, 22), (60, 40), (74, 22)]), "#a6ecf5", opacity=0.9)
    d.line(rounded_poly(pts, 5))
    d.line("M30 40 L90 40 M46 22 L60 40 L74 22 M60 40 L60 100", width=3.5)
    d.flat(ellipse(48, 32, 8, 4), WHITE, opacity=0.8)
    cat.save(U + "icon_gem.svg", d, "gem (hard currency)")


def combo(cat):
    d = ui(120, 120)
    flame = smooth([(60, 8), (84, 40), (96, 72), (84, 102), (60, 112), (36, 102), (24, 72),
                    (38, 48), (48, 60)])
    d.shape(flame, ORANGE, band=10, hl_box=(36, 50, 56, 70))
    d.shape(smooth([(62, 52), (76, 76), (72, 98), (60, 104), (48, 98), (46, 80)]), YELLOW,
            band=6, stroke=4, hl=False)
    cat.save(U + "icon_combo.svg", d, "combo flame")


def experience(cat):
    d = ui(120, 120)
    d.shape(rounded_poly(star(60, 62, 52, 24), 6), "#7fd35c", band=10,
            hl_box=(34, 30, 60, 50))
    d.flat(circle(60, 64, 10), "#c9f2a8")
    cat.save(U + "icon_experience.svg", d, "experience star")


def time_icon(cat):
    d = ui(120, 130)
    d.shape(rrect(50, 6, 20, 18, 5), "#8d9bb0", band=3, hl=False, stroke=4)
    d.shape(circle(60, 72, 50), WHITE, band=8, shadow_col="#dfe3ea", hl=False)
    d.shape(circle(60, 72, 40), "#eaf6ff", band=0, stroke=3, hl=False)
    d.line("M60 72 L60 44 M60 72 L80 82", width=6)
    d.flat(circle(60, 72, 6), RED, stroke=OUTLINE, width=3)
    cat.save(U + "icon_time.svg", d, "stopwatch of the time bar")


def face(cat, mood):
    d = ui(120, 120)
    col = {"happy": "#ffd447", "normal": "#ffc14d", "sad": "#f5a25a"}[mood]
    d.shape(circle(60, 60, 50), col, band=8, hl_box=(28, 20, 62, 42))
    d.flat(ellipse(42, 52, 6, 9), OUTLINE)
    d.flat(ellipse(78, 52, 6, 9), OUTLINE)
    d.flat(ellipse(32, 72, 8, 5), "#f58a8a", opacity=0.6)
    d.flat(ellipse(88, 72, 8, 5), "#f58a8a", opacity=0.6)
    if mood == "happy":
        d.flat("M38 70 Q60 100 82 70 Z", "#8a3a2e", stroke=OUTLINE, width=5)
    elif mood == "normal":
        d.line("M44 80 L76 80", width=6)
    else:
        d.line("M42 88 Q60 70 78 88", width=6)
    cat.save(U + "face_%s.svg" % mood, d, "%s customer face" % mood)


# ---------------------------------------------------------------- bars and controls

def progress_bar(cat):
    d = ui(620, 80)
    d.shape(rrect(6, 6, 608, 68, 34), "#6b4a3a", band=0, hl=False)
    d.flat(rrect(16, 16, 588, 48, 24), "#4a3328")
    cat.save(U + "progress_bar_frame.svg", d, "frame and track of a bar (slice 40 px ends)")
    d = ui(580, 48)
    d.shape(rrect(3, 3, 574, 42, 21), "#f4f4f0", band=8, shadow_col="#cfd3c8", stroke=3,
            hl=False)
    d.flat(rrect(18, 9, 540, 10, 5), WHITE, opacity=0.8)
    cat.save(U + "progress_bar_fill.svg", d, "light fill, tinted by the bar (slice 24 px ends)")
    d = ui(580, 22)
    d.flat(rrect(12, 4, 556, 14, 7), WHITE, opacity=0.55)
    cat.save(U + "progress_bar_fill_top.svg", d, "shine over the fill")
    d = ui(56, 64, pivot=(0.5, 0.5))
    d.shape(ellipse(28, 32, 18, 26), WHITE, band=6, shadow_col="#dde6ee", stroke=4, hl=False)
    d.flat(poly(star(28, 30, 14, 5, 4)), "#fff6b0")
    cat.save(U + "progress_bar_edge.svg", d, "sparkling end riding on the fill")


def checkboxes(cat):
    d = ui(110, 110)
    d.shape(rrect(8, 8, 94, 94, 22), WHITE, band=8, shadow_col="#e4ddd0", hl=False)
    cat.save(U + "checkbox_box.svg", d, "empty check box")
    d = ui(120, 110)
    tick = "M22 58 L48 84 L100 20"
    d.line(tick, width=30)
    d.line(tick, width=18, col=GREEN)
    d.line("M26 56 L46 76", width=5, col="#b6ec94")
    cat.save(U + "checkbox_checked.svg", d, "tick mark over the box")
    d = ui(120, 110)
    d.shape(rrect(24, 42, 72, 26, 13), ORANGE, band=6, hl=False)
    cat.save(U + "checkbox_semi_checked.svg", d, "half mark over the box")


def slider(cat):
    d = ui(600, 54)
    d.shape(rrect(4, 6, 592, 42, 21), "#e7d2b2", band=8, hl=False)
    cat.save(U + "slider_track.svg", d, "slider track (slice 24 px ends)")
    d = ui(600, 54)
    d.shape(rrect(4, 6, 592, 42, 21), "#f4f4f0", band=8, shadow_col="#cfd3c8", hl=False)
    cat.save(U + "slider_fill.svg", d, "light slider fill, tinted in the scene")
    d = ui(100, 108)
    d.shape(circle(50, 56, 42), "#c66f2a", band=0, hl=False)
    d.shape(circle(50, 50, 42), ORANGE, band=7, hl_box=(24, 18, 50, 36))
    cat.save(U + "slider_handle.svg", d, "slider handle")


def tabs(cat):
    for name, col, h in (("tab", "#f1d9b0", 110), ("tab_selected", PAPER, 130)):
        d = ui(300, h, pivot=(0.5, 0.0))
        d.shape("M10 %d L24 26 Q28 8 48 8 L252 8 Q272 8 276 26 L290 %d Z" % (h, h), col,
                band=0 if name == "tab_selected" else 8, hl=False)
        cat.save(U + name + ".svg", d, "tab, pivot at its bottom")


def dots(cat):
    d = ui(60, 60)
    d.shape(circle(30, 30, 24), RED, band=5, hl_box=(16, 12, 30, 22), hl_opacity=0.8)
    cat.save(U + "new_dot.svg", d, "the new dot on buttons")
    d = ui(40, 40)
    d.shape(circle(20, 20, 14), "#d9c7a8", band=0, stroke=4, hl=False)
    cat.save(U + "page_dot.svg", d, "page marker")
    d = ui(40, 40)
    d.shape(circle(20, 20, 16), ORANGE, band=4, stroke=4, hl=False)
    cat.save(U + "page_dot_selected.svg", d, "page marker of the shown page")


def chest(cat, opened):
    d = ui(320, 300, pivot=(0.5, 0.1))
    wood, band = "#c7783e", GOLD
    if opened:
        # lid flipped back, glow and coins inside
        d.flat(ellipse(160, 130, 150, 110), d.radgrad("#fff2a8", "#fff2a8", 0.9, 0.0))
        d.shape(smooth([(46, 120), (70, 30), (250, 30), (274, 120), (160, 110)]),
                darker(wood, 0.2), band=6, hl=False)
        d.shape(rrect(40, 140, 240, 40, 10), "#6b3a20", band=0, hl=False)
        for (x, y) in ((110, 140), (150, 128), (190, 138), (220, 146), (130, 150)):
            d.flat(circle(x, y, 20), GOLD, stroke=OUTLINE, width=4)
        d.flat(poly(star(260, 70, 20, 8)), WHITE, opacity=0.9)
        d.flat(poly(star(60, 60, 14, 6)), WHITE, opacity=0.9)
    else:
        d.shape(smooth([(40, 150), (46, 80), (160, 60), (274, 80), (280, 150)]), wood, band=10,
                hl_box=(70, 74, 180, 96))
        d.shape(rrect(138, 62, 44, 92, 8), band, band=6, hl=False)
    d.shape(rrect(40, 150, 240, 120, 18), wood, band=14, hl_box=(60, 160, 150, 180))
    for x in (60, 240):
        d.shape(rrect(x - 12, 150, 24, 120, 6), band, band=6, hl=False, stroke=5)
    d.shape(rrect(136, 142, 48, 58, 10), band, band=8, hl=False)
    d.flat(circle(160, 166, 7), OUTLINE)
    cat.save(U + ("chest_open.svg" if opened else "chest_closed.svg"), d,
             "quest chest, %s, pivot at its bottom" % ("open" if opened else "closed"))


def trumpet(cat):
    d = ui(320, 170, pivot=(0.1, 0.5))
    bell = smooth([(200, 60), (300, 14), (312, 85), (300, 156), (200, 110)])
    d.shape(bell, GOLD, band=12, hl_box=(230, 40, 290, 70))
    d.shape(rrect(30, 70, 190, 30, 15), GOLD, band=6, hl=False)
    d.shape(rrect(10, 62, 30, 46, 10), "#e79b24", band=6, hl=False)
    for x in (90, 120, 150):
        d.shape(rrect(x - 8, 40, 16, 34, 6), "#e79b24", band=4, hl=False, stroke=4)
    d.shape(ellipse(304, 85, 14, 68), "#e79b24", band=0, hl=False, stroke=5)
    # a little flag hanging from it
    d.shape(poly([(80, 100), (180, 100), (176, 150), (130, 136), (84, 150)]), RED, band=8,
            hl=False)
    cat.save(U + "trumpet.svg", d, "fanfare trumpet, mouthpiece at the pivot, bell to the right")


def day_banner(cat):
    for i, (w, h) in enumerate(((640, 150), (560, 130), (560, 130)), start=1):
        d = ui(w, h)
        tail = 50
        ribbon = poly([(tail, 10), (w - tail, 10), (w - 6, h / 2 - 4), (w - tail, h - 10),
                       (tail, h - 10), (6, h / 2 - 4)])
        d.shape(rounded_poly([(tail, 10), (w - tail, 10), (w - 6, h / 2), (w - tail, h - 10),
                              (tail, h - 10), (6, h / 2)], 14), "#fbfbf8", band=14,
                shadow_col="#d8d8d4", hl=False)
        d.line("M%d %d L%d %d" % (tail + 20, 24, w - tail - 20, 24), width=6, col=WHITE,
               opacity=0.8)
        _ = ribbon
        cat.save(U + "day_banner_back_%d.svg" % i, d,
                 "back of day label line %d, light so the line colour tints it" % i)
    d = ui(1080, 1920)
    d.flat(rrect(0, 0, 1080, 1920, 0), d.radgrad("#2b1a3a", "#2b1a3a", 0.15, 0.6, r=0.75))
    cat.save(U + "day_banner_background.svg", d, "backdrop behind the day label")


def fail_edge(cat):
    # A nine-sliced inner glow (border 110): the play screen stretches it over the play area
    # only, so the signal stays out of the HUD and the buttons. Soft steps towards the middle.
    d = ui(240, 240)
    steps = 24
    for i in range(steps):
        inset = i * 4
        d.raw('<path d="%s" fill="none" stroke="#ff3b2d" stroke-width="4" opacity="%s"/>'
              % (rrect(inset + 2, inset + 2, 236 - 2 * inset, 236 - 2 * inset, max(10, 44 - inset)),
                 fmt(0.8 * (1 - i / steps) ** 1.8)))
    cat.save(U + "fail_edge.svg", d, "red inner glow, nine-sliced (border 110), round the play area on a wrong tap")


def loading_plate(cat):
    d = ui(640, 160)
    d.shape(rrect(10, 18, 620, 132, 66), darker(ORANGE, 0.4), band=0, hl=False)
    d.shape(rrect(10, 10, 620, 128, 64), ORANGE, band=14, hl_box=(60, 20, 360, 44),
            hl_opacity=0.6)
    d.shape(rrect(34, 30, 572, 88, 44), "#ffb15c", band=0, stroke=4, hl=False)
    cat.save(U + "loading_caption_plate.svg", d, "plate behind the loading caption")


def rarity(cat):
    d = ui(110, 110)
    d.shape(circle(55, 55, 44), "#c98a52", band=8, hl_box=(28, 22, 56, 40))
    d.flat(circle(55, 55, 26), "#e3a96b", stroke=OUTLINE, width=4)
    cat.save(U + "rarity_common.svg", d, "common rarity medal")
    d = ui(110, 110)
    d.shape(rounded_poly([(55, 8), (100, 55), (55, 102), (10, 55)], 10), BLUE, band=10,
            hl_box=(34, 28, 56, 48))
    d.flat(rounded_poly([(55, 32), (78, 55), (55, 78), (32, 55)], 6), "#a9e0fb", stroke=OUTLINE,
           width=4)
    cat.save(U + "rarity_rare.svg", d, "rare rarity gem")
    d = ui(120, 110)
    crown = [(14, 92), (10, 30), (38, 56), (60, 16), (82, 56), (110, 30), (106, 92)]
    d.shape(rounded_poly(crown, 6), GOLD, band=10, hl_box=(30, 50, 60, 66))
    for (x, y, c) in ((36, 76, RED), (60, 76, "#36c3d9"), (84, 76, RED)):
        d.flat(circle(x, y, 8), c, stroke=OUTLINE, width=3)
    cat.save(U + "rarity_legendary.svg", d, "legendary rarity crown")


def popup_backgrounds(cat):
    d = ui(1080, 1920)
    d.flat(rrect(0, 0, 1080, 1920, 0), "#2b1a2a", opacity=0.6)
    cat.save(U + "popup_background_simple.svg", d, "dimming behind popups")
    d = ui(1080, 1920)
    d.flat(rrect(0, 0, 1080, 1920, 0), "#3a1f4a", opacity=0.75)
    rays = []
    for i in range(16):
        a0 = math.radians(i * 22.5)
        a1 = math.radians(i * 22.5 + 11)
        rays.append("M540 860 L%s %s L%s %sZ" % (540 + 1800 * math.cos(a0),
                                                 860 + 1800 * math.sin(a0),
                                                 540 + 1800 * math.cos(a1),
                                                 860 + 1800 * math.sin(a1)))
    d.flat(" ".join(rays), "#ffd36a", opacity=0.18)
    d.flat(circle(540, 860, 420), d.radgrad("#fff0b0", "#fff0b0", 0.5, 0.0))
    cat.save(U + "popup_background_royal.svg", d, "festive rays behind level-up popups")
    # The same rays on their own, fading out from a warm middle: the sunshine particle.
    d = ui(400, 400)
    rays = []
    for i in range(12):
        a0 = math.radians(i * 30)
        a1 = math.radians(i * 30 + 13)
        rays.append("M200 200 L%s %s L%s %sZ" % (200 + 200 * math.cos(a0), 200 + 200 * math.sin(a0),
                                                 200 + 200 * math.cos(a1), 200 + 200 * math.sin(a1)))
    d.flat(" ".join(rays), d.radgrad("#fff3b0", "#ffd36a", 0.9, 0.0))
    d.flat(circle(200, 200, 70), d.radgrad("#fffbe0", "#fff0b0", 0.95, 0.0))
    cat.save(U + "sunshine.svg", d, "sunshine rays, transparent, for the unlock particles")
    # One tile of ruled paper, transparent between the rules: laid over a paper panel it scrolls
    # with a list, and tiled behind the store's shelves it gives them a page to stand on.
    d = ui(128, 64)
    # Pale and opaque: faint on the cream paper it lies on, without relying on transparency.
    d.flat(rrect(0, 30, 128, 4, 0), "#ead7b6")
    d.flat(rrect(0, 62, 128, 2, 0), "#f1e3ca")
    cat.save(U + "paper_tile.svg", d, "one tile of ruled paper lines, transparent")


def transition_wipe(cat):
    # A mask rather than a painted shape: white all over but for a round hole; the screen
    # transition tints it and scales it so the hole closes over the old screen and opens again.
    w = h = 400
    text = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<path fill-rule="evenodd" fill="#ffffff" d="M0 0 H%d V%d H0 Z M200 2 A198 198 0 1 0 200.01 2 Z"/>\n'
            '</svg>\n' % (w, h, w, h, w, h))
    cat.save_markup(U + "transition_wipe.svg", text, w, h, (0.5, 0.5),
                    "ring of the round screen transition: white (tinted in the scene) with a round hole")


def build(cat):
    paper(cat, "paper_large", 960, 1400, "large paper panel (results, quests, settings)")
    paper(cat, "paper_small", 860, 700, "small paper panel (new ingredient, fail, message)")
    paper(cat, "paper_tutorial", 960, 1500, "tutorial paper with two tape strips", tape=True)
    d = ui(240, 250)
    d.shape(rrect(8, 18, 224, 224, 54), darker(ORANGE, 0.35), band=0, hl=False)
    d.shape(rrect(8, 8, 224, 222, 54), ORANGE, band=16, hl_box=(34, 20, 140, 56),
            hl_opacity=0.6)
    cat.save(U + "button_plain.svg", d, "back of a plain button; an icon goes over it")
    pill_button(cat, "button_text", 480, 160, GREEN, "text button (slice 70 px ends)")
    pill_button(cat, "button_price", 360, 150, YELLOW, "price button; coin or gem icon at its left")
    pill_button(cat, "button_text_disabled", 480, 160, "#b9b4b0", "text button, not interactable")
    icons_and_round_buttons(cat)
    coin(cat)
    gem(cat)
    combo(cat)
    experience(cat)
    time_icon(cat)
    for m in ("happy", "normal", "sad"):
        face(cat, m)
    progress_bar(cat)
    checkboxes(cat)
    slider(cat)
    tabs(cat)
    dots(cat)
    chest(cat, False)
    chest(cat, True)
    trumpet(cat)
    day_banner(cat)
    fail_edge(cat)
    loading_plate(cat)
    rarity(cat)
    popup_backgrounds(cat)
    transition_wipe(cat)
