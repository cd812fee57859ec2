"""The animated backgrounds of the five locations, calm and stormy (a skin each).

Layers (12.4 x 21.6 units, centred) drift a little, the far ones more, so the view feels
deep; the ground the rabbits walk on stays put. The stormy skin adds sheets of rain and
lightning. Draw layers: 0 is everything behind the rabbits, 1 starts at "rain" (in front).
"""
from skelkit import Skeleton, art_size, IN_OUT, OUT, IN, STEP, LINEAR

LAYERS = ["sky", "back", "middle", "front"]
DRIFT = {"sky": (0.4, 0.08), "back": (0.16, 0.04), "middle": (0.05, 0.015), "front": (0, 0)}
PERIOD = 16.0
RAIN_LOOP = 1.2


def scenery(loc):
    s = Skeleton("location_%d" % loc, default_mix=0.5, separators=["rain"])
    s.bone("root")
    for layer in LAYERS:
        s.bone(layer, "root")
    w, h = art_size("scenery/storm_rain")
    s.bone("rain", "root")
    s.bone("flash", "root", x=1.6, y=9.6)
    # The lightning strikes behind the houses; the rain falls in front of everything.
    for layer in LAYERS:
        s.slot(layer, layer, layer)
        if layer == "sky":
            s.slot("flash", "flash", None, color="ffffff00")
    s.slot("rain", "rain", None)
    s.slot("rain_2", "rain", None)
    for skin, suffix in (("calm", ""), ("stormy", "_stormy")):
        s.skin(skin)
        for layer in LAYERS:
            lw, lh = art_size("scenery/location_%d_%s%s" % (loc, layer, suffix))
            s.region(skin, layer, layer, "scenery/location_%d_%s%s" % (loc, layer, suffix), lw, lh)
    # Only the stormy skin has something in the weather slots.
    s.region("stormy", "rain", "rain", "scenery/storm_rain", w, h)
    s.region("stormy", "rain_2", "rain", "scenery/storm_rain", w, h, y=h)
    fw, fh = art_size("scenery/storm_flash")
    s.region("stormy", "flash", "flash", "scenery/storm_flash", fw, fh, y=-fh / 2)
    # Without a skin the calm look shows.
    for layer in LAYERS:
        lw, lh = art_size("scenery/location_%d_%s" % (loc, layer))
        s.region("default", layer, layer, "scenery/location_%d_%s" % (loc, layer), lw, lh)
    s.slots[s.slot_names["rain"]]["attachment"] = "rain"
    s.slots[s.slot_names["rain_2"]]["attachment"] = "rain"
    s.slots[s.slot_names["flash"]]["attachment"] = "flash"

    a = s.anim("idle")
    p = PERIOD
    for layer in LAYERS:
        dx, dy = DRIFT[layer]
        if dx or dy:
            ph = {"sky": 0, "back": 0.08, "middle": 0.16}[layer] * p
            a.translate(layer, [(0, 0, 0, IN_OUT), (p * 0.25 + ph, dx, dy, IN_OUT), (p * 0.5, 0, 0, IN_OUT),
                                (p * 0.75 + ph, -dx, dy * 0.5, IN_OUT), (p, 0, 0)])
    # Rain: two sheets one above the other fall by a whole sheet per loop, seamlessly.
    keys = []
    n = int(round(p / RAIN_LOOP))
    for i in range(n):
        t = i * p / n
        keys += [(t, 0, 0, LINEAR), (t + p / n - 0.0001, 0, -h, STEP)]
    keys.append((p, 0, 0))
    a.translate("rain", keys)
    # Lightning twice a loop: a double flicker.
    flash = [(0, 0)]
    for t0 in (3.1, 11.4):
        flash += [(t0, 0, STEP), (t0 + 0.001, 1, STEP), (t0 + 0.08, 0, STEP), (t0 + 0.16, 0.8, STEP), (t0 + 0.22, 0, STEP)]
    flash.append((p, 0))
    a.alpha("flash", flash)
    return s


def build():
    return {"scenery/location_%d" % k: scenery(k) for k in range(5)}
