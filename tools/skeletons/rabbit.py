"""The rabbit chef: body skins "grey_1" ... "grey_5", the snail it may ride, the plate it
carries, and every animation the rabbit code plays, on its track.

Coordinates are world units with y up; the rabbit stands with its feet at the origin and
faces left (-x is forward). Parts are placed as tools/art/compose.py puts them together,
for the middle body size; the shoulders sit close enough to the middle that they stay on
the body for every size.

Each family of animations keys bones of its own, so that tracks add up instead of fighting:
    body track      hips, legs, feet, belly, body (bob), tail, snail
    push body       push                 throws (whole body)   throw
    arms (plate)    arms, paws, plate_holder     push arms      plate_push
    front arm       arm_front, paw_front (also the emotions)
    plate swing     plate_swing          mouth    mouth, neck
    eyes            eyes (expressions)   eye size eye_size     ears   ear_front, ear_back
The bone controller owns "head" (rotation) and "pupils" (position); no animation keys them.
"""
import math

from skelkit import (Skeleton, art_size, OUT, OUT_BACK, IN_OUT, IN, IN_BACK, SNAP, OUT_SOFT, LINEAR,
                     IN_SOFT, STEP)
import names

R = "characters/rabbit/"
S = "characters/snail/"

# --- Proportions (middle body size, from the composition tool) -----------------------------
HIPS_Y = 0.6
BODY_Y = -0.14                      # body picture pivot below the hips
SHOULDER_FRONT = (-0.5, 1.494)      # body space
SHOULDER_BACK = (0.52, 1.494)
NECK = (-0.14, 1.654)
ARM_LEN = 1.1
LEG_BACK = (0.408, 0.24)            # body space (the legs hang from the hips, see below)
LEG_FRONT = (-0.326, 0.14)
RIDE_LIFT = 0.75                    # the rabbit sits this much higher on the snail
PLATE_SEAT = 0.12
# Where the tail meets each body size's back (body widths 150 ... 266 px, as composed).
TAIL_X = [w * 0.45 / 100 for w in (150, 176, 204, 234, 266)]

# Where the plate is held at each arm level, in body space.
PLATE_AT = {
    "low": (-1.1, 0.55),
    "middle_close": (-0.95, 1.05),
    "middle": (-1.45, 1.15),
    "high": (-1.35, 1.55),
    "top": (-0.7, 3.9),
    "back_low": (1.05, 0.6),
    "back_high": (1.0, 1.7),
}
# Where the eye pair moves (face space) at full eye size.
EYE_GROW_SHIFT = (0.16, -0.04)
# Levels whose arms stretch further than the usual 1.45.
REACH = {"top": 2.4}
SETUP_LEVEL = "low"
# Paws under the plate: one hand in the middle, or two near the rims.
PAW_ONE = 0.45
PAW_TWO = (-0.55, 0.55)
# Held over the head, the front paw takes the plate's front rim, so the raised arm passes
# beside the face rather than across the eyes.
PAW_TWO_AT = {"top": (-1.25, 0.55)}
PAW_BELOW = 0.26

HANG_FRONT = -100   # arm angles (degrees, body space) of relaxed arms: down, a touch forward
HANG_BACK = -80


def _setup_arm(side):
    px, py = PLATE_AT[SETUP_LEVEL]
    dx = PAW_TWO[0] if side == "front" else PAW_TWO[1]
    return ik(SHOULDER_FRONT if side == "front" else SHOULDER_BACK, (px + dx, py - PAW_BELOW))


def ik(shoulder, target, max_stretch=1.45):
    """Rotation (degrees, body space) and stretch of a one-bone arm whose paw reaches target."""
    dx, dy = target[0] - shoulder[0], target[1] - shoulder[1]
    ang = math.degrees(math.atan2(dy, dx))
    stretch = max(0.8, min(max_stretch, math.hypot(dx, dy) / ARM_LEN))
    return ang, stretch


SETUP_ARM = {}


def rel(angle, setup):
    """Key value for a rotate timeline: the angle relative to the setup, in -180..180."""
    v = angle - setup
    while v > 180:
        v -= 360
    while v < -180:
        v += 360
    return v


SETUP_ARM["front"] = _setup_arm("front")
SETUP_ARM["back"] = _setup_arm("back")


class Rabbit:
    def __init__(self):
        s = self.s = Skeleton("rabbit", default_mix=0.2, separators=["arm_front", "plate"])
        self.bones()
        self.slots()
        self.attachments()
        for e in names_events():
            s.event(e)

    # --- Bones -------------------------------------------------------------------------
    def bones(self):
        s = self.s
        s.bone("root")
        # The snail: on the ground, a little ahead of the rabbit.
        s.bone("snail", "root", x=0.2)
        s.bone("snail_body", "snail")
        s.bone("snail_shell", "snail", x=0.3, y=0.7)
        s.bone("snail_tentacle_1", "snail_body", x=-1.72, y=1.0, rotation=22)
        s.bone("snail_tentacle_2", "snail_body", x=-1.45, y=1.08, rotation=-4)
        s.bone("snail_tentacle_3", "snail_body", x=-1.78, y=0.72, rotation=40, sx=0.55, sy=0.55)
        s.bone("snail_tentacle_4", "snail_body", x=-1.62, y=0.68, rotation=22, sx=0.5, sy=0.5)
        # The rabbit.
        s.bone("hips", "root", y=HIPS_Y)
        s.bone("leg_back", "hips", x=LEG_BACK[0], y=LEG_BACK[1] + BODY_Y, rotation=-90, length=0.6)
        s.bone("foot_back", "leg_back", x=0.54, y=0.122, rotation=90)
        s.bone("leg_front", "hips", x=LEG_FRONT[0], y=LEG_FRONT[1] + BODY_Y, rotation=-90, length=0.6)
        s.bone("foot_front", "leg_front", x=0.5, y=-0.041, rotation=90)
        s.bone("push", "hips")
        s.bone("throw", "push")
        s.bone("body", "throw", y=BODY_Y)
        s.bone("belly", "body")
        s.bone("tail", "body", x=TAIL_X[2], y=0.44)
        s.bone("arm_back", "body", x=SHOULDER_BACK[0], y=SHOULDER_BACK[1], rotation=SETUP_ARM["back"][0],
               sx=SETUP_ARM["back"][1], length=ARM_LEN)
        s.bone("paw_back", "arm_back", x=ARM_LEN, sx=1 / SETUP_ARM["back"][1])
        s.bone("neck", "body", x=NECK[0], y=NECK[1])
        # The head points up the neck (90 degrees): the bone controller turns it between 25
        # (looking up) and 130 (looking down).
        s.bone("head", "neck", rotation=90)
        s.bone("face", "head", rotation=-90)
        s.bone("ear_back", "face", x=0.44, y=1.6, rotation=-14)
        s.bone("ear_front", "face", x=0.0, y=1.66, rotation=8)
        s.bone("hat", "face", x=0.06, y=1.58, rotation=6, sx=0.9, sy=0.9)
        s.bone("eyes", "face", x=-0.304, y=0.97)
        s.bone("eye_size", "eyes")
        # The pupils swing 0.32 units at full distance; their frame is scaled to stay inside
        # the eye whites.
        s.bone("pupil_frame", "eye_size", sx=0.3, sy=0.3)
        s.bone("pupils", "pupil_frame", sx=1 / 0.3, sy=1 / 0.3)
        s.bone("tears", "eyes")
        s.bone("mouth", "face", x=-0.614, y=0.47)
        px, py = PLATE_AT[SETUP_LEVEL]
        s.bone("plate_holder", "body", x=px, y=py)
        s.bone("plate_push", "plate_holder")
        s.bone("plate_swing", "plate_push")
        # Turned up so that its y scale mirrors it sideways (plates that must read the same
        # way whichever way the rabbit walks).
        s.bone("plate", "plate_swing", rotation=90)
        s.bone("ingredients_root", "plate_swing", y=PLATE_SEAT)
        s.bone("arm_front", "body", x=SHOULDER_FRONT[0], y=SHOULDER_FRONT[1], rotation=SETUP_ARM["front"][0],
               sx=SETUP_ARM["front"][1], length=ARM_LEN)
        s.bone("paw_front", "arm_front", x=ARM_LEN, sx=1 / SETUP_ARM["front"][1])

    # --- Slots (drawing order, back to front) --------------------------------------------
    def slots(self):
        s = self.s
        # The snail shows only once the snail skin has dressed it (riders); the setup pose
        # has none, so the map card's portrait and the walkers carry no snail.
        for k in (1, 2):
            s.slot("snail_tentacle_%d" % (k + 2), "snail_tentacle_%d" % (k + 2), None)
        s.slot("snail_tentacle_2", "snail_tentacle_2", None)
        s.slot("snail_body", "snail_body", None)
        s.slot("snail_tentacle_1", "snail_tentacle_1", None)
        s.slot("snail_shell", "snail_shell", None)
        s.slot("snail_shell_pattern", "snail_shell", None, color="ffffff8c")
        s.slot("arm_back", "arm_back", "arm_back")
        s.slot("paw_back", "paw_back", None)
        s.slot("ear_back", "ear_back", "ear_back")
        s.slot("leg_back", "leg_back", "leg_back")
        s.slot("foot_back", "foot_back", "foot_back")
        s.slot("tail", "tail", "tail")
        s.slot("body", "belly", "body")
        s.slot("leg_front", "leg_front", "leg_front")
        s.slot("foot_front", "foot_front", "foot_front")
        s.slot("head", "face", "head")
        s.slot("ear_front", "ear_front", "ear_front")
        s.slot("eye_whites", "eye_size", "eyes_default")
        s.slot("pupils", "pupils", "pupils")
        s.slot("eye_lids", "eye_size", "eyes_default_lid")
        s.slot("blink", "eye_size", None)
        s.slot("tears", "tears", None)
        s.slot("mouth", "mouth", "mouth_default")
        s.slot("hat", "hat", "hat")
        # Layer 1: the arm in front of the body.
        s.slot("arm_front", "arm_front", "arm_front")
        s.slot("paw_front", "paw_front", "paw_front")
        # The far paw, drawn in front of the belly while it holds the plate.
        s.slot("paw_back_hold", "paw_back", "paw_back")
        # Layer 2: the plate, in front of everything (the dish stands on it).
        s.slot("plate", "plate", "plate_1_1")

    def attachments(self):
        s = self.s
        d = "default"

        def pic(slot, name, path, px=0.5, py=0.5, x=0, y=0, rotation=0, skin=d):
            w, h = art_size(path)
            # The pivot (fractions from the bottom left) at (x, y); rotated about it.
            ox, oy = (0.5 - px) * w, (0.5 - py) * h
            c, sn = math.cos(math.radians(rotation)), math.sin(math.radians(rotation))
            s.region(skin, slot, name, path, w, h, x=x + ox * c - oy * sn, y=y + ox * sn + oy * c, rotation=rotation)

        # Snail: bodies and stalks for both snail kinds, three shells, ten patterns.
        for b in names_snail_bodies():
            pic("snail_body", "snail_body_1_%d" % b, S + "snail_body_1_%d" % b, 0.55, 0.12)
            for k in range(1, 5):
                pic("snail_tentacle_%d" % k, "tentacle_1_%d" % b, S + "tentacle_1_%d" % b, 0.5, 0.06)
        for sh in names_snail_shells():
            pic("snail_shell", "shell_1_%d" % sh, S + "shell_1_%d" % sh, 0.5, 0.1)
        for p in range(1, 11):
            pic("snail_shell_pattern", "pattern_1_%d" % p, S + "pattern_1_%d" % p, 0.5, 0.1)
        # Limbs hang along their bones (bones point from the joint outwards).
        for side in ("back", "front"):
            pic("arm_" + side, "arm_" + side, R + "arm_" + side, 0.5, 0.86, rotation=90)
            pic("paw_" + side, "paw_" + side, R + "paw_" + side, rotation=90)
            if side == "back":
                pic("paw_back_hold", "paw_back", R + "paw_back", rotation=90)
            pic("leg_" + side, "leg_" + side, R + "leg_" + side, 0.5, 0.86, rotation=90)
            pic("foot_" + side, "foot_" + side, R + "foot_" + side, 0.66, 0.6)
            pic("ear_" + side, "ear_" + side, R + "ear_" + side, 0.5, 0.06)
        pic("tail", "tail", R + "tail", 0.3, 0.5)
        pic("head", "head", R + "head", 0.56, 0.1)
        pic("hat", "hat", R + "chef_hat", 0.5, 0.1)
        for e in names_eyes() + ["blink"]:
            pic("eye_whites", "eyes_" + e, R + "eyes_" + e)
            pic("eye_lids", "eyes_%s_lid" % e, R + "eyes_%s_lid" % e)
        pic("blink", "eyes_blink_lid", R + "eyes_blink_lid")
        pic("pupils", "pupils", R + "pupils")
        pic("tears", "eyes_cry_tears", R + "eyes_cry_tears", 0.5, 0.82)
        for m in names.RABBIT_MOUTHS:
            pic("mouth", "mouth_" + m, R + "mouth_" + m, 0.5, 0.78)
        for p in names.PLATES:
            pic("plate", p, "plates/" + p, rotation=-90)
        # Body skins.
        pic("body", "body", R + "grey_3", 0.5, 0.08)
        for k in range(1, 6):
            s.skin("grey_%d" % k)
            pic("body", "body", R + "grey_%d" % k, 0.5, 0.08, skin="grey_%d" % k)
            # The tail sits where this body's back is (the bone is placed for the middle size).
            pic("tail", "tail", R + "tail", 0.3, 0.5, x=TAIL_X[k - 1] - TAIL_X[2], skin="grey_%d" % k)

    # --- Pose helpers ----------------------------------------------------------------------
    def arm_pose(self, level, side, both):
        px, py = PLATE_AT[level]
        if both:
            two = PAW_TWO_AT.get(level, PAW_TWO)
            dx = two[0] if side == "front" else two[1]
        else:
            dx = PAW_ONE
        target = (px + dx, py - PAW_BELOW)
        return ik(SHOULDER_FRONT if side == "front" else SHOULDER_BACK, target, REACH.get(level, 1.45))

    def key_arm(self, a, side, keys):
        """keys: (time, angle, stretch[, curve]) in body space."""
        setup, setup_st = SETUP_ARM[side]
        rk, sk, pk = [], [], []
        for k in keys:
            t, ang = k[0], k[1]
            st = k[2] if len(k) > 2 else 1
            c = k[3] if len(k) > 3 else None
            rk.append((t, rel(ang, setup), c))
            sk.append((t, st / setup_st, 1, c))
            pk.append((t, setup_st / st, 1, c))
        a.rotate("arm_" + side, rk)
        a.scale("arm_" + side, sk)
        a.scale("paw_" + side, pk)

    def plate_at(self, level, dx=0, dy=0):
        px, py = PLATE_AT[level]
        sx, sy = PLATE_AT[SETUP_LEVEL]
        return (px - sx + dx, py - sy + dy)

    # --- Animations --------------------------------------------------------------------
    def build(self):
        self.body_idles()
        self.walks()
        self.arms()
        self.front_arm()
        self.pushes()
        self.plate()
        self.face()
        self.throws()
        self.snail_visibility()
        s = self.s
        for a in ("body/idle_1", "body/idle_2"):
            for b in ("body/walk_default", "body/walk_jumping"):
                s.mix(a, b, 0.3)
                s.mix(b, a, 0.4)
        return s

    def body_idles(self):
        s = self.s
        for idx, (period, front, back, lean) in ((1, (2.4, -9, 7, 1.5)), (2, (2.0, -2, 2, -1))):
            a = s.anim("body/idle_%d" % idx)
            p = period
            a.translate("hips", [(0, 0, 0)])
            # Breath: the belly fills (wider, lower) and empties; the chest rises a beat later.
            a.scale("belly", [(0, 1, 1, IN_OUT), (p * 0.45, 1.025, 0.982, IN_OUT), (p, 1, 1)])
            a.translate("body", [(0, 0, 0, IN_OUT), (p * 0.5, 0, -0.025, IN_OUT), (p, 0, 0)])
            a.rotate("body", [(0, lean, IN_OUT), (p * 0.5, lean + 1.2, IN_OUT), (p, lean)])
            a.rotate("leg_front", [(0, front)])
            a.rotate("leg_back", [(0, back)])
            a.rotate("foot_front", [(0, -front)])
            a.rotate("foot_back", [(0, -back)])
            a.rotate("tail", [(0, 0, IN_OUT), (p * 0.3, 8, IN_OUT), (p * 0.55, -4, IN_OUT), (p, 0)])
            a.rotate("ear_front", [(0, 0, IN_OUT), (p * 0.55, -3, IN_OUT), (p, 0)])
            a.rotate("ear_back", [(0, 0, IN_OUT), (p * 0.6, -4, IN_OUT), (p, 0)])
        # Riding: perched on the shell, legs dangling over the snail's back, the snail resting.
        a = s.anim("body/idle_snail")
        p = 2.8
        a.translate("hips", [(0, 0.05, RIDE_LIFT, IN_OUT), (p * 0.5, 0.05, RIDE_LIFT - 0.03, IN_OUT), (p, 0.05, RIDE_LIFT)])
        a.scale("belly", [(0, 1, 1, IN_OUT), (p * 0.45, 1.02, 0.985, IN_OUT), (p, 1, 1)])
        a.rotate("leg_front", [(0, -42, IN_OUT), (p * 0.5, -36, IN_OUT), (p, -42)])
        a.rotate("leg_back", [(0, -30, IN_OUT), (p * 0.5, -26, IN_OUT), (p, -30)])
        a.rotate("foot_front", [(0, 20)])
        a.rotate("foot_back", [(0, 15)])
        a.scale("snail_body", [(0, 1, 1, IN_OUT), (p * 0.5, 1.015, 0.985, IN_OUT), (p, 1, 1)])
        a.translate("snail_shell", [(0, 0, 0, IN_OUT), (p * 0.5, 0, -0.025, IN_OUT), (p, 0, 0)])
        tentacle_sway(a, p, 6)
        a.rotate("tail", [(0, 0, IN_OUT), (p * 0.4, 6, IN_OUT), (p, 0)])

    def walks(self):
        s = self.s
        # Walk: one second per two steps. Contact with the front foot ahead at 0, with the
        # back foot ahead at 0.5; the hips are lowest just after each contact and highest as
        # the legs pass. The ears and tail follow the bob a quarter step late.
        a = s.anim("body/walk_default")
        swing = 26
        a.rotate("leg_front", [(0, -swing, IN_OUT), (0.5, swing, IN_OUT), (1.0, -swing)])
        a.rotate("leg_back", [(0, swing, IN_OUT), (0.5, -swing, IN_OUT), (1.0, swing)])
        a.rotate("foot_front", [(0, swing * 0.6, IN_OUT), (0.25, -10, IN_OUT), (0.5, -swing * 0.4, IN_OUT),
                                (0.75, 18, IN_OUT), (1.0, swing * 0.6)])
        a.rotate("foot_back", [(0, -swing * 0.4, IN_OUT), (0.25, 18, IN_OUT), (0.5, swing * 0.6, IN_OUT),
                               (0.75, -10, IN_OUT), (1.0, -swing * 0.4)])
        bob = [(0, 0, -0.02, OUT), (0.08, 0, -0.06, IN_OUT), (0.25, 0, 0.07, IN_OUT), (0.5, 0, -0.02, OUT),
               (0.58, 0, -0.06, IN_OUT), (0.75, 0, 0.07, IN_OUT), (1.0, 0, -0.02)]
        a.translate("hips", bob)
        a.scale("belly", [(0, 1.02, 0.98, OUT), (0.08, 1.035, 0.965, IN_OUT), (0.25, 0.985, 1.02, IN_OUT),
                          (0.5, 1.02, 0.98, OUT), (0.58, 1.035, 0.965, IN_OUT), (0.75, 0.985, 1.02, IN_OUT),
                          (1.0, 1.02, 0.98)])
        a.rotate("body", [(0, 3, IN_OUT), (0.25, 4.5, IN_OUT), (0.5, 3, IN_OUT), (0.75, 4.5, IN_OUT), (1.0, 3)])
        a.rotate("ear_front", [(0, -4, IN_OUT), (0.16, 6, IN_OUT), (0.33, -4, IN_OUT), (0.5, -4, IN_OUT), (0.66, 6, IN_OUT),
                               (0.83, -4, IN_OUT), (1.0, -4)])
        a.rotate("ear_back", [(0, -6, IN_OUT), (0.2, 5, IN_OUT), (0.4, -6, IN_OUT), (0.5, -6, IN_OUT), (0.7, 5, IN_OUT),
                              (0.9, -6, IN_OUT), (1.0, -6)])
        a.rotate("tail", [(0, 0, IN_OUT), (0.3, 12, IN_OUT), (0.55, 0, IN_OUT), (0.8, 12, IN_OUT), (1.0, 0)])
        a.event(0.02, "front_leg_is_first")
        a.event(0.52, "back_leg_is_first")

        # Hop: crouch (anticipation), spring up stretched, float with the legs tucked, land
        # squashed with a puff of dust, recover.
        a = s.anim("body/walk_jumping")
        a.translate("hips", [(0, 0, 0, OUT), (0.1, 0, -0.12, IN_OUT), (0.16, 0, -0.02, OUT), (0.38, 0, 0.62, IN),
                             (0.6, 0, 0, OUT), (0.66, 0, -0.1, IN_OUT), (0.8, 0, 0)])
        a.scale("belly", [(0, 1, 1, OUT), (0.1, 1.12, 0.86, IN_OUT), (0.18, 0.9, 1.14, IN_OUT), (0.38, 0.98, 1.03, IN_OUT),
                          (0.58, 0.95, 1.06, SNAP), (0.64, 1.14, 0.85, IN_OUT), (0.8, 1, 1)])
        a.translate("body", [(0, 0, 0, OUT), (0.1, 0, -0.14, IN_OUT), (0.18, 0, 0.12, IN_OUT), (0.38, 0, 0.02, IN_OUT),
                             (0.58, 0, 0.06, SNAP), (0.64, 0, -0.16, IN_OUT), (0.8, 0, 0)])
        a.rotate("body", [(0, 2, IN_OUT), (0.1, 8, IN_OUT), (0.3, -3, IN_OUT), (0.6, 4, IN_OUT), (0.8, 2)])
        for leg, k in (("leg_front", 1), ("leg_back", -1)):
            a.rotate(leg, [(0, 0, IN_OUT), (0.1, -10 * k, IN_OUT), (0.2, 25 * k, IN_OUT), (0.38, -30 * k, IN_OUT),
                           (0.58, 5 * k, IN_OUT), (0.8, 0)])
        for foot, k in (("foot_front", 1), ("foot_back", -1)):
            a.rotate(foot, [(0, 0, IN_OUT), (0.2, 25, IN_OUT), (0.38, -15, IN_OUT), (0.58, 0)])
        a.rotate("ear_front", [(0, 0, IN_OUT), (0.14, 10, IN_OUT), (0.3, -18, IN_OUT), (0.62, 12, IN_OUT), (0.8, 0)])
        a.rotate("ear_back", [(0, 0, IN_OUT), (0.16, 8, IN_OUT), (0.34, -22, IN_OUT), (0.66, 14, IN_OUT), (0.8, 0)])
        a.rotate("tail", [(0, 0, IN_OUT), (0.2, -15, IN_OUT), (0.62, 18, IN_OUT), (0.8, 0)])
        a.event(0.6, "leg_smoke")

        # Riding: the snail stretches forward and gathers itself up (two pulls per loop); the
        # shell and the rider ride the wave a little later; the stalks sway behind.
        a = s.anim("body/walk_snail")
        p = 2.4
        h = p / 2
        wave = []
        for i in range(2):
            t = i * h
            wave += [(t, 1, 1, IN_OUT), (t + h * 0.45, 1.07, 0.95, IN_OUT), (t + h * 0.75, 0.97, 1.03, IN_OUT)]
        wave.append((p, 1, 1))
        a.scale("snail_body", wave)
        shell = []
        for i in range(2):
            t = i * h
            shell += [(t, 0, 0, IN_OUT), (t + h * 0.55, -0.08, -0.05, IN_OUT), (t + h * 0.85, 0.02, 0.02, IN_OUT)]
        shell.append((p, 0, 0))
        a.translate("snail_shell", shell)
        rider = []
        for i in range(2):
            t = i * h
            rider += [(t, 0.05, RIDE_LIFT, IN_OUT), (t + h * 0.6, -0.03, RIDE_LIFT - 0.06, IN_OUT),
                      (t + h * 0.9, 0.06, RIDE_LIFT + 0.02, IN_OUT)]
        rider.append((p, 0.05, RIDE_LIFT))
        a.translate("hips", rider)
        a.rotate("body", [(0, 0, IN_OUT), (h * 0.6, 3, IN_OUT), (h, 0, IN_OUT), (h * 1.6, 3, IN_OUT), (p, 0)])
        a.rotate("leg_front", [(0, -42, IN_OUT), (h * 0.6, -30, IN_OUT), (h, -42, IN_OUT), (h * 1.6, -30, IN_OUT), (p, -42)])
        a.rotate("leg_back", [(0, -28, IN_OUT), (h * 0.7, -20, IN_OUT), (h, -28, IN_OUT), (h * 1.7, -20, IN_OUT), (p, -28)])
        a.rotate("foot_front", [(0, 20)])
        a.rotate("foot_back", [(0, 15)])
        tentacle_sway(a, p, 12)
        a.rotate("tail", [(0, 0, IN_OUT), (h * 0.5, 10, IN_OUT), (h, 0, IN_OUT), (h * 1.5, 10, IN_OUT), (p, 0)])
        a.event(0.05, "snail_walk")
        a.event(h + 0.05, "snail_walk")

    def arms(self):
        s = self.s
        # Holding the plate at each level with both arms (the front arm track lays the free
        # front arm over this when only one arm holds it). The plate breathes with the arms.
        for level in PLATE_AT:
            a = s.anim("arms/" + level)
            holding(a, True)
            pdx, pdy = self.plate_at(level)
            p = 2.0
            a.translate("plate_holder", [(0, pdx, pdy, IN_OUT), (p * 0.5, pdx, pdy - 0.03, IN_OUT), (p, pdx, pdy)])
            for side in ("front", "back"):
                r0, s0 = self.arm_pose(level, side, both=True)
                r1, s1 = ik(SHOULDER_FRONT if side == "front" else SHOULDER_BACK,
                            (PLATE_AT[level][0] + PAW_TWO_AT.get(level, PAW_TWO)[0 if side == "front" else 1],
                             PLATE_AT[level][1] - PAW_BELOW - 0.03), REACH.get(level, 1.45))
                self.key_arm(a, side, [(0, r0, s0, IN_OUT), (p * 0.5, r1, s1, IN_OUT), (p, r0, s0)])
        # No plate: arms hang and sway; walking, they swing against the legs.
        a = s.anim("arms/idle")
        holding(a, False)
        a.translate("plate_holder", [(0, 0, 0)])
        self.key_arm(a, "front", [(0, HANG_FRONT, 1, IN_OUT), (1.2, HANG_FRONT - 4, 1, IN_OUT), (2.4, HANG_FRONT)])
        self.key_arm(a, "back", [(0, HANG_BACK, 1, IN_OUT), (1.3, HANG_BACK + 4, 1, IN_OUT), (2.4, HANG_BACK)])
        a = s.anim("arms/walk_default")
        holding(a, False)
        a.translate("plate_holder", [(0, 0, 0)])
        sw = 30
        self.key_arm(a, "front", [(0, HANG_FRONT + sw, 1, IN_OUT), (0.5, HANG_FRONT - sw, 1, IN_OUT), (1.0, HANG_FRONT + sw)])
        self.key_arm(a, "back", [(0, HANG_BACK - sw, 1, IN_OUT), (0.5, HANG_BACK + sw, 1, IN_OUT), (1.0, HANG_BACK - sw)])
        a = s.anim("arms/walk_jumping")
        holding(a, False)
        a.translate("plate_holder", [(0, 0, 0)])
        for side, base in (("front", HANG_FRONT), ("back", HANG_BACK)):
            k = -1 if side == "front" else 1
            self.key_arm(a, side, [(0, base, 1, IN_OUT), (0.1, base + 15 * k, 1, IN_OUT), (0.3, base - 60 * k, 1.05, IN_OUT),
                                   (0.6, base - 10 * k, 1, IN_OUT), (0.8, base)])
        a = s.anim("arms/walk_snail")
        holding(a, False)
        a.translate("plate_holder", [(0, 0, 0)])
        self.key_arm(a, "front", [(0, HANG_FRONT + 20, 1, IN_OUT), (0.6, HANG_FRONT + 12, 1, IN_OUT), (1.2, HANG_FRONT + 20, 1, IN_OUT),
                                  (1.8, HANG_FRONT + 12, 1, IN_OUT), (2.4, HANG_FRONT + 20)])
        self.key_arm(a, "back", [(0, HANG_BACK - 15, 1, IN_OUT), (0.7, HANG_BACK - 8, 1, IN_OUT), (1.2, HANG_BACK - 15, 1, IN_OUT),
                                 (1.9, HANG_BACK - 8, 1, IN_OUT), (2.4, HANG_BACK - 15)])
        # Arm throws: the plate is drawn back and down (wind-up), flung forward and up, the
        # food leaves it ("throw"), the arms follow through and settle.
        for kind in ("front", "back"):
            a = s.anim("arms/throw/" + kind)
            holding(a, True)
            base = "middle" if kind == "front" else "back_high"
            bx, by = PLATE_AT[base]
            if kind == "front":
                path = [(0, bx, by), (0.3, bx + 0.7, by - 0.45), (0.45, bx - 0.7, by + 1.1), (0.62, bx - 0.5, by + 1.35),
                        (0.9, bx, by + 0.2)]
            else:
                path = [(0, bx, by), (0.3, bx + 0.5, by - 0.6), (0.45, bx - 0.9, by + 1.9), (0.62, bx - 1.4, by + 1.6),
                        (0.9, bx - 0.4, by + 0.4)]
            curves = [IN_BACK, IN, OUT, IN_OUT, None]
            sx, sy = PLATE_AT[SETUP_LEVEL]
            a.translate("plate_holder", [(t, x - sx, y - sy, c) for (t, x, y), c in zip(path, curves)])
            a.rotate("plate_push", [(0, 0, IN_OUT), (0.3, -12, IN), (0.45, 25, OUT), (0.62, 10, IN_OUT), (0.9, 0)])
            for side in ("front", "back"):
                keys = []
                for (t, x, y), c in zip(path, curves):
                    dx = PAW_TWO[0] if side == "front" else PAW_TWO[1]
                    r_, s_ = ik(SHOULDER_FRONT if side == "front" else SHOULDER_BACK, (x + dx, y - PAW_BELOW))
                    keys.append((t, r_, s_, c))
                self.key_arm(a, side, keys)
            a.rotate("throw", [(0, 0, IN_OUT), (0.3, -7, IN), (0.45, 9, OUT), (0.9, 0)])
            a.event(0.45, "throw")

    def front_arm(self):
        s = self.s
        # The free front arm at rest: hangs a little forward and sways after the breath.
        a = s.anim("arm_front/idle")
        self.key_arm(a, "front", [(0, HANG_FRONT, 1, IN_OUT), (1.3, HANG_FRONT - 5, 1, IN_OUT), (2.4, HANG_FRONT)])
        a = s.anim("arm_front/walk_default")
        sw = 30
        self.key_arm(a, "front", [(0, HANG_FRONT + sw, 1, IN_OUT), (0.5, HANG_FRONT - sw, 1, IN_OUT), (1.0, HANG_FRONT + sw)])
        a = s.anim("arm_front/walk_jumping")
        self.key_arm(a, "front", [(0, HANG_FRONT, 1, IN_OUT), (0.1, HANG_FRONT + 15, 1, IN_OUT), (0.3, HANG_FRONT - 70, 1.05, IN_OUT),
                                  (0.6, HANG_FRONT - 10, 1, IN_OUT), (0.8, HANG_FRONT)])
        a = s.anim("arm_front/walk_snail")
        self.key_arm(a, "front", [(0, HANG_FRONT + 20, 1, IN_OUT), (0.6, HANG_FRONT + 10, 1, IN_OUT), (1.2, HANG_FRONT + 20, 1, IN_OUT),
                                  (1.8, HANG_FRONT + 10, 1, IN_OUT), (2.4, HANG_FRONT + 20)])
        # Raising the second arm to the plate: a small dip back (anticipation), a reach that
        # overshoots the rim, and a settle into the two-handed hold of that level.
        for level in PLATE_AT:
            a = s.anim("arm_front/transitions/idle_" + level)
            r1, s1 = self.arm_pose(level, "front", both=True)
            self.key_arm(a, "front", [(0, HANG_FRONT, 1, IN_OUT), (0.1, HANG_FRONT + 14, 0.95, IN), (0.3, r1 + 12, s1 * 1.06, OUT),
                                      (0.42, r1 - 4, s1 * 0.98, IN_OUT), (0.52, r1, s1)])
        # Emotions: rubbing the belly in little circles, or scratching the bottom.
        a = s.anim("arm_front/emotions/rub_belly")
        belly = (-0.55, 0.75)
        keys = [(0, HANG_FRONT, 1, IN_OUT)]
        t = 0.25
        for i in range(4):
            for dx, dy in ((0.08, 0.06), (-0.08, 0.06), (-0.08, -0.06), (0.08, -0.06)):
                r_, s_ = ik(SHOULDER_FRONT, (belly[0] + dx, belly[1] + dy))
                keys.append((t, r_, s_, IN_OUT))
                t += 0.1
        keys.append((t + 0.25, HANG_FRONT, 1))
        self.key_arm(a, "front", keys)
        a.rotate("body", [(0, 0, IN_OUT), (0.3, 3, IN_OUT), (t, 3, IN_OUT), (t + 0.25, 0)])
        a = s.anim("arm_front/emotions/rub_butt")
        butt = (0.7, 0.45)
        keys = [(0, HANG_FRONT, 1, IN_OUT), (0.12, HANG_FRONT - 8, 1, IN_OUT)]
        t = 0.36
        for i in range(5):
            r_, s_ = ik(SHOULDER_FRONT, (butt[0], butt[1] + (0.1 if i % 2 else -0.05)))
            keys.append((t, r_, s_, IN_OUT))
            t += 0.14
        keys.append((t + 0.25, HANG_FRONT, 1))
        self.key_arm(a, "front", keys)
        a.rotate("body", [(0, 0, IN_OUT), (0.3, -4, IN_OUT), (t, -4, IN_OUT), (t + 0.25, 0)])
        a.rotate("tail", [(0.36, 0, IN_OUT), (0.5, 14, IN_OUT), (0.64, -6, IN_OUT), (0.78, 14, IN_OUT), (0.92, -6, IN_OUT),
                          (t + 0.25, 0)])

    def pushes(self):
        s = self.s
        # A landing on the plate: the rabbit gives under the weight (forward or back) and
        # springs back past rest.
        for direction, sign in (("forward", 1), ("back", -1)):
            for variant, depth in (("1", 1.0), ("2", 0.8), ("snail", 0.6)):
                a = s.anim("push/body_%s_%s" % (direction, variant))
                lean = 7 * sign * depth
                a.rotate("push", [(0, 0, SNAP), (0.08, lean, OUT), (0.24, -lean * 0.35, IN_OUT), (0.38, lean * 0.12, IN_OUT),
                                  (0.5, 0)])
                a.translate("push", [(0, 0, 0, SNAP), (0.08, 0, -0.07 * depth, OUT), (0.24, 0, 0.03 * depth, IN_OUT),
                                     (0.42, 0, 0)])
                a.scale("push", [(0, 1, 1, SNAP), (0.08, 1 + 0.04 * depth, 1 - 0.05 * depth, OUT),
                                 (0.24, 1 - 0.015 * depth, 1 + 0.02 * depth, IN_OUT), (0.42, 1, 1)])
                if variant == "snail":
                    a.scale("snail_body", [(0, 1, 1, SNAP), (0.1, 1.04, 0.93, OUT), (0.28, 0.99, 1.02, IN_OUT), (0.45, 1, 1)])
        for direction, sign in (("down", -1), ("up", 1)):
            a = s.anim("push/arms_" + direction)
            d = 0.2 * sign if sign < 0 else 0.12
            a.translate("plate_push", [(0, 0, 0, SNAP), (0.07, 0, d, OUT), (0.2, 0, -d * 0.4, IN_OUT), (0.34, 0, d * 0.12, IN_OUT),
                                       (0.46, 0, 0)])
            a.rotate("plate_push", [(0, 0, SNAP), (0.07, -3 * sign, OUT), (0.22, 1.5 * sign, IN_OUT), (0.46, 0)])

    def plate(self):
        s = self.s
        # The empty plate rocks gently in the hands.
        a = s.anim("plate/swing_easy")
        p = 1.8
        a.rotate("plate_swing", [(0, 0, IN_OUT), (p * 0.25, 3.5, IN_OUT), (p * 0.5, 0, IN_OUT), (p * 0.75, -3.5, IN_OUT), (p, 0)])
        a.translate("plate_swing", [(0, 0, 0, IN_OUT), (p * 0.25, 0.02, 0.03, IN_OUT), (p * 0.5, 0, 0, IN_OUT),
                                    (p * 0.75, -0.02, 0.03, IN_OUT), (p, 0, 0)])
        a = s.anim("plate/disabled")
        a.alpha("plate", [(0, 0)])

    def face(self):
        s = self.s
        # Mouths: the new mouth pops on with a small squash; some bring a nod of the head.
        nods = {"excited": 0.05, "super_excited": 0.08, "glad": 0.03, "omg": -0.04, "sad": -0.05, "serious": -0.02,
                "default": 0}
        lengths = {"default": 0.3, "excited": 0.5, "super_excited": 0.6, "serious": 0.45, "omg": 0.5, "sad": 0.55,
                   "glad": 0.45}
        for m in names.RABBIT_MOUTHS:
            a = s.anim("head/mouth_" + m)
            a.attachment("mouth", [(0, "mouth_" + m)])
            a.scale("mouth", [(0, 0.75, 1.2, OUT_BACK), (0.16, 1.08, 0.95, IN_OUT), (0.3, 1, 1)])
            n = nods[m]
            L = lengths[m]
            if n:
                a.translate("neck", [(0, 0, 0, OUT), (0.1, 0, n, IN_OUT), (0.24, 0, -n * 0.4, IN_OUT), (L, 0, 0)])
                a.scale("neck", [(0, 1, 1, OUT), (0.1, 1 - abs(n), 1 + abs(n) * 1.5, IN_OUT), (0.26, 1, 1)])
            else:
                a.translate("neck", [(0, 0, 0), (L, 0, 0)])
        # Eyes: expressions swap the whites and lids, with a little bulge or squint.
        moves = {"default": (1, 1), "shocked": (1.06, 1.1), "sad": (1, 0.92), "angry": (1.04, 0.9),
                 "suspicious": (1.02, 0.85), "frustrated": (0.97, 0.9), "relaxed": (1.0, 0.94)}
        for e in names_eyes():
            a = s.anim("eye/" + e)
            a.attachment("eye_whites", [(0, "eyes_" + e)])
            a.attachment("eye_lids", [(0, "eyes_%s_lid" % e)])
            mx, my = moves[e]
            if (mx, my) == (1, 1):
                a.scale("eyes", [(0, 0.94, 1.06, OUT), (0.2, 1, 1)])
            else:
                a.scale("eyes", [(0, 1, 1, OUT_BACK), (0.14, mx * 1.04, my * 1.04, IN_OUT), (0.32, mx, my)])
        a = s.anim("eye/blink", duration=0.2)
        a.attachment("blink", [(0, "eyes_blink_lid"), (0.12, "")])
        a.alpha("pupils", [(0, 0, STEP), (0.12, 1)])
        # Eye size: a pose, weighted by the track's alpha (up to 1.25) as the dish grows. The
        # eyes grow back and down into the face, so the brows drawn with the lids stay on the
        # head and under the hat's brim.
        a = s.anim("eye/size")
        a.scale("eye_size", [(0, 1.28, 1.28)])
        a.translate("eye_size", [(0, EYE_GROW_SHIFT[0], EYE_GROW_SHIFT[1])])
        # Crying: the tears stream (stretch and shrink) and glisten.
        a = s.anim("eye/cry")
        a.attachment("tears", [(0, "eyes_cry_tears")])
        a.scale("tears", [(0, 1, 0.9, IN_OUT), (0.3, 0.96, 1.12, IN_OUT), (0.6, 1, 0.9)])
        a.alpha("tears", [(0, 0.85, IN_OUT), (0.3, 1, IN_OUT), (0.6, 0.85)])
        # Ears: perked up with a flick, or drooping with a heavy flop.
        a = s.anim("head/ears_excited")
        a.rotate("ear_front", [(0, 0, SNAP), (0.1, 14, OUT), (0.22, 6, IN_OUT), (0.32, 16, IN_OUT), (0.44, 10, IN_OUT), (0.7, 12)])
        a.rotate("ear_back", [(0, 0, SNAP), (0.14, 20, OUT), (0.26, 10, IN_OUT), (0.38, 22, IN_OUT), (0.52, 15, IN_OUT), (0.75, 17)])
        a.scale("ear_front", [(0, 1, 1, SNAP), (0.1, 0.92, 1.1, OUT), (0.3, 1.02, 0.98, IN_OUT), (0.5, 1, 1.04)])
        a.scale("ear_back", [(0, 1, 1, SNAP), (0.14, 0.92, 1.1, OUT), (0.34, 1.02, 0.98, IN_OUT), (0.55, 1, 1.04)])
        a = s.anim("head/ears_sad")
        a.rotate("ear_front", [(0, 0, IN_OUT), (0.08, 6, IN), (0.32, -52, OUT), (0.46, -44, IN_OUT), (0.6, -48)])
        a.rotate("ear_back", [(0, 0, IN_OUT), (0.1, 5, IN), (0.36, -64, OUT), (0.5, -56, IN_OUT), (0.66, -60)])
        a.scale("ear_front", [(0, 1, 1, IN_OUT), (0.32, 1.02, 0.9, IN_OUT), (0.6, 1, 0.94)])

    def throws(self):
        s = self.s
        # Whole-body throws of the dish. The code lets go of the plate 0.275 s before each one
        # ends ("plate_hit" marks that moment), so the wind-up takes most of the time.
        sx, sy = PLATE_AT[SETUP_LEVEL]

        def plate_path(a, pts):
            holding(a, True)
            a.translate("plate_holder", [(t, x - sx, y - sy, c) for t, x, y, c in pts])
            for side in ("front", "back"):
                dx = PAW_TWO[0] if side == "front" else PAW_TWO[1]
                keys = []
                for t, x, y, c in pts:
                    r_, s_ = ik(SHOULDER_FRONT if side == "front" else SHOULDER_BACK, (x + dx, y - PAW_BELOW))
                    keys.append((t, r_, s_, c))
                self.key_arm(a, side, keys)

        # 1: a big sideways swing: turn back, coil, and hurl it forward.
        a = s.anim("throw/1")
        L = 1.3
        rel_t = L - 0.275
        plate_path(a, [(0, -1.1, 0.55, IN_OUT), (0.35, 0.6, 0.9, IN_OUT), (0.75, 1.2, 1.1, IN_BACK),
                       (rel_t, -1.9, 2.1, OUT), (L, -1.8, 1.6, None)])
        a.rotate("throw", [(0, 0, IN_OUT), (0.35, -8, IN_OUT), (0.75, -14, IN_BACK), (rel_t, 12, OUT), (L, 6)])
        a.scale("throw", [(0, 1, 1, IN_OUT), (0.75, 1.06, 0.92, IN_BACK), (rel_t, 0.94, 1.08, OUT), (L, 1, 1)])
        a.translate("throw", [(0, 0, 0, IN_OUT), (0.75, 0.12, -0.08, IN_BACK), (rel_t, -0.2, 0.05, OUT), (L, -0.1, 0)])
        a.event(rel_t, "plate_hit")
        # 2 (plate held behind): lean in, swing it up over the head from the back.
        a = s.anim("throw/2")
        L = 1.2
        rel_t = L - 0.275
        plate_path(a, [(0, 1.0, 1.7, IN_OUT), (0.4, 1.4, 0.7, IN_BACK), (rel_t, -0.9, 3.3, OUT), (L, -1.4, 2.6, None)])
        a.rotate("throw", [(0, 0, IN_OUT), (0.4, 10, IN_BACK), (rel_t, -10, OUT), (L, -4)])
        a.scale("throw", [(0, 1, 1, IN_OUT), (0.4, 1.08, 0.9, IN_BACK), (rel_t, 0.93, 1.1, OUT), (L, 1, 1)])
        a.event(rel_t, "plate_hit")
        # 3: crouch, jump, and slam it down on landing.
        a = s.anim("throw/3")
        L = 1.4
        rel_t = L - 0.275
        plate_path(a, [(0, -1.1, 0.55, IN_OUT), (0.3, -0.9, 0.3, IN_OUT), (0.7, -0.7, 2.9, OUT), (0.95, -0.8, 3.1, IN),
                       (rel_t, -1.7, 0.4, OUT), (L, -1.5, 0.6, None)])
        a.translate("throw", [(0, 0, 0, IN_OUT), (0.3, 0, -0.2, IN_BACK), (0.7, 0, 0.7, OUT), (0.95, 0, 0.8, IN),
                              (rel_t, 0, -0.12, OUT), (L, 0, 0)])
        a.scale("throw", [(0, 1, 1, IN_OUT), (0.3, 1.1, 0.86, IN_BACK), (0.5, 0.92, 1.1, IN_OUT), (0.95, 1, 1, IN),
                          (rel_t, 1.12, 0.88, OUT), (L, 1, 1)])
        for leg in ("leg_front", "leg_back"):
            k = -1 if leg == "leg_front" else 1
            a.rotate(leg, [(0, 0, IN_OUT), (0.3, 12 * k, IN_OUT), (0.7, -25 * k, IN_OUT), (rel_t, 8 * k, OUT), (L, 0)])
        a.event(rel_t, "plate_hit")

    def snail_visibility(self):
        a = self.s.anim("snail/disabled")
        for slot in ("snail_body", "snail_shell", "snail_shell_pattern", "snail_tentacle_1", "snail_tentacle_2",
                     "snail_tentacle_3", "snail_tentacle_4"):
            a.alpha(slot, [(0, 0)])


def holding(a, on):
    """The far paw shows in front of the belly while it holds the plate, behind it otherwise."""
    a.attachment("paw_back_hold", [(0, "paw_back" if on else "")])
    a.attachment("paw_back", [(0, "" if on else "paw_back")])


def tentacle_sway(a, p, amp):
    for k, ph in ((1, 0.0), (2, 0.15), (3, 0.3), (4, 0.4)):
        t0 = p * ph
        a.rotate("snail_tentacle_%d" % k, [(0, 0, IN_OUT), (p * 0.25, amp, IN_OUT), (p * 0.5, 0, IN_OUT),
                                            (p * 0.75, -amp * 0.7, IN_OUT), (p, 0)])


def names_events():
    return ["front_leg_is_first", "back_leg_is_first", "leg_smoke", "throw", "plate_hit", "snail_walk"]


def names_eyes():
    return ["default", "shocked", "sad", "angry", "suspicious", "frustrated", "relaxed"]


def names_snail_bodies():
    return [1, 2]


def names_snail_shells():
    return [1, 3, 4]


def build():
    return {"characters/rabbit": Rabbit().build()}
