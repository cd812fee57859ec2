"""The drawing kit of every Stackchef picture: the palette, colour and path helpers, and the
two ways a shape is painted, plus the catalogue that writes (or checks) the pictures.

The house style: soft rounded shapes, warm saturated colours, a thick dark outline (OUTLINE,
STROKE px at 100 px per world unit), one soft highlight and one soft shadow band per shape,
no text. Two painters keep that look:
  Art  the play-field painter (ingredients, buttons, clouds, scroll, plates): flat fills, a
       pale highlight ellipse and a dark band, and an outline-only silhouette drawn from the
       same code; geometry as Geom objects, in a coordinate frame that can be laid flat.
  Doc  the scene painter (characters, sceneries, map, interface, icon): path strings; each
       shape is filled with its shadow colour, the base colour shifted up over it so a soft
       band stays along the bottom, one highlight blob, the outline; gradients of at most
       two stops.
"""
import math
import os
import re

# ---------------------------------------------------------------- palette
OUTLINE = "#3b2a20"
STROKE = 6.0
SILHOUETTE = "#3b2a20"
HIGHLIGHT = "#fffaf0"
HIGHLIGHT_OPACITY = 0.45
BAND_OPACITY = 0.17
SHADE_TOWARDS = "#5a2e1e"  # shadows lean to a warm brown rather than grey
LIGHT_TOWARDS = "#fffbef"

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART_DIR = os.path.join(ROOT, "content", "art")


# ---------------------------------------------------------------- numbers and colours

def fmt(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def clamp(v, lo, hi):
    return max(lo, min(hi, v))


def _rgb(hexcol):
    h = hexcol.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02x%02x%02x" % tuple(int(clamp(round(c), 0, 255)) for c in rgb)


def mix(a, b, t):
    """Colour between a and b (t = 0 gives a)."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def darker(c, t=0.22):
    """Shadow colour: towards a warm brown rather than grey, so shadows stay warm."""
    return mix(c, SHADE_TOWARDS, t)


def lighter(c, t=0.45):
    return mix(c, LIGHT_TOWARDS, t)


def wave(x0, x1, y, amp, n, phase=0.0):
    """Points of a wavy edge from x0 to x1 around y."""
    pts = []
    for i in range(n + 1):
        t = i / n
        pts.append((x0 + (x1 - x0) * t, y + amp * math.sin(t * n * math.pi + phase)))
    return pts


# ---------------------------------------------------------------- the play-field painter

class Geom:
    """An SVG shape without paint: the element head and its bounding box."""

    def __init__(self, head, box):
        self.head = head
        self.box = box  # x0, y0, x1, y1


class Art:
    """Collects the elements of one picture.

    mode "full" draws colours, highlights and bands; mode "silhouette" draws only the main
    shapes, filled and stroked in one dark colour, for outlines and locked looks.
    sx, sy, ox, oy map drawing coordinates to picture coordinates (used to lay a top-view
    design flat), while strokes keep their width.
    """

    def __init__(self, mode="full", stroke_scale=1.0, sx=1.0, sy=1.0, ox=0.0, oy=0.0, prefix="s"):
        self.mode = mode
        self.stroke_scale = stroke_scale
        self.sx, self.sy, self.ox, self.oy = sx, sy, ox, oy
        self.defs = []
        self.els = []
        self.n = 0
        self.prefix = prefix

    # --- coordinates -------------------------------------------------------------------
    def p(self, x, y):
        return (x * self.sx + self.ox, y * self.sy + self.oy)

    def sw(self, w=STROKE):
        return fmt(w * self.stroke_scale)

    # --- geometry ----------------------------------------------------------------------
    def ell(self, cx, cy, rx, ry=None):
        ry = rx if ry is None else ry
        x, y = self.p(cx, cy)
        rx, ry = abs(rx * self.sx), abs(ry * self.sy)
        return Geom('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"' % (fmt(x), fmt(y), fmt(rx), fmt(ry)),
                    (x - rx, y - ry, x + rx, y + ry))

    def rect(self, x, y, w, h, r=0):
        x0, y0 = self.p(x, y)
        x1, y1 = self.p(x + w, y + h)
        x0, x1 = min(x0, x1), max(x0, x1)
        y0, y1 = min(y0, y1), max(y0, y1)
        rx = min(abs(r * self.sx), (x1 - x0) / 2)
        ry = min(abs(r * self.sy), (y1 - y0) / 2)
        return Geom('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" ry="%s"' %
                    (fmt(x0), fmt(y0), fmt(x1 - x0), fmt(y1 - y0), fmt(rx), fmt(ry)),
                    (x0, y0, x1, y1))

    def path(self, cmds):
        """cmds: ("M", x, y), ("L", x, y), ("Q", x1, y1, x, y), ("C", ...), ("Z",)."""
        out = []
        xs, ys = [], []
        for c in cmds:
            op, nums = c[0], c[1:]
            pts = [self.p(nums[i], nums[i + 1]) for i in range(0, len(nums), 2)]
            for px, py in pts:
                xs.append(px)
                ys.append(py)
            out.append(op + " ".join("%s %s" % (fmt(px), fmt(py)) for px, py in pts))
        return Geom('<path d="%s"' % " ".join(out), (min(xs), min(ys), max(xs), max(ys)))

    def blob(self, pts):
        """A smooth closed shape through the midpoints of the given corner points."""
        n = len(pts)
        mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2)
                for i in range(n)]
        cmds = [("M",) + mids[-1]]
        for i in range(n):
            cmds.append(("Q",) + pts[i] + mids[i])
        cmds.append(("Z",))
        return self.path(cmds)

    def poly(self, pts):
        cmds = [("M",) + pts[0]] + [("L",) + q for q in pts[1:]] + [("Z",)]
        return self.path(cmds)

    # --- paint -------------------------------------------------------------------------
    def _id(self):
        self.n += 1
        return "%s%d" % (self.prefix, self.n)

    def shape(self, g, fill, hl=True, band=True, outline=True, detail=False, width=STROKE,
              band_depth=0.3, hl_at=(0.3, 0.27)):
        """A main shape: fill, a shadow band along its bottom, a highlight, the outline."""
        if self.mode == "silhouette":
            if not detail:
                self.els.append('%s fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' %
                                (g.head, SILHOUETTE, SILHOUETTE, self.sw(width)))
            return
        self.els.append('%s fill="%s"/>' % (g.head, fill))
        x0, y0, x1, y1 = g.box
        w, h = x1 - x0, y1 - y0
        if hl or band:
            cid = self._id()
            self.defs.append('<clipPath id="%s">%s/></clipPath>' % (cid, g.head))
            inner = []
            if band:
                cy = y1 + h * (0.85 - band_depth)
                inner.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" fill-opacity="%s"/>' %
                             (fmt((x0 + x1) / 2), fmt(cy), fmt(w * 0.8), fmt(h * 0.85), OUTLINE,
                              BAND_OPACITY))
            if hl:
                hx, hy = x0 + w * hl_at[0], y0 + h * hl_at[1]
                inner.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" fill-opacity="%s"/>' %
                             (fmt(hx), fmt(hy), fmt(max(w * 0.17, 3)), fmt(max(h * 0.12, 2.5)), HIGHLIGHT,
                              HIGHLIGHT_OPACITY))
            self.els.append('<g clip-path="url(#%s)">%s</g>' % (cid, "".join(inner)))
        if outline:
            self.els.append('%s fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' %
                            (g.head, OUTLINE, self.sw(width)))

    def piece(self, g, fill, width=4.0, hl=False):
        """A small outlined detail (a seed, a spot); left out of silhouettes."""
        self.shape(g, fill, hl=hl, band=False, detail=True, width=width)

    def flat(self, g, fill, opacity=1.0):
        """An unoutlined detail: a spot, a sheen, a pattern patch."""
        if self.mode == "silhouette":
            return
        op = "" if opacity >= 1 else ' fill-opacity="%s"' % fmt(opacity)
        self.els.append('%s fill="%s"%s/>' % (g.head, fill, op))

    def line(self, g, color=OUTLINE, width=4.0, opacity=1.0, keep=False):
        """A stroked line detail; kept in silhouettes only when keep is set."""
        if self.mode == "silhouette":
            if not keep:
                return
            color = SILHOUETTE
        op = "" if opacity >= 1 else ' stroke-opacity="%s"' % fmt(opacity)
        self.els.append('%s fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                        'stroke-linejoin="round"%s/>' % (g.head, color, self.sw(width), op))

    def glyph(self, g, fill, width=14.0, rim=STROKE):
        """A thick two-tone stroke (a digit, an arrow body): dark rim, coloured core."""
        self.line(g, OUTLINE, width + 2 * rim, keep=True)
        if self.mode != "silhouette":
            self.line(g, fill, width)

    def body(self):
        d = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return d + "".join(self.els)


def svg(width, height, vb, content, meta=None):
    """A whole SVG document; vb = (x, y, w, h); meta = our own layout attributes."""
    extra = ""
    if meta:
        extra = ' xmlns:sc="urn:stackchef:art"' + "".join(' sc:%s="%s"' % kv for kv in meta.items())
    return ('<svg xmlns="http://www.w3.org/2000/svg"%s width="%s" height="%s" viewBox="%s">%s</svg>\n' %
            (extra, fmt(width), fmt(height), " ".join(fmt(v) for v in vb), content))


def centred_doc(w, h, fn, mode="full"):
    """A play-field picture centred on its pivot: fn(a) draws around (0, 0) in pixels."""
    a = Art(mode=mode)
    fn(a)
    return svg(w, h, (-w / 2, -h / 2, w, h), a.body(), {"pivot": "0.5 0.5"})


# ---------------------------------------------------------------- path helpers (scene painter)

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


# ---------------------------------------------------------------- the scene painter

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


def _bbox(d):
    """Rough bounding box of a path from its numbers (good enough for shading)."""
    nums = [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", d)]
    # arcs carry radii and flags; the rough box still covers the points
    xs, ys = nums[0::2], nums[1::2]
    if not xs or not ys:
        return (0, 0, 1, 1)
    return (min(xs), min(ys), max(xs), max(ys))


def embed(doc, svg_text, x, y, pivot, rot=0.0, scale=1.0):
    """Markup that places another generated picture with its pivot at (x, y)."""
    s = svg_text
    w = float(re.search(r'width="([\d.]+)"', s).group(1))
    h = float(re.search(r'height="([\d.]+)"', s).group(1))
    p = doc.uid("e") + "_"
    s = s.replace('id="', 'id="' + p).replace("url(#", "url(#" + p)
    inner = s[s.index(">", s.index("<svg")) + 1:s.rindex("</svg>")]
    ox, oy = pivot[0] * w, (1 - pivot[1]) * h
    return ('<g transform="translate(%s %s) rotate(%s) scale(%s) translate(%s %s)">%s</g>' %
            (fmt(x), fmt(y), fmt(rot), fmt(scale), fmt(-ox), fmt(-oy), inner))


# ---------------------------------------------------------------- catalogue

class Catalogue:
    """Every file of one run, by group, in the order drawn: the pictures, then the manifest
    and the README written from them. Nothing touches content/art until `commit`, so a
    check run compares the very bytes a write run would put there."""

    def __init__(self, art_root=ART_DIR):
        self.root = art_root
        self.files = {}    # path below art_root -> text
        self.groups = {}   # group -> picture names (no ".svg"), in manifest order
        self.notes = {}    # group -> README rows (name, size, pivot, what) of the play field
        self.rows = []     # README rows (path, size, pivot, note) of one picture each
        self.group = None

    def begin(self, group):
        self.group = group
        self.groups.setdefault(group, [])

    def put(self, rel, text):
        """Any file below the art folder (the manifest, the README)."""
        self.files[rel] = text

    def text_of(self, rel):
        """A picture drawn earlier in this run (another picture may place it)."""
        return self.files[rel]

    def _picture(self, rel, text):
        if rel in self.files:
            raise ValueError("drawn twice: " + rel)
        self.files[rel] = text
        self.groups[self.group].append(rel[:-4])

    def write(self, name, text):
        """A play-field picture content/art/<name>.svg; returns the name."""
        # Clip ids carry the picture's name, so pictures stay correct when a tool inlines several.
        tag = re.sub(r"[^A-Za-z0-9]+", "-", name)
        text = re.sub(r'id="([a-z])(\d+)"', lambda m: 'id="%s-%s%s"' % (tag, m.group(1), m.group(2)), text)
        text = re.sub(r'url\(#([a-z])(\d+)\)', lambda m: "url(#%s-%s%s)" % (tag, m.group(1), m.group(2)), text)
        self._picture(name + ".svg", text)
        return name

    def note(self, name, size, pivot, what):
        """A README row of the current play-field group (one row may describe many pictures)."""
        self.notes.setdefault(self.group, []).append((name, size, pivot, what))

    def save(self, rel, doc, note=""):
        """A scene picture (a Doc) at content/art/<rel>, with its own README row."""
        self._picture(rel, doc.svg())
        if doc.units == "world":
            size = "%s x %s world" % (fmt(doc.w / 100.0), fmt(doc.h / 100.0))
        else:
            size = "%d x %d canvas" % (doc.w, doc.h)
        self.rows.append((rel, size, "(%s, %s)" % (fmt(doc.pivot[0]), fmt(doc.pivot[1])),
                          note))

    def save_markup(self, rel, text, w, h, pivot, note=""):
        """A scene picture given as finished markup (a plain mask), with its README row."""
        self._picture(rel, text)
        self.rows.append((rel, "%d x %d canvas" % (w, h), "(%s, %s)" % (fmt(pivot[0]), fmt(pivot[1])), note))

    def differences(self):
        """Files whose bytes on disk are not what this run drew, and pictures in the drawn
        folders that this run does not draw (left over from an older set)."""
        out = []
        for rel, text in self.files.items():
            path = os.path.join(self.root, rel)
            if not os.path.isfile(path):
                out.append((rel, "missing"))
                continue
            with open(path, "rb") as f:
                if f.read() != text.encode():
                    out.append((rel, "differs"))
        for folder in sorted({rel.split("/")[0] for rel in self.files if "/" in rel}):
            for dirpath, _, files in os.walk(os.path.join(self.root, folder)):
                for fn in sorted(files):
                    rel = os.path.relpath(os.path.join(dirpath, fn), self.root).replace(os.sep, "/")
                    if fn.endswith(".svg") and rel not in self.files:
                        out.append((rel, "not drawn by the generator"))
        return out

    def commit(self):
        """Writes every file that differs from what is there; returns how many changed."""
        changed = 0
        for rel, text in self.files.items():
            path = os.path.join(self.root, rel)
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    if f.read() == text.encode():
                        continue
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
            changed += 1
        return changed
