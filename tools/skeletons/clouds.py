"""The thought clouds over a customer and the requirement icons inside the big one."""
from skelkit import Skeleton, art_size, IN_OUT, OUT, OUT_BACK, SNAP
import names

CLOUDS = {
    # file: (picture, breath period, breath depth, bob)
    "clouds/cloud_big": ("clouds/cloud_big", 3.2, 0.035, 0.05),
    "clouds/cloud_middle": ("clouds/cloud_middle", 2.6, 0.045, 0.04),
    "clouds/cloud_small": ("clouds/cloud_small", 2.0, 0.055, 0.03),
}


def cloud(rel, picture, period, depth, bob):
    s = Skeleton(rel.split("/")[-1], default_mix=0.3)
    s.bone("root")
    s.bone("cloud", "root")
    s.slot("cloud", "cloud", "cloud")
    w, h = art_size(picture)
    s.region("default", "cloud", "cloud", picture, w, h)
    if rel.endswith("big"):
        for skin in ("big_mono", "big_double", "big_triple"):
            s.skin(skin)
            w, h = art_size("clouds/" + skin)
            s.region(skin, "cloud", "cloud", "clouds/" + skin, w, h)
    # A slow breath: the puff widens as it sinks and narrows as it rises, never quite in step
    # with the code's own pulse.
    a = s.anim("idle")
    p = period
    a.scale("cloud", [(0, 1, 1, IN_OUT), (p * 0.25, 1 + depth, 1 - depth * 0.8, IN_OUT), (p * 0.5, 1, 1, IN_OUT),
                      (p * 0.75, 1 - depth * 0.6, 1 + depth * 0.7, IN_OUT), (p, 1, 1)])
    a.translate("cloud", [(0, 0, 0, IN_OUT), (p * 0.3, 0, -bob, IN_OUT), (p * 0.8, 0, bob, IN_OUT), (p, 0, 0)])
    return s


ICON = 1.28


def icon_base(name):
    s = Skeleton(name, default_mix=0.2)
    s.bone("root")
    s.bone("container", "root")      # the code mirrors this one
    s.bone("bob", "container")
    return s


def ingredient_slot(s, slot, bone):
    s.slot(slot, bone, "0_bun")
    for n in names.INGREDIENTS:
        s.region("default", slot, n, "ingredients/icons/" + n, ICON, ICON)


def icon_motions(s, ingredient_bones, sign_bones, extra=None):
    # Idle: the ingredient floats and the sign beats, a little after it.
    a = s.anim("idle")
    for i, b in enumerate(ingredient_bones):
        ph = 0.35 * i
        a.translate(b, [(0, 0, 0, IN_OUT), (0.8 + ph * 0.1, 0, 0.05, IN_OUT), (1.6, 0, 0)])
        a.rotate(b, [(0, 0, IN_OUT), (0.4, 2.5, IN_OUT), (1.2, -2.5, IN_OUT), (1.6, 0)])
    for b in sign_bones:
        a.scale(b, [(0, 1, 1, IN_OUT), (0.2, 1, 1, SNAP), (0.32, 1.18, 1.18, IN_OUT), (0.6, 1, 1), (1.6, 1, 1)])
    if extra:
        extra(a)
    # Show: pops in with an overshoot, the sign lands a beat later.
    a = s.anim("show")
    a.scale("bob", [(0, 0.2, 0.2, OUT_BACK), (0.3, 1, 1)])
    for b in sign_bones:
        a.scale(b, [(0, 0, 0), (0.12, 0, 0, OUT_BACK), (0.36, 1, 1)])


def icon_simple(kind, sign_picture):
    s = icon_base("cloud_icon_" + kind)
    s.bone("ingredient", "bob")
    s.bone("sign", "bob", x=0.42, y=-0.42)
    ingredient_slot(s, "ingredient", "ingredient")
    s.slot("sign", "sign", "sign")
    s.region("default", "sign", "sign", sign_picture, 0.5, 0.5)
    return s


def icon_remove():
    s = icon_simple("remove", "clouds/sign_remove")
    icon_motions(s, ["ingredient"], ["sign"])
    return s


def icon_add():
    s = icon_simple("add", "clouds/sign_add")
    icon_motions(s, ["ingredient"], ["sign"])
    return s


def icon_multiply():
    s = icon_simple("multiply", "clouds/sign_multiply")
    # The count sits at the top right, clear of the sign's badge at the bottom right; the code
    # moves it right by its own width / 2 from here.
    s.bone("number", "bob", x=0.28, y=0.4, sx=0.8, sy=0.8)
    s.bone("number_beat", "number")
    s.slot("number", "number_beat", "digit_2")
    for k in range(1, 10):
        s.region("default", "number", "digit_%d" % k, "clouds/digit_%d" % k, 0.6, 0.8)
    icon_motions(s, ["ingredient"], ["sign", "number_beat"])
    return s


def icon_replace():
    s = icon_base("cloud_icon_replace")
    s.bone("ingredient1", "bob", x=-0.55, sx=0.8, sy=0.8)
    s.bone("ingredient2", "bob", x=0.55, sx=0.8, sy=0.8)
    s.bone("sign1", "ingredient1", x=0.42, y=-0.42)
    s.bone("sign2", "ingredient2", x=0.42, y=-0.42)
    s.bone("arrow1", "bob", y=0.62, sx=0.55, sy=0.55)
    s.bone("arrow2", "bob", y=-0.62, sx=0.55, sy=0.55)
    s.slot("arrow1", "arrow1", "arrow1")
    s.slot("arrow2", "arrow2", "arrow2")
    ingredient_slot(s, "ingredient1", "ingredient1")
    ingredient_slot(s, "ingredient2", "ingredient2")
    s.slot("sign1", "sign1", "sign1")
    s.slot("sign2", "sign2", "sign2")
    s.region("default", "arrow1", "arrow1", "clouds/arrow_1", 1.2, 0.6)
    s.region("default", "arrow2", "arrow2", "clouds/arrow_2", 1.2, 0.6)
    s.region("default", "sign1", "sign1", "clouds/sign_add", 0.5, 0.5)
    s.region("default", "sign2", "sign2", "clouds/sign_remove", 0.5, 0.5)

    def arrows(a):
        # The arrows nudge along their direction in turn: the swap goes round.
        a.translate("arrow1", [(0, 0, 0, IN_OUT), (0.4, 0.08, 0, IN_OUT), (0.8, 0, 0), (1.6, 0, 0)])
        a.translate("arrow2", [(0, 0, 0), (0.8, 0, 0, IN_OUT), (1.2, -0.08, 0, IN_OUT), (1.6, 0, 0)])
    icon_motions(s, ["ingredient1", "ingredient2"], ["sign1", "sign2"], extra=arrows)
    return s


def build():
    out = {rel: cloud(rel, *v) for rel, v in CLOUDS.items()}
    out["cloud_icons/remove"] = icon_remove()
    out["cloud_icons/add"] = icon_add()
    out["cloud_icons/multiply"] = icon_multiply()
    out["cloud_icons/replace"] = icon_replace()
    return out
