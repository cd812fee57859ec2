"""Shared drawing kit for Stackchef's pictures.

The house style: soft rounded shapes, warm saturated colours, a thick dark outline
(OUTLINE, STROKE px at 100 px per world unit), one soft highlight and one soft shadow band
per shape, flat fills (no gradients), no text. Every picture is drawn through Art so the
shapes stay alike and the outline-only silhouettes come from the same drawing code.
"""
import math
import os
import re

OUTLINE = "#3b2a20"
STROKE = 6.0
SILHOUETTE = "#3b2a20"
HIGHLIGHT = "#fffaf0"
HIGHLIGHT_OPACITY = 0.45
BAND_OPACITY = 0.17

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART_DIR = os.path.join(ROOT, "content", "art")


def fmt(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def mix(c1, c2, t):
    """Colour between c1 and c2 (t = 0 gives c1)."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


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


def write(rel, text):
    # Clip ids carry the picture's name, so pictures stay correct when a tool inlines several.
    tag = re.sub(r"[^A-Za-z0-9]+", "-", rel)
    text = re.sub(r'id="([a-z])(\d+)"', lambda m: 'id="%s-%s%s"' % (tag, m.group(1), m.group(2)), text)
    text = re.sub(r'url\(#([a-z])(\d+)\)', lambda m: "url(#%s-%s%s)" % (tag, m.group(1), m.group(2)), text)
    path = os.path.join(ART_DIR, rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    return rel


def wave(x0, x1, y, amp, n, phase=0.0):
    """Points of a wavy edge from x0 to x1 around y."""
    pts = []
    for i in range(n + 1):
        t = i / n
        pts.append((x0 + (x1 - x0) * t, y + amp * math.sin(t * n * math.pi + phase)))
    return pts
