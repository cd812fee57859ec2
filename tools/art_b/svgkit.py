"""Small drawing kit shared by the picture generators of the characters, sceneries,
map, interface and icon groups.

Every shape is drawn the same way so the whole set keeps one look:
  1. the shape filled with its shadow colour,
  2. the base colour on top, shifted up so that a soft shadow band stays along the
     bottom edge (both clipped to the shape),
  3. one soft highlight (a lighter, half transparent blob near the upper left),
  4. the thick dark outline (#3b2a20, 6 px at 100 px per world unit).
No gradient has more than two stops; pictures carry no text.
"""

import math
import os

OUTLINE = "#3b2a20"
STROKE = 6.0


def clamp(v, lo, hi):
    return max(lo, min(hi, v))


def _rgb(hexcol):
    h = hexcol.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02x%02x%02x" % tuple(int(clamp(round(c), 0, 255)) for c in rgb)


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def darker(c, t=0.22):
    """Shadow colour: towards a warm brown rather than grey, so shadows stay warm."""
    return mix(c, "#5a2e1e", t)


def lighter(c, t=0.45):
    return mix(c, "#fffbef", t)


def fmt(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


# ---------------------------------------------------------------- path helpers

K = 0.5523


def ellipse(cx, cy, rx, ry):
    """Ellipse as four cubic segments (only x y pairs, so boxes can be read back)."""
    k = K
    p = [(cx + rx, cy), (cx, cy + ry), (cx - rx, cy), (cx, cy - ry)]
    c = [((cx + rx, cy + ry * k), (cx + rx * k, cy + ry)),
         ((cx - rx * k, cy + ry), (cx - rx, cy + ry * k)),
         ((cx - rx, cy - ry * k), (cx - rx * k, cy - ry)),
         ((cx + rx * k, cy - ry), (cx + rx, cy - ry * k))]
    d = "M%s %s" % (fmt(p[0][0]), fmt(p[0][1]))
    for i in range(4):
        (a, b), e = c[i], p[(i + 1) % 4]
        d += " C%s %s %s %s %s %s" % (fmt(a[0]), fmt(a[1]), fmt(b[0]), fmt(b[1]),
                                      fmt(e[0]), fmt(e[1]))
    return d + "Z"


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def rrect(x, y, w, h, r):
    r = max(0.01, min(r, w / 2, h / 2))
    k = r * (1 - K)
    x1, y1 = x + w, y + h
    pts = [
        "M%s %s" % (fmt(x + r), fmt(y)),
        "L%s %s" % (fmt(x1 - r), fmt(y)),
        "C%s %s %s %s %s %s" % (fmt(x1 - k), fmt(y), fmt(x1), fmt(y + k), fmt(x1), fmt(y + r)),
        "L%s %s" % (fmt(x1), fmt(y1 - r)),
        "C%s %s %s %s %s %s" % (fmt(x1), fmt(y1 - k), fmt(x1 - k), fmt(y1), fmt(x1 - r), fmt(y1)),
        "L%s %s" % (fmt(x + r), fmt(y1)),
        "C%s %s %s %s %s %s" % (fmt(x + k), fmt(y1), fmt(x), fmt(y1 - k), fmt(x), fmt(y1 - r)),
        "L%s %s" % (fmt(x), fmt(y + r)),
        "C%s %s %s %s %s %s" % (fmt(x), fmt(y + k), fmt(x + k), fmt(y), fmt(x + r), fmt(y)),
    ]
    return " ".join(pts) + "Z"


def smooth(points, closed=True, tension=1.0):
    """Catmull-Rom curve through the points, written as cubic Bezier segments."""
    n = len(points)
    if n < 2:
        return ""
    d = ["M%s %s" % (fmt(points[0][0]), fmt(points[0][1]))]
    last = n if closed else n - 1
    for i in range(last):
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else p2
        t = tension / 6.0
        c1 = (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
        c2 = (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
        d.append("C%s %s %s %s %s %s" % (fmt(c1[0]), fmt(c1[1]), fmt(c2[0]), fmt(c2[1]),
                                          fmt(p2[0]), fmt(p2[1])))
    if closed:
        d.append("Z")
    return " ".join(d)


def poly(points, closed=True):
    d = "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in points)
    return d + ("Z" if closed else "")


def star(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_poly(points, r):
    """A polygon whose corners are rounded with radius r (quadratic corners)."""
    n = len(points)
    d = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1 = math.hypot(*v1) or 1
        l2 = math.hypot(*v2) or 1
        rr = min(r, l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * rr, p1[1] + v1[1] / l1 * rr)
        b = (p1[0] + v2[0] / l2 * rr, p1[1] + v2[1] / l2 * rr)
        d.append(("M" if i == 0 else "L") + "%s %s" % (fmt(a[0]), fmt(a[1])))
        d.append("Q%s %s %s %s" % (fmt(p1[0]), fmt(p1[1]), fmt(b[0]), fmt(b[1])))
    return " ".join(d) + "Z"


# ---------------------------------------------------------------- document

class Doc:
    """One SVG picture. (w, h) in pixels; pivot as fractions, (0, 0) = bottom left."""

    def __init__(self, w, h, pivot=(0.5, 0.5), units="world"):
        self.w, self.h = w, h
        self.pivot = pivot
        self.units = units
        self.defs = []
        self.body = []
        self._n = 0

    def uid(self, stem="s"):
        self._n += 1
        return "%s%d" % (stem, self._n)

    def raw(self, s):
        self.body.append(s)

    def group(self, inner, transform=None, opacity=None):
        attrs = ""
        if transform:
            attrs += ' transform="%s"' % transform
        if opacity is not None:
            attrs += ' opacity="%s"' % fmt(opacity)
        return "<g%s>%s</g>" % (attrs, "".join(inner))

    # --- shapes in the shared style

    def shape(self, d, fill, shade=0.16, band=None, hl=True, hl_box=None, stroke=STROKE,
              shadow_col=None, hl_col=None, hl_opacity=0.55, out=None, line=OUTLINE):
        """A filled shape with shadow band, highlight and outline. Returns the markup and,
        unless `out` is a list to collect into, appends it to the picture."""
        parts = []
        cid = self.uid("c")
        self.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d))
        sc = shadow_col or darker(fill)
        x0, y0, x1, y1 = _bbox(d)
        hgt = max(1.0, y1 - y0)
        wid = max(1.0, x1 - x0)
        b = band if band is not None else clamp(hgt * shade, 3, 60)
        inner = ['<path d="%s" fill="%s"/>' % (d, sc)]
        inner.append('<path d="%s" fill="%s" transform="translate(%s %s)"/>' %
                     (d, fill, fmt(-b * 0.25), fmt(-b)))
        if hl:
            hx0, hy0, hx1, hy1 = hl_box or (x0 + wid * 0.14, y0 + hgt * 0.1,
                                            x0 + wid * 0.5, y0 + hgt * 0.34)
            hc = hl_col or lighter(fill, 0.55)
            inner.append('<path d="%s" fill="%s" opacity="%s"/>' %
                         (ellipse((hx0 + hx1) / 2, (hy0 + hy1) / 2, (hx1 - hx0) / 2,
                                  (hy1 - hy0) / 2), hc, fmt(hl_opacity)))
        parts.append('<g clip-path="url(#%s)">%s</g>' % (cid, "".join(inner)))
        if stroke:
            parts.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" '
                         'stroke-linejoin="round" stroke-linecap="round"/>' %
                         (d, line, fmt(stroke)))
        s = "".join(parts)
        if out is None:
            self.body.append(s)
        else:
            out.append(s)
        return s

    def flat(self, d, fill, stroke=None, width=STROKE, opacity=None, out=None, extra=""):
        s = '<path d="%s" fill="%s"' % (d, fill)
        if stroke:
            s += (' stroke="%s" stroke-width="%s" stroke-linejoin="round" '
                  'stroke-linecap="round"' % (stroke, fmt(width)))
        if opacity is not None:
            s += ' opacity="%s"' % fmt(opacity)
        s += extra + "/>"
        (self.body if out is None else out).append(s)
        return s

    def line(self, d, width=STROKE, col=OUTLINE, opacity=None, out=None):
        s = ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" '
             'stroke-linecap="round" stroke-linejoin="round"%s/>' %
             (d, col, fmt(width), "" if opacity is None else ' opacity="%s"' % fmt(opacity)))
        (self.body if out is None else out).append(s)
        return s

    def lingrad(self, c0, c1, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid("g")
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">'
                         '<stop offset="0" stop-color="%s"/><stop offset="1" '
                         'stop-color="%s"/></linearGradient>' %
                         (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), c0, c1))
        return "url(#%s)" % gid

    def radgrad(self, c0, c1, o0=1.0, o1=0.0, cx=0.5, cy=0.5, r=0.5):
        gid = self.uid("r")
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s">'
                         '<stop offset="0" stop-color="%s" stop-opacity="%s"/>'
                         '<stop offset="1" stop-color="%s" stop-opacity="%s"/>'
                         '</radialGradient>' % (gid, fmt(cx), fmt(cy), fmt(r), c0, fmt(o0),
                                                c1, fmt(o1)))
        return "url(#%s)" % gid

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
                'viewBox="0 0 %d %d">\n<defs>%s</defs>\n%s\n</svg>\n' %
                (self.w, self.h, self.w, self.h, "".join(self.defs), "\n".join(self.body)))


def _bbox(d):
    """Rough bounding box of a path from its numbers (good enough for shading)."""
    import re
    nums = [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", d)]
    # arcs carry radii and flags; the rough box still covers the points
    xs, ys = nums[0::2], nums[1::2]
    if not xs or not ys:
        return (0, 0, 1, 1)
    return (min(xs), min(ys), max(xs), max(ys))


# ---------------------------------------------------------------- catalogue

class Catalogue:
    """Collects the pictures of one generator: writes SVGs and remembers the rows for the
    README table and the manifest."""

    def __init__(self, art_root):
        self.root = art_root
        self.rows = []

    def save(self, rel, doc, note=""):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(doc.svg())
        if doc.units == "world":
            size = "%s x %s world" % (fmt(doc.w / 100.0), fmt(doc.h / 100.0))
        else:
            size = "%d x %d canvas" % (doc.w, doc.h)
        self.rows.append((rel, size, "(%s, %s)" % (fmt(doc.pivot[0]), fmt(doc.pivot[1])),
                          note))


def embed(doc, svg_path, x, y, pivot, rot=0.0, scale=1.0):
    """Markup that places another generated picture with its pivot at (x, y)."""
    import re
    with open(svg_path) as f:
        s = f.read()
    w = float(re.search(r'width="([\d.]+)"', s).group(1))
    h = float(re.search(r'height="([\d.]+)"', s).group(1))
    p = doc.uid("e") + "_"
    s = s.replace('id="', 'id="' + p).replace("url(#", "url(#" + p)
    inner = s[s.index(">", s.index("<svg")) + 1:s.rindex("</svg>")]
    ox, oy = pivot[0] * w, (1 - pivot[1]) * h
    return ('<g transform="translate(%s %s) rotate(%s) scale(%s) translate(%s %s)">%s</g>' %
            (fmt(x), fmt(y), fmt(rot), fmt(scale), fmt(-ox), fmt(-oy), inner))
