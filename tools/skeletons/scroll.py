"""The bottom edge of the recipe scroll: a paper roll with a knob at each end."""
from skelkit import Skeleton, art_size, IN_OUT, OUT, SNAP, OUT_BACK

ROLL_HALF = 1.9   # the roll picture is 3.8 wide
KNOB_CAP = 0.24   # the knob's end cap lies this far left of its pivot


def bottom():
    s = Skeleton("recipe_scroll_bottom", default_mix=0.35)
    s.bone("root")
    s.bone("roll", "root")
    s.bone("knob_left", "roll", x=-(ROLL_HALF + KNOB_CAP), sx=-1)
    s.bone("knob_right", "roll", x=ROLL_HALF + KNOB_CAP)
    s.slot("knob_left", "knob_left", "knob")
    s.slot("knob_right", "knob_right", "knob")
    s.slot("roll", "roll", "roll")
    w, h = art_size("scroll/scroll_roll")
    s.region("default", "roll", "roll", "scroll/scroll_roll", w, h)
    kw, kh = art_size("scroll/scroll_knob")
    for slot in ("knob_left", "knob_right"):
        s.region("default", slot, "knob", "scroll/scroll_knob", kw, kh)

    # After a tap the column shifts: the roll is yanked, bulges and swings back; the knobs
    # lag behind the roll (follow-through) and overshoot on the way back.
    a = s.anim("inertia")
    a.scale("roll", [(0, 1, 1, SNAP), (0.07, 1.05, 0.84, OUT), (0.2, 0.97, 1.1, IN_OUT), (0.34, 1.02, 0.96, IN_OUT),
                     (0.5, 1, 1)])
    a.translate("roll", [(0, 0, 0, SNAP), (0.07, 0, -0.06, OUT), (0.22, 0, 0.04, IN_OUT), (0.42, 0, 0)])
    for bone, sign in (("knob_left", -1), ("knob_right", 1)):
        a.rotate(bone, [(0, 0), (0.05, 0, OUT), (0.16, -14 * sign, IN_OUT), (0.32, 8 * sign, IN_OUT),
                        (0.48, -3 * sign, IN_OUT), (0.62, 0)])
        a.translate(bone, [(0, 0, 0), (0.05, 0, 0, OUT), (0.16, 0, -0.05, IN_OUT), (0.34, 0, 0.02, IN_OUT), (0.5, 0, 0)])

    # At rest the roll hangs and sways slowly, the knobs a beat behind.
    a = s.anim("idle")
    a.rotate("roll", [(0, 0, IN_OUT), (0.9, 0.8, IN_OUT), (1.8, 0, IN_OUT), (2.7, -0.8, IN_OUT), (3.6, 0)])
    a.scale("roll", [(0, 1, 1, IN_OUT), (1.8, 1.01, 0.98, IN_OUT), (3.6, 1, 1)])
    for bone, sign in (("knob_left", -1), ("knob_right", 1)):
        a.rotate(bone, [(0, 0, IN_OUT), (1.2, 2.5 * sign, IN_OUT), (2.1, 0, IN_OUT), (3.0, -2.5 * sign, IN_OUT),
                        (3.6, 0)])
    s.mix("inertia", "idle", 0.35)
    return s


def build():
    return {"playfield/recipe_scroll_bottom": bottom()}
