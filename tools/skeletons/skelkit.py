"""Small kit for writing skeleton files (docs/skeleton-format.md) from Python.

A Skeleton collects bones, slots, skins, events and animations; Animation collects
timelines. Keys are tuples:
    rotate     (time, angle[, curve])
    translate  (time, x, y[, curve])
    scale      (time, x, y[, curve])
    color      (time, "rrggbbaa"[, curve])
    alpha      (time, alpha[, curve])
    attachment (time, name)
Curves are the names below or four numbers; None is linear.
"""
import json
import math
import os

# Easing curves as cubic Beziers (control points in fractions of time and value).
LINEAR = None
STEP = "stepped"
IN_OUT = [0.37, 0, 0.63, 1]        # sine in-out: breathing, sways
IN = [0.32, 0, 0.67, 0]            # cubic in: falling, gathering speed
IN_SOFT = [0.12, 0, 0.39, 0]       # sine in
OUT = [0.33, 1, 0.68, 1]           # cubic out: arriving, settling
OUT_SOFT = [0.61, 1, 0.88, 1]      # sine out
OUT_BACK = [0.34, 1.56, 0.64, 1]   # overshoots and settles
IN_BACK = [0.36, 0, 0.66, -0.56]   # pulls back before leaving (anticipation)
SNAP = [0.1, 0.9, 0.2, 1]          # very quick start, long settle (impacts)

CURVES = {"linear": None, "step": STEP, "in_out": IN_OUT, "in": IN, "in_soft": IN_SOFT,
          "out": OUT, "out_soft": OUT_SOFT, "out_back": OUT_BACK, "in_back": IN_BACK,
          "snap": SNAP}


def r(v, nd=4):
    """Rounded for the file: short, stable numbers."""
    v = round(float(v), nd)
    if v == int(v):
        return int(v)
    return v


def _curve(c):
    if c is None:
        return None
    if isinstance(c, str) and c in CURVES:
        return CURVES[c]
    return c


def hexcol(c):
    if len(c) == 6:
        c += "ff"
    return c.lower()


class Animation:
    def __init__(self, skel, name, duration=None):
        self.skel = skel
        self.name = name
        self.bones = {}
        self.slots = {}
        self.events = []
        self.duration = duration

    # Bone timelines -------------------------------------------------------------------
    def _bone(self, bone, kind, keys, fmt):
        if bone not in self.skel.bone_names:
            raise ValueError("%s: animation %s keys unknown bone %s" % (self.skel.name, self.name, bone))
        out = []
        for k in sorted(keys, key=lambda k: k[0]):
            d = fmt(k)
            curve = _curve(k[-1]) if len(k) > self._arity[kind] else None
            if curve is not None:
                d["curve"] = curve
            out.append(d)
        self.bones.setdefault(bone, {})[kind] = out
        return self

    _arity = {"rotate": 2, "translate": 3, "scale": 3, "color": 2, "alpha": 2, "attachment": 2}

    def rotate(self, bone, keys):
        return self._bone(bone, "rotate", keys, lambda k: {"time": r(k[0]), "angle": r(k[1], 3)})

    def translate(self, bone, keys):
        return self._bone(bone, "translate", keys, lambda k: {"time": r(k[0]), "x": r(k[1]), "y": r(k[2])})

    def scale(self, bone, keys):
        return self._bone(bone, "scale", keys, lambda k: {"time": r(k[0]), "x": r(k[1]), "y": r(k[2])})

    # Slot timelines -------------------------------------------------------------------
    def _slot(self, slot, kind, keys, fmt):
        if slot not in self.skel.slot_names:
            raise ValueError("%s: animation %s keys unknown slot %s" % (self.skel.name, self.name, slot))
        out = []
        for k in sorted(keys, key=lambda k: k[0]):
            d = fmt(k)
            if kind != "attachment" and len(k) > 2 and _curve(k[2]) is not None:
                d["curve"] = _curve(k[2])
            out.append(d)
        self.slots.setdefault(slot, {})[kind] = out
        return self

    def color(self, slot, keys):
        return self._slot(slot, "color", keys, lambda k: {"time": r(k[0]), "color": hexcol(k[1])})

    def alpha(self, slot, keys):
        return self._slot(slot, "alpha", keys, lambda k: {"time": r(k[0]), "alpha": r(k[1], 3)})

    def attachment(self, slot, keys):
        return self._slot(slot, "attachment", keys, lambda k: {"time": r(k[0]), "name": k[1]})

    def event(self, time, name, **values):
        if name not in self.skel.events:
            raise ValueError("%s: animation %s fires unknown event %s" % (self.skel.name, self.name, name))
        e = {"time": r(time), "name": name}
        for key in ("int", "float", "string"):
            if key in values:
                e[key] = values[key]
        self.events.append(e)
        return self

    def end(self):
        t = 0
        for tl in list(self.bones.values()) + list(self.slots.values()):
            for keys in tl.values():
                t = max(t, keys[-1]["time"])
        for e in self.events:
            t = max(t, e["time"])
        return max(t, self.duration or 0)

    def to_json(self):
        d = {}
        if self.bones:
            d["bones"] = self.bones
        if self.slots:
            d["slots"] = self.slots
        if self.events:
            d["events"] = sorted(self.events, key=lambda e: e["time"])
        if self.duration is not None:
            d["duration"] = r(self.duration)
        return d


class Skeleton:
    def __init__(self, name, default_mix=0.2, separators=()):
        self.name = name
        self.default_mix = default_mix
        self.separators = list(separators)
        self.bones = []
        self.bone_names = {}
        self.slots = []
        self.slot_names = {}
        self.skins = {}
        self.events = {}
        self.animations = {}
        self.mixes = []

    def bone(self, name, parent=None, x=0, y=0, rotation=0, sx=1, sy=1, length=0):
        if name in self.bone_names:
            raise ValueError("%s: bone %s twice" % (self.name, name))
        if parent is not None and parent not in self.bone_names:
            raise ValueError("%s: bone %s: parent %s not yet listed" % (self.name, name, parent))
        b = {"name": name}
        if parent:
            b["parent"] = parent
        for key, v, default in (("x", x, 0), ("y", y, 0), ("rotation", rotation, 0), ("scaleX", sx, 1),
                                ("scaleY", sy, 1), ("length", length, 0)):
            if v != default:
                b[key] = r(v)
        self.bone_names[name] = len(self.bones)
        self.bones.append(b)
        return name

    def slot(self, name, bone, attachment=None, color=None):
        if name in self.slot_names:
            raise ValueError("%s: slot %s twice" % (self.name, name))
        if bone not in self.bone_names:
            raise ValueError("%s: slot %s on unknown bone %s" % (self.name, name, bone))
        s = {"name": name, "bone": bone}
        if color:
            s["color"] = hexcol(color)
        if attachment:
            s["attachment"] = attachment
        self.slot_names[name] = len(self.slots)
        self.slots.append(s)
        return name

    def region(self, skin, slot, name, path, w, h, x=0, y=0, rotation=0, sx=1, sy=1, color=None):
        """A picture; (x, y) is the picture's centre in the slot bone's space."""
        if slot not in self.slot_names:
            raise ValueError("%s: attachment %s in unknown slot %s" % (self.name, name, slot))
        a = {"path": path, "width": r(w), "height": r(h)}
        for key, v, default in (("x", x, 0), ("y", y, 0), ("rotation", rotation, 0), ("scaleX", sx, 1),
                                ("scaleY", sy, 1)):
            if v != default:
                a[key] = r(v)
        if color:
            a["color"] = hexcol(color)
        self.skins.setdefault(skin, {}).setdefault(slot, {})[name] = a
        return name

    def pivoted(self, skin, slot, name, path, w, h, px, py, x=0, y=0, **kw):
        """A picture whose pivot (px, py as fractions from the bottom left) sits at (x, y)."""
        return self.region(skin, slot, name, path, w, h, x=x + (0.5 - px) * w, y=y + (0.5 - py) * h, **kw)

    def point(self, skin, slot, name, x=0, y=0, rotation=0):
        a = {"type": "point", "x": r(x), "y": r(y)}
        if rotation:
            a["rotation"] = r(rotation)
        self.skins.setdefault(skin, {}).setdefault(slot, {})[name] = a
        return name

    def skin(self, name):
        self.skins.setdefault(name, {})
        return name

    def event(self, name, i=None, f=None, s=None):
        e = {}
        if i is not None:
            e["int"] = i
        if f is not None:
            e["float"] = f
        if s is not None:
            e["string"] = s
        self.events[name] = e
        return name

    def anim(self, name, duration=None):
        if name in self.animations:
            raise ValueError("%s: animation %s twice" % (self.name, name))
        a = Animation(self, name, duration)
        self.animations[name] = a
        return a

    def mix(self, a, b, duration):
        self.mixes.append({"from": a, "to": b, "duration": r(duration)})

    def to_json(self):
        head = {"name": self.name, "defaultMix": r(self.default_mix)}
        if self.separators:
            head["separatorSlots"] = self.separators
        d = {"skeleton": head, "bones": self.bones, "slots": self.slots}
        # The default skin first, the others in the order they were made.
        skins = {}
        if "default" in self.skins:
            skins["default"] = self.skins["default"]
        for k, v in self.skins.items():
            if k != "default":
                skins[k] = v
        d["skins"] = skins
        if self.events:
            d["events"] = self.events
        d["animations"] = {k: a.to_json() for k, a in self.animations.items()}
        if self.mixes:
            d["mixes"] = self.mixes
        return d

    def write(self, root, rel):
        path = os.path.join(root, rel + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        text = dumps(self.to_json())
        with open(path, "w") as f:
            f.write(text)
        return path


def dumps(d):
    """JSON with one line per bone, slot, attachment and key: readable diffs, modest size."""
    def enc(v, depth):
        if isinstance(v, dict):
            if depth >= 3 or all(not isinstance(x, (dict, list)) for x in v.values()):
                return json.dumps(v, separators=(", ", ": "))
            pad = "  " * (depth + 1)
            items = [pad + json.dumps(k) + ": " + enc(x, depth + 1) for k, x in v.items()]
            return "{\n" + ",\n".join(items) + "\n" + "  " * depth + "}"
        if isinstance(v, list):
            if all(not isinstance(x, (dict, list)) for x in v):
                return json.dumps(v, separators=(", ", ": "))
            pad = "  " * (depth + 1)
            return "[\n" + ",\n".join(pad + json.dumps(x, separators=(", ", ": ")) for x in v) + "\n" + "  " * depth + "]"
        return json.dumps(v)
    return enc(d, 0) + "\n"


# Motion helpers ---------------------------------------------------------------------------

def loop_keys(period, values, curve=IN_OUT, t0=0.0):
    """Keys spread evenly over one loop that ends where it starts: values[0] .. values[-1],
    back to values[0] at t0 + period."""
    n = len(values)
    keys = []
    for i, v in enumerate(values + [values[0]]):
        t = t0 + period * i / n
        if isinstance(v, tuple):
            keys.append((t,) + v + ((curve,) if i < n else ()))
        else:
            keys.append((t, v) + ((curve,) if i < n else ()))
    return keys


def squash(amount):
    """Scale (x, y) that keeps the area: amount > 0 squashes (wider, lower), < 0 stretches."""
    y = 1 - amount
    return (1 / y if y else 1, y)


def wave(period, amplitude, steps=4, phase=0.0, curve=IN_OUT, offset=0.0):
    """A smooth loop of a sine: keys at the peaks and zero crossings."""
    keys = []
    for i in range(steps + 1):
        t = period * i / steps
        v = offset + amplitude * math.sin(2 * math.pi * (i / steps) + phase)
        keys.append((t, v, curve) if i < steps else (t, v))
    return keys


# Picture sizes ---------------------------------------------------------------------------

ART = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art"))


def art_size(name, units_per_px=0.01):
    """(width, height) of content/art/<name>.svg in units (100 px per unit)."""
    import re
    with open(os.path.join(ART, name + ".svg")) as f:
        head = f.read(2000)
    w = float(re.search(r'\swidth="([0-9.]+)', head).group(1))
    h = float(re.search(r'\sheight="([0-9.]+)', head).group(1))
    return w * units_per_px, h * units_per_px
