"""The ingredient: one skeleton with a skin per ingredient, used on the recipe scroll, on the
plate and (in a canvas) on the map cards.

Draw layers: layer 0 is the ingredient itself ("root_appearence"); layer 1 starts at
"root_appearence_2" (the taco shell's front lip) and holds the second look and the marks, so
that the second renderer can draw them at an order of its own.
"""
from skelkit import (Skeleton, art_size, OUT, OUT_BACK, IN_OUT, IN, IN_BACK, SNAP, OUT_SOFT, LINEAR,
                     squash)
import names

MARK_SIZE = 0.62
MARK_X = 1.22          # marks sit just outside the 2.4-unit stacking box, left and right
HIDDEN_ALPHA = "ffffff00"


def ingredient():
    s = Skeleton("ingredient", default_mix=0.1, separators=["root_appearence_2"])
    s.bone("root")
    s.bone("body", "root")                 # squash and stretch of the whole piece
    s.bone("appearence", "body")           # the ingredient's own look
    s.bone("second", "body")               # the look it switches to
    # The code scales the mark bones to show or hide them; the pulse lives on their children.
    s.bone("root_mark", "root", x=-MARK_X, y=0.05)
    s.bone("root_mark_pulse", "root_mark")
    s.bone("second_mark", "root", x=MARK_X, y=0.05)
    s.bone("second_mark_pulse", "second_mark")

    s.slot("root_appearence", "appearence", "root_appearence")
    s.slot("root_appearence_2", "appearence", "root_appearence_2")
    s.slot("second_appearence", "second", "hidden_ingredient", color=HIDDEN_ALPHA)
    s.slot("root_mark", "root_mark_pulse", None)
    s.slot("second_mark", "second_mark_pulse", None)

    # Shared attachments: the hidden look, the marks, and every ingredient as a second look.
    w, h = art_size("ingredients/hidden_ingredient")
    s.region("default", "second_appearence", "hidden_ingredient", "ingredients/hidden_ingredient", w, h)
    for name in names.INGREDIENTS:
        w, h = art_size("ingredients/" + name)
        s.region("default", "second_appearence", name, "ingredients/" + name, w, h)
    for slot in ("root_mark", "second_mark"):
        for mark in ("hidden_mark", "swapped_mark"):
            s.region("default", slot, mark, "ingredients/" + mark, MARK_SIZE, MARK_SIZE)
    # Without a skin the piece shows a bun (the viewer starts there).
    w, h = art_size("ingredients/0_bun")
    s.region("default", "root_appearence", "root_appearence", "ingredients/0_bun", w, h)
    # A skin per ingredient: its picture, and the taco shell's front lip.
    for name in names.INGREDIENTS:
        s.skin(name)
        w, h = art_size("ingredients/" + name)
        s.region(name, "root_appearence", "root_appearence", "ingredients/" + name, w, h)
        if name == "3_tortilla":
            fw, fh = art_size("ingredients/3_tortilla_front")
            s.region(name, "root_appearence_2", "root_appearence_2", "ingredients/3_tortilla_front", fw, fh)

    s.event("fall")

    # Spawned: a small springy settle from a squeezed start (also the rest pose after reuse).
    a = s.anim("init")
    a.scale("body", [(0, 0.86, 1.14, OUT), (0.12, 1.07, 0.94, IN_OUT), (0.24, 0.98, 1.02, IN_OUT), (0.34, 1, 1)])
    a.rotate("body", [(0, 0)])
    a.translate("body", [(0, 0, 0)])

    # Taken off the scroll: the piece is tugged down, hangs a moment and winds up (anticipation:
    # it squashes and tips back before the drop).
    a = s.anim("detach")
    a.scale("body", [(0, 1, 1, SNAP), (0.06, 0.9, 1.16, IN_OUT), (0.16, 1.08, 0.93, IN_OUT), (0.26, 1.12, 0.88, IN_BACK),
                     (0.34, 0.94, 1.08)])
    a.rotate("body", [(0, 0, IN_OUT), (0.12, -4, IN_OUT), (0.24, 3, IN_OUT), (0.34, 0)])
    a.translate("body", [(0, 0, 0, IN_OUT), (0.26, 0, 0.06, IN), (0.34, 0, -0.04)])

    # Falling onto the stack: stretched along the fall, with a slow wobble. One long loop, so
    # that its "fall" event comes once per drop.
    a = s.anim("fall", duration=2.0)
    a.scale("body", [(0, 0.94, 1.08, IN_OUT), (0.25, 0.9, 1.14, IN_OUT), (0.6, 0.93, 1.1, IN_OUT), (1.0, 0.9, 1.14, IN_OUT),
                     (1.5, 0.93, 1.1, IN_OUT), (2.0, 0.94, 1.08)])
    a.rotate("body", [(0, 0, IN_OUT), (0.3, 3, IN_OUT), (0.8, -3, IN_OUT), (1.3, 3, IN_OUT), (2.0, 0)])
    a.event(0, "fall")

    # Landing: flattened by the impact, springs up, wobbles, rests.
    sq = squash(0.3)
    a = s.anim("touchdown")
    a.scale("body", [(0, 1.1, 0.9, SNAP), (0.05, sq[0], sq[1], OUT), (0.14, 0.9, 1.12, IN_OUT), (0.24, 1.06, 0.95, IN_OUT),
                     (0.34, 0.98, 1.02, IN_OUT), (0.44, 1, 1)])
    a.translate("body", [(0, 0, 0, SNAP), (0.05, 0, -0.05, OUT), (0.14, 0, 0.04, IN_OUT), (0.26, 0, 0)])
    a.rotate("body", [(0, 0)])
    s.mix("fall", "touchdown", 0.03)

    # Resting on the plate: a soft, slow sway (played at low alpha, out of phase per layer).
    a = s.anim("idle_fall")
    a.rotate("body", [(0, 0, IN_OUT), (0.8, 2.5, IN_OUT), (1.6, 0, IN_OUT), (2.4, -2.5, IN_OUT), (3.2, 0)])
    a.scale("body", [(0, 1, 1, IN_OUT), (0.8, 1.03, 0.97, IN_OUT), (1.6, 1, 1, IN_OUT), (2.4, 0.98, 1.03, IN_OUT),
                     (3.2, 1, 1)])

    # Pressed by a layer landing above: squashes and springs back.
    sq = squash(0.22)
    a = s.anim("crush")
    a.scale("body", [(0, 1, 1, SNAP), (0.06, sq[0], sq[1], OUT), (0.16, 0.95, 1.07, IN_OUT), (0.27, 1.02, 0.98, IN_OUT),
                     (0.36, 1, 1)])

    # Changing look: a quick card turn in the given direction, with a squash as it lands.
    for target in ("root", "second"):
        for side, sign in (("left", -1), ("right", 1)):
            show_turn(s, target, side, sign)
    return s


def show_turn(s, target, side, sign):
    """'show_<target>_<side>': the look now shown turns away towards `side` and the other one
    turns in from the opposite side."""
    out_bone, in_bone = ("second", "appearence") if target == "root" else ("appearence", "second")
    out_slots = ["second_appearence"] if target == "root" else ["root_appearence", "root_appearence_2"]
    in_slots = ["root_appearence", "root_appearence_2"] if target == "root" else ["second_appearence"]
    a = s.anim("show_%s_%s" % (target, side))
    dx = 0.35 * sign
    # Out: a small wind-up the other way, then it folds to an edge.
    a.scale(out_bone, [(0, 1, 1, IN_OUT), (0.05, 1.05, 0.96, IN), (0.16, 0.02, 1.05)])
    a.translate(out_bone, [(0, 0, 0, IN_OUT), (0.05, -0.06 * sign, 0, IN), (0.16, dx, 0)])
    for slot in out_slots:
        a.alpha(slot, [(0, 1), (0.12, 1, IN), (0.16, 0)])
    # In: unfolds from the opposite side, overshoots and settles.
    a.scale(in_bone, [(0, 0.02, 1), (0.14, 0.02, 1.04, OUT), (0.26, 1.1, 0.93, IN_OUT), (0.36, 0.97, 1.03, IN_OUT),
                      (0.46, 1, 1)])
    a.translate(in_bone, [(0, -dx, 0), (0.14, -dx, 0, OUT), (0.28, 0.04 * sign, 0, IN_OUT), (0.46, 0, 0)])
    for slot in in_slots:
        a.alpha(slot, [(0, 0), (0.14, 0, OUT), (0.18, 1)])
    # The mark of the look now shown lights up; the other one dims.
    lit, dim = ("root_mark", "second_mark") if target == "root" else ("second_mark", "root_mark")
    a.alpha(dim, [(0, 1, IN_OUT), (0.2, 0.35)])
    a.alpha(lit, [(0, 0.35, IN_OUT), (0.2, 1)])
    a.scale(lit + "_pulse", [(0.14, 1, 1, OUT), (0.24, 1.3, 1.3, IN_OUT), (0.4, 1, 1)])


def build():
    return {"playfield/ingredient": ingredient()}
