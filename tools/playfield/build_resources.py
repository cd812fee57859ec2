#!/usr/bin/env python3
"""The play field's resources made from the picture set (Python 3, no extra packages).

  content/art/ingredient_outlines/<name>.svg   the "Outlines" assets: one closed outline per
                                               ingredient (and "hidden"), traced from its
                                               silhouette in content/art/ingredients/silhouettes
  content/art/cloud_icons/<Kind>CloudIcon.svg  the "CloudIcons" assets: a preview of each
                                               requirement icon, naming the skeleton that draws
                                               it and, for the multiply icon, its digit pictures

Run it again after changing the silhouettes or the cloud pictures:

  python3 tools/playfield/build_resources.py

Tracing: the silhouette is filled on a grid of 2-pixel cells (its shapes and strokes), grown by
the outline's clearance, and every filled cell becomes two triangles of a grid mesh. The
outline is that mesh's boundary: the edges that belong to one triangle only, walked from
vertex to vertex. When a silhouette falls apart into several loops (or has holes) the loop
enclosing the most area is kept. The staircase of cell corners is then simplified and
resampled along a smooth closed curve into pieces of about 0.075 units. Each outline picture
shares its silhouette's canvas, so it lies on the ingredient when drawn over it; the game reads
its polygon's points.
"""
import math
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ART = os.path.join(ROOT, "content", "art")
SILHOUETTES = os.path.join(ART, "ingredients", "silhouettes")
OUTLINES = os.path.join(ART, "ingredient_outlines")
CLOUD_ICONS = os.path.join(ART, "cloud_icons")

CELL = 2.0          # grid cell in picture pixels (100 a unit)
CLEARANCE = 4.0     # the outline runs this far outside the silhouette
SEGMENT = 7.5       # 0.075 units
OUTLINE_COLOUR = "#fff6d8"

# ------------------------------------------------------------------ reading the silhouettes

NUM = r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?"


def attrs(tag_text):
    return dict(re.findall(r'([\w:-]+)="([^"]*)"', tag_text))


def flatten_path(d):
    """Subpaths of an absolute-command path (M L H V Q C Z) as point lists, curves sampled."""
    tokens = re.findall(r"[MLHVQCZmlhvqcz]|" + NUM, d)
    subpaths, cur, pos, start, cmd, i = [], [], (0.0, 0.0), (0.0, 0.0), None, 0

    def num():
        nonlocal i
        v = float(tokens[i])
        i += 1
        return v

    while i < len(tokens):
        t = tokens[i]
        if re.fullmatch(r"[A-Za-z]", t):
            cmd = t
            i += 1
            if cmd in "Zz":
                if cur:
                    subpaths.append(cur)
                cur, pos = [], start
                continue
        if cmd is None:
            raise ValueError("path data must start with a command")
        c = cmd.upper()
        if cmd.islower():
            raise ValueError("relative path commands are not used by the silhouettes")
        if c == "M":
            if cur:
                subpaths.append(cur)
            pos = (num(), num())
            start, cur, cmd = pos, [pos], "L"
        elif c == "L":
            pos = (num(), num())
            cur.append(pos)
        elif c == "H":
            pos = (num(), pos[1])
            cur.append(pos)
        elif c == "V":
            pos = (pos[0], num())
            cur.append(pos)
        elif c == "Q":
            p1, p2, p0 = (num(), num()), (num(), num()), pos
            for k in range(1, 13):
                u = k / 12
                cur.append(((1 - u) ** 2 * p0[0] + 2 * (1 - u) * u * p1[0] + u * u * p2[0],
                            (1 - u) ** 2 * p0[1] + 2 * (1 - u) * u * p1[1] + u * u * p2[1]))
            pos = p2
        elif c == "C":
            p1, p2, p3, p0 = (num(), num()), (num(), num()), (num(), num()), pos
            for k in range(1, 17):
                u = k / 16
                a, b, cc, dd = (1 - u) ** 3, 3 * (1 - u) ** 2 * u, 3 * (1 - u) * u * u, u ** 3
                cur.append((a * p0[0] + b * p1[0] + cc * p2[0] + dd * p3[0],
                            a * p0[1] + b * p1[1] + cc * p2[1] + dd * p3[1]))
            pos = p3
        else:
            raise ValueError("unsupported path command " + cmd)
    if cur:
        subpaths.append(cur)
    return subpaths


def ellipse_points(cx, cy, rx, ry, n=72):
    return [(cx + rx * math.cos(2 * math.pi * k / n), cy + ry * math.sin(2 * math.pi * k / n)) for k in range(n)]


def rect_points(x, y, w, h, rx, ry):
    rx, ry = min(rx, w / 2), min(ry, h / 2)
    if rx <= 0 or ry <= 0:
        return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
    pts = []
    for cx, cy, a0 in ((x + w - rx, y + ry, -90), (x + w - rx, y + h - ry, 0), (x + rx, y + h - ry, 90),
                       (x + rx, y + ry, 180)):
        for k in range(10):
            a = math.radians(a0 + 90 * k / 9)
            pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return pts


def read_shapes(svg):
    """(filled subpath lists, stroked (points, closed, half width) list) of a silhouette."""
    fills, strokes = [], []
    for tag, body in re.findall(r"<(path|ellipse|rect|circle)\b([^>]*)>", svg):
        a = attrs(body)
        if tag == "path":
            sub = flatten_path(a["d"])
            closed = "z" in a["d"].lower()
        elif tag == "ellipse" or tag == "circle":
            r = float(a.get("r", 0))
            sub = [ellipse_points(float(a.get("cx", 0)), float(a.get("cy", 0)), float(a.get("rx", r)),
                                  float(a.get("ry", r)))]
            closed = True
        else:
            rx = float(a.get("rx", a.get("ry", 0)))
            sub = [rect_points(float(a.get("x", 0)), float(a.get("y", 0)), float(a["width"]), float(a["height"]),
                               rx, float(a.get("ry", rx)))]
            closed = True
        if a.get("fill", "black") != "none":
            fills.append(sub)
        sw = float(a.get("stroke-width", 1)) if a.get("stroke", "none") != "none" else 0
        for s in sub:
            if sw > 0:
                strokes.append((s, closed or a.get("fill", "black") != "none", sw / 2))
    return fills, strokes


# ------------------------------------------------------------------ filling the grid

def inside(subpaths, x, y):
    wn = 0
    for pts in subpaths:
        n = len(pts)
        for k in range(n):
            (x0, y0), (x1, y1) = pts[k], pts[(k + 1) % n]
            if y0 <= y < y1 and (x1 - x0) * (y - y0) - (x - x0) * (y1 - y0) > 0:
                wn += 1
            elif y1 <= y < y0 and (x1 - x0) * (y - y0) - (x - x0) * (y1 - y0) < 0:
                wn -= 1
    return wn != 0


def seg_dist2(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    L = dx * dx + dy * dy
    t = 0 if L == 0 else max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / L))
    qx, qy = x0 + t * dx - px, y0 + t * dy - py
    return qx * qx + qy * qy


def fill_grid(svg):
    root = attrs(re.search(r"<svg\b([^>]*)>", svg).group(1))
    vx, vy, vw, vh = (float(v) for v in root["viewBox"].split())
    cols, rows = int(math.ceil(vw / CELL)), int(math.ceil(vh / CELL))
    fills, strokes = read_shapes(svg)
    # Edges within reach of a cell centre: strokes grown by the clearance, and fill edges.
    reach_edges = []
    for pts, closed, hw in strokes:
        n = len(pts)
        for k in range(n if closed else n - 1):
            reach_edges.append((pts[k], pts[(k + 1) % n], hw + CLEARANCE))
    for sub in fills:
        for pts in sub:
            n = len(pts)
            for k in range(n):
                reach_edges.append((pts[k], pts[(k + 1) % n], CLEARANCE))
    grid = [[False] * cols for _ in range(rows)]
    for r in range(rows):
        y = vy + (r + 0.5) * CELL
        for c in range(cols):
            x = vx + (c + 0.5) * CELL
            hit = any(inside(sub, x, y) for sub in fills)
            if not hit:
                for (x0, y0), (x1, y1), w in reach_edges:
                    if min(x0, x1) - w <= x <= max(x0, x1) + w and min(y0, y1) - w <= y <= max(y0, y1) + w \
                            and seg_dist2(x, y, x0, y0, x1, y1) <= w * w:
                        hit = True
                        break
            grid[r][c] = hit
    return grid, (vx, vy, vw, vh), root


# ------------------------------------------------------------------ the mesh and its boundary

def grid_mesh(grid):
    """Vertices (cell corners) and two triangles per filled cell, all wound the same way."""
    rows, cols = len(grid), len(grid[0])
    vid = lambda r, c: r * (cols + 1) + c
    triangles = []
    for r in range(rows):
        for c in range(cols):
            if grid[r][c]:
                a, b, cc, d = vid(r, c), vid(r, c + 1), vid(r + 1, c + 1), vid(r + 1, c)
                triangles += [(a, b, cc), (a, cc, d)]
    return triangles, vid


def boundary_loops(triangles):
    """Every loop of the edges that belong to exactly one triangle, in the triangles' direction."""
    uses, directed = {}, []
    for t in triangles:
        for k in range(3):
            a, b = t[k], t[(k + 1) % 3]
            key = (min(a, b), max(a, b))
            uses[key] = uses.get(key, 0) + 1
            directed.append((a, b))
    nxt = {}
    for a, b in directed:
        if uses[(min(a, b), max(a, b))] == 1:
            nxt.setdefault(a, []).append(b)
    loops, used = [], set()
    for start in sorted(nxt):
        for first in nxt[start]:
            if (start, first) in used:
                continue
            loop, a, b = [start], start, first
            while True:
                used.add((a, b))
                if b == start:
                    break
                loop.append(b)
                # At a corner where two loops touch, keep turning the same way.
                options = [n for n in nxt.get(b, []) if (b, n) not in used]
                if not options:
                    break
                a, b = b, options[0]
            loops.append(loop)
    return loops


def area(pts):
    return 0.5 * sum(pts[k][0] * pts[(k + 1) % len(pts)][1] - pts[(k + 1) % len(pts)][0] * pts[k][1]
                     for k in range(len(pts)))


def simplify(pts, eps):
    """Douglas-Peucker on a closed loop."""
    def dp(seq):
        if len(seq) < 3:
            return seq
        (x0, y0), (x1, y1) = seq[0], seq[-1]
        best, bi = -1, 0
        for k in range(1, len(seq) - 1):
            d = seg_dist2(seq[k][0], seq[k][1], x0, y0, x1, y1)
            if d > best:
                best, bi = d, k
        if best <= eps * eps:
            return [seq[0], seq[-1]]
        return dp(seq[:bi + 1])[:-1] + dp(seq[bi:])
    # Split at the two farthest-apart points so both halves are open chains.
    far = max(range(len(pts)), key=lambda k: (pts[k][0] - pts[0][0]) ** 2 + (pts[k][1] - pts[0][1]) ** 2)
    a = dp(pts[:far + 1])
    b = dp(pts[far:] + [pts[0]])
    return a[:-1] + b[:-1]


def smooth_loop(pts, segment):
    """Closed Catmull-Rom curve through the points, resampled at even steps."""
    n = len(pts)
    dense = []
    for k in range(n):
        p0, p1, p2, p3 = pts[(k - 1) % n], pts[k], pts[(k + 1) % n], pts[(k + 2) % n]
        for s in range(8):
            t = s / 8
            t2, t3 = t * t, t * t * t
            dense.append(tuple(0.5 * (2 * p1[i] + (p2[i] - p0[i]) * t + (2 * p0[i] - 5 * p1[i] + 4 * p2[i] - p3[i]) * t2
                                      + (3 * p1[i] - p0[i] - 3 * p2[i] + p3[i]) * t3) for i in (0, 1)))
    dense.append(dense[0])
    lengths = [math.dist(dense[k], dense[k + 1]) for k in range(len(dense) - 1)]
    total = sum(lengths)
    count = max(8, round(total / segment))
    step, out, walked, target = total / count, [dense[0]], 0.0, total / count
    for k, L in enumerate(lengths):
        while L > 0 and walked + L >= target and len(out) < count:
            u = (target - walked) / L
            out.append((dense[k][0] + (dense[k + 1][0] - dense[k][0]) * u,
                        dense[k][1] + (dense[k + 1][1] - dense[k][1]) * u))
            target += step
        walked += L
    return out


def components(grid):
    rows, cols = len(grid), len(grid[0])
    seen, count = [[False] * cols for _ in range(rows)], 0
    for r in range(rows):
        for c in range(cols):
            if grid[r][c] and not seen[r][c]:
                count += 1
                stack = [(r, c)]
                seen[r][c] = True
                while stack:
                    y, x = stack.pop()
                    for ny, nx in ((y + 1, x), (y - 1, x), (y, x + 1), (y, x - 1)):
                        if 0 <= ny < rows and 0 <= nx < cols and grid[ny][nx] and not seen[ny][nx]:
                            seen[ny][nx] = True
                            stack.append((ny, nx))
    return count


def morph(grid, k, grow):
    """Square dilation (grow) or erosion by k cells, row pass then column pass."""
    rows, cols = len(grid), len(grid[0])
    pick = any if grow else all
    rowpass = [[pick(grid[r][max(0, c - k):c + k + 1]) if grow else
                (c - k >= 0 and c + k < cols and all(grid[r][c - k:c + k + 1])) for c in range(cols)] for r in range(rows)]
    out = [[False] * cols for _ in range(rows)]
    for c in range(cols):
        col = [rowpass[r][c] for r in range(rows)]
        for r in range(rows):
            if grow:
                out[r][c] = any(col[max(0, r - k):r + k + 1])
            else:
                out[r][c] = r - k >= 0 and r + k < rows and all(col[r - k:r + k + 1])
    return out


def close_gaps(grid):
    """Pieces that lie apart (herb flakes, olive slices) get one outline around them all."""
    if components(grid) <= 1:
        return grid
    rows, cols = len(grid), len(grid[0])
    for k in range(2, 40, 2):
        # Room around the picture so the growth is not cut off at the canvas edge.
        pad = [[False] * (cols + 2 * k) for _ in range(k)]
        big = pad + [[False] * k + row + [False] * k for row in grid] + [r[:] for r in pad]
        closed = morph(morph(big, k, True), k, False)
        if components(closed) == 1:
            return [row[k:k + cols] for row in closed[k:k + rows]]
    return grid


def trace(svg):
    grid, (vx, vy, vw, vh), root = fill_grid(svg)
    grid = close_gaps(grid)
    triangles, _ = grid_mesh(grid)
    cols = len(grid[0])
    loops = boundary_loops(triangles)
    if not loops:
        raise ValueError("nothing to trace")
    pos = lambda v: (vx + (v % (cols + 1)) * CELL, vy + (v // (cols + 1)) * CELL)
    best = max((([pos(v) for v in loop]) for loop in loops), key=lambda pts: abs(area(pts)))
    return smooth_loop(simplify(best, CELL * 0.75), SEGMENT), root


def write_outline(name, svg):
    pts, root = trace(svg)
    points = " ".join("%.2f,%.2f" % p for p in pts)
    out = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:sc="urn:stackchef:art" sc:pivot="0.5 0.5" '
           'sc:segment="0.075" width="%s" height="%s" viewBox="%s">'
           '<polygon points="%s" fill="none" stroke="%s" stroke-width="8" stroke-linejoin="round"/></svg>\n'
           % (root["width"], root["height"], root["viewBox"], points, OUTLINE_COLOUR))
    with open(os.path.join(OUTLINES, name + ".svg"), "w") as f:
        f.write(out)
    return len(pts)


# ------------------------------------------------------------------ cloud icons

def inner(svg_path):
    """The drawing of a picture and its viewBox and size, to nest it in a preview."""
    text = open(svg_path).read()
    root = attrs(re.search(r"<svg\b([^>]*)>", text).group(1))
    body = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
    return body, root["viewBox"], float(root["width"]), float(root["height"])


def nested(path, cx, cy, scale=1.0):
    body, vb, w, h = inner(os.path.join(ART, path + ".svg"))
    w, h = w * scale, h * scale
    return '<svg x="%.1f" y="%.1f" width="%.1f" height="%.1f" viewBox="%s">%s</svg>' % (cx - w / 2, cy - h / 2, w, h,
                                                                                      vb, body)


# Kind -> (skeleton, parts of the preview as (picture, x, y, scale) in pixels around the centre).
ICONS = {
    "RemoveCloudIcon": ("cloud_icons/remove", [("ingredients/icons/0_tomato", 0, 0, 1), ("clouds/sign_remove", 42, 42, 1)]),
    "AddCloudIcon": ("cloud_icons/add", [("ingredients/icons/0_cheese", 0, 0, 1), ("clouds/sign_add", 42, 42, 1)]),
    "MultiplyCloudIcon": ("cloud_icons/multiply", [("ingredients/icons/0_beef_patty", 0, 0, 1),
                                                   ("clouds/sign_multiply", 42, 42, 1), ("clouds/digit_2", 70, 0, 1)]),
    "ReplaceCloudIcon": ("cloud_icons/replace", [("ingredients/icons/0_lettuce", -55, 0, 0.8),
                                                 ("ingredients/icons/0_pickles", 55, 0, 0.8),
                                                 ("clouds/sign_add", -21, 34, 0.8), ("clouds/sign_remove", 89, 34, 0.8),
                                                 ("clouds/arrow_1", 0, -62, 0.55), ("clouds/arrow_2", 0, 62, 0.55)]),
}


def write_cloud_icon(kind):
    skeleton, parts = ICONS[kind]
    extra = ""
    if kind == "MultiplyCloudIcon":
        digits, widths = [], []
        for k in range(1, 10):
            _, _, w, _ = inner(os.path.join(ART, "clouds", "digit_%d.svg" % k))
            digits.append("digit_%d" % k)
            widths.append("%g" % (w / 100))
        extra = ' sc:digits="%s" sc:digit-widths="%s"' % (" ".join(digits), " ".join(widths))
    body = "".join(nested(p, x, y, s) for p, x, y, s in parts)
    out = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:sc="urn:stackchef:art" sc:pivot="0.5 0.5" '
           'sc:class="%s" sc:skeleton="%s"%s width="240" height="200" viewBox="-120 -100 240 200">%s</svg>\n'
           % (kind, skeleton, extra, body))
    with open(os.path.join(CLOUD_ICONS, kind + ".svg"), "w") as f:
        f.write(out)


def main():
    os.makedirs(OUTLINES, exist_ok=True)
    os.makedirs(CLOUD_ICONS, exist_ok=True)
    names = sorted(f[:-4] for f in os.listdir(SILHOUETTES) if f.endswith(".svg"))
    for name in names:
        try:
            n = write_outline(name, open(os.path.join(SILHOUETTES, name + ".svg")).read())
        except (ValueError, KeyError) as e:
            print("%s: %s" % (name, e), file=sys.stderr)
            return 1
        print("outline %-16s %4d points" % (name, n))
    for kind in ICONS:
        write_cloud_icon(kind)
        print("cloud icon", kind)
    return 0


if __name__ == "__main__":
    sys.exit(main())
