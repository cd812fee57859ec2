"""Small effect skeletons: the falling pieces of the ingredient rain (interface skeletons)."""
from skelkit import Skeleton, IN_OUT, OUT, IN, SNAP, LINEAR, squash
import names

PIECE = 1.28


def rain_ingredient():
    s = Skeleton("rain_ingredient", default_mix=0.3)
    s.bone("root")
    s.bone("piece", "root")
    s.slot("piece", "piece", "piece")
    s.region("default", "piece", "piece", "ingredients/icons/0_bun", PIECE, PIECE)
    for n in names.INGREDIENTS:
        s.skin(n)
        s.region(n, "piece", "piece", "ingredients/icons/" + n, PIECE, PIECE)
    # Drifting down: a lazy rock like a leaf, a little breath in the size.
    a = s.anim("idle_fall")
    a.rotate("piece", [(0, -10, IN_OUT), (0.9, 10, IN_OUT), (1.8, -10)])
    a.translate("piece", [(0, -0.08, 0, IN_OUT), (0.9, 0.08, 0.03, IN_OUT), (1.8, -0.08, 0)])
    a.scale("piece", [(0, 1, 1, IN_OUT), (0.45, 1.04, 0.96, IN_OUT), (0.9, 1, 1, IN_OUT), (1.35, 0.97, 1.03, IN_OUT),
                      (1.8, 1, 1)])
    # Tapped: squashed flat by the finger, pops up stretched, wobbles.
    sq = squash(0.45)
    a = s.anim("crush")
    a.scale("piece", [(0, 1, 1, SNAP), (0.06, sq[0], sq[1], OUT), (0.18, 0.8, 1.3, IN_OUT), (0.3, 1.12, 0.9, IN_OUT),
                      (0.44, 0.96, 1.04, IN_OUT), (0.6, 1, 1)])
    a.rotate("piece", [(0, 0, OUT), (0.18, -12, IN_OUT), (0.36, 8, IN_OUT), (0.6, 0)])
    # Then it tumbles away, spinning faster than it drifted.
    a = s.anim("fall")
    a.rotate("piece", [(0, 0, LINEAR), (0.5, -180, LINEAR), (1.0, -360)])
    a.scale("piece", [(0, 1, 1, IN_OUT), (0.25, 0.94, 1.06, IN_OUT), (0.5, 1, 1, IN_OUT), (0.75, 0.94, 1.06, IN_OUT),
                      (1.0, 1, 1)])
    s.mix("crush", "fall", 0.5)
    return s


def build():
    return {"effects/rain_ingredient": rain_ingredient()}
