"""The game's desktop icon: a rabbit chef's head in its hat beside a stacked burger, on a
warm rounded square. Put together from the rabbit parts so it always matches them."""

import math

from kit import Doc, OUTLINE, circle, darker, ellipse, embed, lighter, rrect, smooth

R = "characters/rabbit/"


def build(cat):
    d = Doc(512, 512, pivot=(0.5, 0.5), units="canvas")
    d.shape(rrect(12, 16, 488, 488, 110), "#e2772f", band=0, hl=False)
    d.shape(rrect(12, 10, 488, 484, 110), "#ffb347", band=26, shadow_col="#f28f3a",
            hl_box=(50, 30, 300, 110), hl_opacity=0.45)
    rays = []
    for i in range(12):
        a0, a1 = math.radians(i * 30), math.radians(i * 30 + 14)
        rays.append("M256 250 L%s %s L%s %sZ" % (256 + 400 * math.cos(a0), 250 + 400 * math.sin(a0),
                                               256 + 400 * math.cos(a1), 250 + 400 * math.sin(a1)))
    cid = d.uid("ic")
    d.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, rrect(15, 13, 482, 478, 106)))
    d.raw('<g clip-path="url(#%s)"><path d="%s" fill="#fff3c4" opacity="0.22"/></g>' %
          (cid, " ".join(rays)))
    def part(rel, x, y, pivot, rot=0.0, s=1.0):
        d.raw(embed(d, cat.text_of(R + rel), x, y, pivot, rot, s))
    # a burger stacked at the lower right
    bx, by = 380, 440
    d.shape(rrect(bx - 92, by - 44, 184, 44, 20), "#f0a040", band=10, hl=False)
    d.shape(rrect(bx - 96, by - 78, 192, 38, 18), "#8a4b2a", band=10, hl=False)
    d.shape(smooth([(bx - 104, by - 80), (bx - 60, by - 98), (bx, by - 84), (bx + 60, by - 98),
                    (bx + 104, by - 80), (bx + 70, by - 70), (bx, by - 74), (bx - 70, by - 70)]),
            "#6fbf3f", band=6, hl=False)
    d.shape(smooth([(bx - 96, by - 86), (bx - 70, by - 150), (bx, by - 170), (bx + 70, by - 150),
                    (bx + 96, by - 86)]), "#f6b04c", band=14, hl_box=(bx - 60, by - 160, bx, by - 130))
    for (x, y) in ((bx - 40, by - 140), (bx + 6, by - 150), (bx + 44, by - 130)):
        d.flat(ellipse(x, y, 8, 4), "#fff4d0")
    # the rabbit's head, facing the burger
    hx, hy = 196, 430
    part("ear_back.svg", hx + 36, hy - 200, (0.5, 0.06), 22, 1.1)
    part("ear_front.svg", hx - 44, hy - 204, (0.5, 0.06), -20, 1.1)
    part("head.svg", hx, hy, (0.56, 0.1), 0, 1.25)
    ex, ey = hx + (95 - 134.4) * 1.25, hy + (92 - 189) * 1.25
    part("eyes_default.svg", ex, ey, (0.5, 0.5), 0, 1.25)
    part("pupils.svg", ex + 8, ey, (0.5, 0.5), 0, 1.25)
    part("eyes_default_lid.svg", ex, ey, (0.5, 0.5), 0, 1.25)
    part("mouth_glad.svg", hx + (73 - 134.4) * 1.25, hy + (142 - 189) * 1.25, (0.5, 0.78), 0, 1.25)
    part("chef_hat.svg", hx - 10, hy - 178, (0.5, 0.1), -6, 0.86)
    cat.save("icon/stackchef.svg", d, "desktop icon of the game (render at 512, 256, 128, 64, 48)")
