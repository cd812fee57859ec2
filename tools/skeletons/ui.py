"""Interface skeletons of the screens: the loading overlay's ingredient, the popup papers,
the fanfare trumpet and the pointer hand. 1 unit is 100 canvas units."""
from skelkit import Skeleton, art_size, IN_OUT, OUT, IN, SNAP, OUT_BACK, IN_BACK, LINEAR, squash, r
import names


def loading_ingredient():
    """The ingredient that pops in and out of the loading overlay."""
    s = Skeleton("loading_ingredient", default_mix=0.1)
    s.bone("root")
    s.bone("piece", "root")
    s.slot("piece", "piece", "piece")
    size = 2.6
    s.region("default", "piece", "piece", "ingredients/icons/0_bun", size, size)
    for n in names.INGREDIENTS:
        s.skin(n)
        s.region(n, "piece", "piece", "ingredients/icons/" + n, size, size)
    # Squashed flat, it springs up stretched, overshoots and settles with a wobble; the pivot
    # is the centre, so a drop is shown by a dip first.
    sq = squash(0.5)
    a = s.anim("crush")
    a.scale("piece", [(0, sq[0], sq[1], OUT), (0.1, 0.78, 1.3, IN_OUT), (0.22, 1.14, 0.88, IN_OUT), (0.34, 0.95, 1.06, IN_OUT),
                      (0.46, 1.02, 0.98, IN_OUT), (0.58, 1, 1)])
    a.translate("piece", [(0, 0, -0.5, OUT), (0.1, 0, 0.22, IN_OUT), (0.24, 0, -0.05, IN_OUT), (0.4, 0, 0)])
    a.rotate("piece", [(0, 0, OUT), (0.12, -8, IN_OUT), (0.26, 5, IN_OUT), (0.4, -2, IN_OUT), (0.58, 0)])
    return s


def grid_mesh(s, slot, name, path, w, h, corner_bones, cols=4, rows=4):
    """A picture on a grid whose vertices follow four corner bones (top-left, top-right,
    bottom-left, bottom-right, unrotated, at the corners) with bilinear weights."""
    uvs, verts, tris = [], [], []
    idx = {b: s.bone_names[b] for b in corner_bones}
    tl, tr, bl, br = corner_bones
    corners = {tl: (-w / 2, h / 2), tr: (w / 2, h / 2), bl: (-w / 2, -h / 2), br: (w / 2, -h / 2)}
    for j in range(rows + 1):
        for i in range(cols + 1):
            u, v = i / cols, j / rows
            x, y = -w / 2 + u * w, h / 2 - v * h
            uvs += [r(u), r(v)]
            weights = {tl: (1 - u) * (1 - v), tr: u * (1 - v), bl: (1 - u) * v, br: u * v}
            used = [(b, wt) for b, wt in weights.items() if wt > 1e-6]
            verts.append(len(used))
            for b, wt in used:
                cx, cy = corners[b]
                verts += [idx[b], r(x - cx), r(y - cy), r(wt)]
    for j in range(rows):
        for i in range(cols):
            a = j * (cols + 1) + i
            b, c, d = a + 1, a + cols + 1, a + cols + 2
            tris += [a, b, d, d, c, a]
    s.skins.setdefault("default", {}).setdefault(slot, {})[name] = {
        "type": "mesh", "path": path, "uvs": uvs, "triangles": tris, "vertices": verts}


def paper(rel, picture):
    """A paper panel that lives: its corners lift and settle slowly, never in step."""
    name = rel.split("/")[-1]
    s = Skeleton(name, default_mix=0.3)
    w, h = art_size(picture)
    s.bone("root")
    s.bone("sheet", "root")
    corners = [("corner_tl", -w / 2, h / 2), ("corner_tr", w / 2, h / 2), ("corner_bl", -w / 2, -h / 2),
               ("corner_br", w / 2, -h / 2)]
    for b, x, y in corners:
        s.bone(b, "sheet", x=x, y=y)
    s.slot("paper", "sheet", "paper")
    grid_mesh(s, "paper", "paper", picture, w, h, [c[0] for c in corners])
    a = s.anim("idle")
    p = 4.0
    lift = 0.06 * max(w, h) / 10
    for k, (b, x, y) in enumerate(corners):
        ph = [0.0, 0.3, 0.55, 0.8][k]
        sx = -1 if x < 0 else 1
        sy = 1 if y > 0 else -1
        t0 = p * ph
        keys = [(0, 0, 0, IN_OUT)]
        for t, f in ((p * 0.25, 1), (p * 0.5, 0.2), (p * 0.75, 0.7)):
            tt = (t + t0) % p
            keys.append((tt, sx * lift * 0.3 * f, sy * lift * f, IN_OUT))
        keys = sorted(keys, key=lambda k: k[0])
        keys.append((p, 0, 0))
        a.translate(b, keys)
    a.scale("sheet", [(0, 1, 1, IN_OUT), (p * 0.5, 1.004, 0.996, IN_OUT), (p, 1, 1)])
    return s


def trumpet():
    """A fanfare trumpet, mouthpiece at the origin and the bell to the right."""
    s = Skeleton("trumpet", default_mix=0.2)
    s.bone("root")
    s.bone("trumpet", "root")
    s.bone("bell", "trumpet", x=2.6)
    s.slot("trumpet", "trumpet", "trumpet")
    w, h = art_size("ui/trumpet", 0.01)
    # pivot (0.1, 0.5): the mouthpiece
    s.region("default", "trumpet", "trumpet", "ui/trumpet", w, h, x=(0.5 - 0.1) * w)
    # Play: a breath in (the trumpet dips), then it lifts and blasts two beats per loop, each
    # beat a push along its length with the bell flaring.
    a = s.anim("play")
    beat = 0.42
    rot, sc = [(0, 0, IN_OUT)], [(0, 1, 1, IN_OUT)]
    for i in range(2):
        t = i * beat
        rot += [(t + 0.06, -4, SNAP), (t + 0.14, 9, OUT), (t + beat * 0.8, 5, IN_OUT)]
        sc += [(t + 0.06, 0.95, 1.04, SNAP), (t + 0.14, 1.1, 0.92, OUT), (t + 0.26, 0.98, 1.03, IN_OUT), (t + beat * 0.8, 1, 1, IN_OUT)]
    rot.append((2 * beat, 0))
    sc.append((2 * beat, 1, 1))
    a.rotate("trumpet", rot)
    a.scale("trumpet", sc)
    a.translate("trumpet", [(0, 0, 0, IN_OUT), (0.14, -0.06, 0.03, OUT), (beat, 0, 0, IN_OUT), (beat + 0.14, -0.06, 0.03, OUT),
                            (2 * beat, 0, 0)])
    return s


def hand():
    """The pointer hand: a rabbit paw that presses where the player touches."""
    s = Skeleton("hand", default_mix=0.1)
    s.bone("root")
    # The paw's tip touches at the origin; the paw sits above and to the right of it.
    s.bone("hand", "root", x=0.35, y=0.45, rotation=20)
    w, h = art_size("characters/rabbit/paw_front")
    size = 1.8
    s.slot("hand", "hand", "hand")
    s.region("default", "hand", "hand", "characters/rabbit/paw_front", w * size, h * size, rotation=180)
    # Click: a quick lift (anticipation), a press that squashes the paw, a springy release.
    a = s.anim("click")
    a.translate("hand", [(0, 0, 0, OUT), (0.06, 0.06, 0.1, IN), (0.14, -0.08, -0.12, SNAP), (0.24, -0.06, -0.1, OUT),
                         (0.36, 0.03, 0.04, IN_OUT), (0.48, 0, 0)])
    a.scale("hand", [(0, 1, 1, OUT), (0.06, 0.96, 1.05, IN), (0.14, 1.12, 0.84, SNAP), (0.24, 1.1, 0.86, OUT),
                     (0.36, 0.96, 1.04, IN_OUT), (0.48, 1, 1)])
    a.rotate("hand", [(0, 0, OUT), (0.06, 4, IN), (0.14, -6, SNAP), (0.36, 2, IN_OUT), (0.48, 0)])
    # Press and hold, then the release on its own.
    a = s.anim("click_start")
    a.translate("hand", [(0, 0, 0, OUT), (0.06, 0.06, 0.1, IN), (0.14, -0.08, -0.12, OUT), (0.3, -0.07, -0.11)])
    a.scale("hand", [(0, 1, 1, OUT), (0.06, 0.96, 1.05, IN), (0.14, 1.12, 0.84, OUT), (0.3, 1.1, 0.86)])
    a.rotate("hand", [(0, 0, OUT), (0.06, 4, IN), (0.14, -6, OUT), (0.3, -5)])
    a = s.anim("click_end")
    a.translate("hand", [(0, -0.07, -0.11, OUT), (0.1, 0.04, 0.06, IN_OUT), (0.22, -0.01, -0.01, IN_OUT), (0.32, 0, 0)])
    a.scale("hand", [(0, 1.1, 0.86, OUT), (0.1, 0.94, 1.07, IN_OUT), (0.22, 1.02, 0.98, IN_OUT), (0.32, 1, 1)])
    a.rotate("hand", [(0, -5, OUT), (0.1, 3, IN_OUT), (0.32, 0)])
    return s


def build():
    return {
        "ui/loading_ingredient": loading_ingredient(),
        "ui/paper_large": paper("ui/paper_large", "ui/paper_large"),
        "ui/paper_small": paper("ui/paper_small", "ui/paper_small"),
        "ui/paper_tutorial": paper("ui/paper_tutorial", "ui/paper_tutorial"),
        "ui/trumpet": trumpet(),
        "ui/hand": hand(),
    }
