#!/usr/bin/env python3
"""Test compositions: a rabbit chef put together from its parts (on foot and riding the
snail) in front of every scenery, written as SVG and PNG for looking at.

usage: compose.py OUTDIR
"""

import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.normpath(os.path.join(HERE, "..", "..", "content", "art"))

_n = [0]


def part(parts, rel, x, y, rot=0.0, scale=1.0, flip=False, opacity=None):
    with open(os.path.join(ART, rel)) as f:
        s = f.read()
    w = float(re.search(r'width="([\d.]+)"', s).group(1))
    h = float(re.search(r'height="([\d.]+)"', s).group(1))
    px, py = PIVOTS[rel]
    _n[0] += 1
    p = "q%d_" % _n[0]
    s = s.replace('id="', 'id="' + p).replace("url(#", "url(#" + p)
    inner = s[s.index(">", s.index("<svg")) + 1:s.rindex("</svg>")]
    ox, oy = px * w, (1 - py) * h
    sx = -scale if flip else scale
    op = "" if opacity is None else ' opacity="%s"' % opacity
    parts.append('<g transform="translate(%s %s) rotate(%s) scale(%s %s) translate(%s %s)"%s>'
                 '%s</g>' % (x, y, rot, sx, scale, -ox, -oy, op, inner))


PIVOTS = {}


def load_pivots():
    """The pivots as the generator gives them (drawn in memory; nothing is written)."""
    sys.dont_write_bytecode = True
    sys.path.insert(0, HERE)
    import build
    for rel, _, pivot, _ in build.draw().rows:
        PIVOTS[rel] = tuple(float(v) for v in pivot.strip("()").split(","))


R = "characters/rabbit/"
# where the eyes and the mouth sit on the head picture (px from its top left)
EYE_X, EYE_Y = 104, 92
S = "characters/snail/"


def rabbit(parts, x, y, size=3, eyes="default", mouth="default", hat=True, s=1.0,
           riding=False, tears=False):
    """Rabbit standing with its feet at (x, y); world px; faces left."""
    def P(rel, dx, dy, rot=0.0, sc=1.0):
        part(parts, rel, x + dx * s, y + dy * s, rot, sc * s)
    bw = [150, 176, 204, 234, 266][size - 1]
    bh = [172, 178, 184, 190, 196][size - 1] + 24
    hip = -60
    top = hip - bh * 0.92 + 12
    if not riding:
        P(R + "leg_back.svg", bw * 0.2, hip - 10)
        P(R + "foot_back.svg", bw * 0.26, -16)
    P(R + "arm_back.svg", bw * 0.32, top + 40, -20)
    P(R + "paw_back.svg", bw * 0.32 + 34, top + 150)
    P(R + "ear_back.svg", 30, top - 132, 14)
    P(R + "tail.svg", bw * 0.45, hip - 30)
    P(R + "grey_%d.svg" % size, 0, hip + 14)
    if not riding:
        P(R + "leg_front.svg", -bw * 0.16, hip)
        P(R + "foot_front.svg", -bw * 0.18, -10)
    hx, hy = -14, top + 28
    P(R + "head.svg", hx, hy)
    P(R + "ear_front.svg", -14, top - 138, -8)
    # head picture: pivot (0.56, 0.1) of 240 x 210 = (134.4, 189) from its top left
    P(R + "eyes_%s.svg" % eyes, hx + (EYE_X - 134.4), hy + (EYE_Y - 189))
    P(R + "pupils.svg", hx + (EYE_X - 134.4) - 6, hy + (EYE_Y - 189))
    P(R + "eyes_%s_lid.svg" % eyes, hx + (EYE_X - 134.4), hy + (EYE_Y - 189))
    if tears:
        P(R + "eyes_cry_tears.svg", hx + (EYE_X - 134.4), hy + (EYE_Y - 189))
    P(R + "mouth_%s.svg" % mouth, hx + (73 - 134.4), hy + (142 - 189))
    if hat:
        P(R + "chef_hat.svg", hx + 6, hy - 158, -6, 0.9)
    P(R + "arm_front.svg", -bw * 0.3, top + 44, 30)
    P(R + "paw_front.svg", -bw * 0.3 - 60, top + 140)


def snail(parts, x, y, body=1, shell=3, pattern=2, s=1.0):
    def P(rel, dx, dy, rot=0.0, sc=1.0, opacity=None):
        part(parts, rel, x + dx * s, y + dy * s, rot, sc * s, opacity=opacity)
    P(S + "tentacle_1_%d.svg" % body, -150, -110, -18)
    P(S + "tentacle_1_%d.svg" % body, -120, -116, 10)
    P(S + "snail_body_1_%d.svg" % body, 0, 0)
    P(S + "shell_1_%d.svg" % shell, 30, -70)
    P(S + "pattern_1_%d.svg" % pattern, 30, -70, opacity=0.55)


def scene(out, loc, stormy):
    parts = []
    suf = "_stormy" if stormy else ""
    W, H = 1080, 1920
    for layer in ("sky", "back", "middle"):
        rel = "scenery/location_%d_%s%s.svg" % (loc, layer, suf)
        if rel in PIVOTS:
            part(parts, rel, W / 2, H / 2)
    if stormy:
        snail(parts, 560, 1520, body=2, shell=4, pattern=5)
        rabbit(parts, 580, 1440, size=5, eyes="angry", mouth="serious", riding=True)
    else:
        rabbit(parts, 380, 1500, size=2, eyes="default", mouth="glad")
        rabbit(parts, 760, 1500, size=4, eyes="shocked", mouth="omg", hat=False)
    rel = "scenery/location_%d_front%s.svg" % (loc, suf)
    if rel in PIVOTS:
        part(parts, rel, W / 2, H / 2)
    if stormy and "scenery/storm_rain.svg" in PIVOTS:
        part(parts, "scenery/storm_rain.svg", W / 2, H / 2)
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           '<rect width="%d" height="%d" fill="#ffffff"/>%s</svg>' % (W, H, W, H, W, H,
                                                                    "".join(parts)))
    name = os.path.join(out, "scene_%d%s" % (loc, suf))
    with open(name + ".svg", "w") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "-z", "0.4", "-o", name + ".png", name + ".svg"], check=True)
    return name + ".png"


def line_up(out):
    parts = []
    exprs = [("default", "default"), ("shocked", "omg"), ("sad", "sad"), ("angry", "serious"),
             ("suspicious", "serious"), ("frustrated", "sad"), ("relaxed", "glad"),
             ("blink", "default"), ("default", "excited"), ("shocked", "super_excited")]
    for i, (e, m) in enumerate(exprs):
        rabbit(parts, 150 + (i % 5) * 300, 560 + (i // 5) * 600, size=(i % 5) + 1, eyes=e,
               mouth=m, hat=(i % 2 == 0), tears=(e == "sad"))
    snail(parts, 1700, 560, body=1, shell=1, pattern=3)
    snail(parts, 1700, 1160, body=2, shell=3, pattern=8)
    rabbit(parts, 1680, 1080, size=3, eyes="relaxed", mouth="glad", riding=True)
    W, H = 1950, 1250
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           '<rect width="%d" height="%d" fill="#cfe3ea"/>%s</svg>' % (W, H, W, H, W, H,
                                                                    "".join(parts)))
    name = os.path.join(out, "rabbits")
    with open(name + ".svg", "w") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "-z", "0.5", "-o", name + ".png", name + ".svg"], check=True)
    return name + ".png"


def map_cards(out):
    """The five cards on the map land: back circle, sky, ring, a rabbit, ribbon, locks."""
    parts = []
    part(parts, "map/map_land.svg", 540, 1900)
    ys = [3300, 2600, 1900, 1200, 500]
    for i, y in enumerate(ys):
        x = 540 + (220 if i % 2 else -220)
        locked = i >= 3
        part(parts, "map/back_circle_%s.svg" % ("locked" if locked else "full"), x, y)
        part(parts, "map/map_sky_%d.svg" % i, x, y)
        if not locked:
            rabbit(parts, x - 20, y + 170, size=(i % 5) + 1, eyes="default", mouth="glad",
                   s=0.75)
        part(parts, "map/location_card_%d.svg" % i, x, y)
        if locked:
            part(parts, "map/map_circle_lock.svg", x, y)
        part(parts, "map/card_ribbon.svg", x, y + 250)
        if i == 2:
            part(parts, "map/map_lock.svg", x + 200, y - 200)
        if i < 3:
            part(parts, "map/map_progress_lock.svg", x + 230, y + 180)
    part(parts, "map/map_cloud_1.svg", 300, 2250)
    part(parts, "map/map_cloud_2.svg", 850, 1500)
    part(parts, "map/map_cloud_3.svg", 400, 800)
    W, H = 1080, 3800
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           '%s</svg>' % (W, H, W, H, "".join(parts)))
    name = os.path.join(out, "map")
    with open(name + ".svg", "w") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "-z", "0.25", "-o", name + ".png", name + ".svg"], check=True)
    return name + ".png"


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/art_compose"
    os.makedirs(out, exist_ok=True)
    load_pivots()
    print(line_up(out))
    print(map_cards(out))
    for loc in range(5):
        for stormy in (False, True):
            if "scenery/location_%d_sky%s.svg" % (loc, "_stormy" if stormy else "") in PIVOTS:
                print(scene(out, loc, stormy))


if __name__ == "__main__":
    main()
