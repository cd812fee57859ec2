"""The skeleton-animated buttons: every one has the slot "button_back" and the six motions
that the button widget plays ("enabled", "disabled" and "enable", "disable" on track 1,
"press_part1", "press_part2" on track 0)."""
from skelkit import Skeleton, OUT, OUT_BACK, IN_OUT, IN_BACK, SNAP, OUT_SOFT, squash
import names

WHITE = "ffffffff"
DIM_BACK = "cdc6bdff"     # a disabled button: a light warm grey, a touch smaller
DIM_FACE = "f4f0eaa0"     # its face faded rather than darkened, so it stays recognisable
DISABLED_SCALE = 0.93


def button_motions(s, tinted, press_depth=0.14, face=None, dim_back=DIM_BACK):
    """The six button animations on the bones "button" (the whole button) and, when given,
    `face` (a part that follows through a little later)."""
    sq = squash(press_depth)
    # Poses: one key each, so that they can be laid on track 1 at once.
    a = s.anim("enabled")
    a.scale("button", [(0, 1, 1)])
    for slot in tinted:
        a.color(slot, [(0, WHITE)])
    a = s.anim("disabled")
    a.scale("button", [(0, DISABLED_SCALE, DISABLED_SCALE)])
    for slot in tinted:
        a.color(slot, [(0, dim_back if slot == "button_back" else DIM_FACE)])

    # Waking up: colour floods back, the button pops a little past its size and settles.
    a = s.anim("enable")
    a.scale("button", [(0, DISABLED_SCALE, DISABLED_SCALE, OUT), (0.14, 1.09, 0.95, IN_OUT),
                       (0.28, 0.97, 1.04, IN_OUT), (0.42, 1.01, 0.99, IN_OUT), (0.55, 1, 1)])
    for slot in tinted:
        a.color(slot, [(0, dim_back if slot == "button_back" else DIM_FACE, OUT), (0.18, WHITE)])
    if face:
        a.rotate(face, [(0, 0), (0.1, 0, IN_OUT), (0.24, -5, IN_OUT), (0.4, 3, IN_OUT), (0.55, 0)])
    # Going to sleep: a small lift (anticipation), then it sinks and greys.
    a = s.anim("disable")
    a.scale("button", [(0, 1, 1, IN_OUT), (0.08, 1.04, 1.04, IN_BACK), (0.3, DISABLED_SCALE * 0.97, DISABLED_SCALE * 0.97, OUT),
                       (0.42, DISABLED_SCALE, DISABLED_SCALE)])
    for slot in tinted:
        a.color(slot, [(0.06, WHITE, IN_OUT), (0.32, dim_back if slot == "button_back" else DIM_FACE)])

    # Press: the button squashes under the finger and holds there.
    a = s.anim("press_part1")
    a.scale("button", [(0, 1, 1, SNAP), (0.12, sq[0], sq[1], IN_OUT), (0.3, sq[0] * 0.99, sq[1] * 1.01)])
    a.translate("button", [(0, 0, 0, SNAP), (0.12, 0, -0.05)])
    if face:
        a.scale(face, [(0, 1, 1), (0.05, 1, 1, SNAP), (0.17, 0.96, 0.92)])
    # Release: springs up past its size (stretch), then wobbles back to rest.
    a = s.anim("press_part2")
    a.scale("button", [(0, sq[0], sq[1], OUT), (0.1, 0.93, 1.1, IN_OUT), (0.22, 1.05, 0.96, IN_OUT),
                       (0.34, 0.98, 1.02, IN_OUT), (0.46, 1, 1)])
    a.translate("button", [(0, 0, -0.05, OUT), (0.1, 0, 0.06, IN_OUT), (0.26, 0, 0)])
    if face:
        # The face lags one beat behind the button and overshoots more: follow-through.
        a.scale(face, [(0, 0.96, 0.92), (0.06, 0.96, 0.92, OUT), (0.17, 0.94, 1.1, IN_OUT), (0.3, 1.04, 0.97, IN_OUT),
                       (0.44, 1, 1)])
        a.rotate(face, [(0, 0), (0.08, 0, IN_OUT), (0.2, 6, IN_OUT), (0.33, -3, IN_OUT), (0.46, 1, IN_OUT), (0.56, 0)])
    s.mix("press_part1", "press_part2", 0.1)


# Interface skeletons: 1 unit is 100 canvas units.
INGREDIENT_BUTTON = 1.84   # the panel spaces buttons 190 apart


def ingredient_button():
    s = Skeleton("ingredient_button", default_mix=0.1)
    s.bone("root")
    s.bone("button", "root")
    s.bone("face", "button")
    s.slot("button_back", "button", "button_back")
    s.slot("face", "face", "face")
    w = INGREDIENT_BUTTON
    s.region("default", "button_back", "button_back", "buttons/button_back", w * 1.1, w * 1.1)
    s.region("default", "face", "face", "buttons/locked", w, w)
    for name in names.INGREDIENTS + ["locked", "remove"]:
        s.skin(name)
        s.region(name, "face", "face", "buttons/" + name, w, w)
    button_motions(s, ["button_back", "face"], press_depth=0.1, face="face")
    # Locked: the face gives a short "no" shake and the plate dims; code also fades it to 0.8.
    a = s.anim("locked")
    a.rotate("face", [(0, 0, OUT), (0.07, -9, IN_OUT), (0.16, 7, IN_OUT), (0.25, -4, IN_OUT), (0.34, 2, IN_OUT),
                      (0.42, 0)])
    a.scale("face", [(0, 1, 1, OUT), (0.07, 0.92, 0.92, IN_OUT), (0.42, 1, 1)])
    a.color("button_back", [(0, WHITE, OUT), (0.3, "c9c4c0ff")])
    a.color("face", [(0, WHITE, OUT), (0.3, "d6d2ceff")])
    return s


def text_button():
    """A wide button with a caption drawn over it by the label widget."""
    s = Skeleton("text_button", default_mix=0.1)
    s.bone("root")
    s.bone("button", "root")
    s.slot("button_back", "button", "button_back")
    s.region("default", "button_back", "button_back", "ui/button_text", 4.8, 1.6)
    s.region("default", "button_back", "button_back_disabled", "ui/button_text_disabled", 4.8, 1.6)
    # The disabled look has its own grey picture, so the tint stays light.
    button_motions(s, ["button_back"], press_depth=0.1, dim_back="e4e2e4ff")
    s.animations["disabled"].attachment("button_back", [(0, "button_back_disabled")])
    s.animations["enabled"].attachment("button_back", [(0, "button_back")])
    s.animations["disable"].attachment("button_back", [(0, "button_back"), (0.2, "button_back_disabled")])
    s.animations["enable"].attachment("button_back", [(0, "button_back_disabled"), (0.09, "button_back")])
    return s


def price_button():
    """The price button of the outfit store and the map: the coin or gem and the number are
    drawn over it by the widget."""
    s = Skeleton("price_button", default_mix=0.1)
    s.bone("root")
    s.bone("button", "root")
    s.slot("button_back", "button", "button_back")
    s.region("default", "button_back", "button_back", "ui/button_price", 3.6, 1.5)
    button_motions(s, ["button_back"], press_depth=0.12)
    return s


ROUND_SIZES = {"play": (3.0, 3.08)}


def round_button():
    """The round buttons of the screens, one skin per button (the icon is part of the picture)."""
    s = Skeleton("round_button", default_mix=0.1)
    s.bone("root")
    s.bone("button", "root")
    s.slot("button_back", "button", "button_back")
    s.region("default", "button_back", "button_back", "ui/button_round_back", 2.0, 2.08)
    for name in names.ROUND_BUTTONS:
        w, h = ROUND_SIZES.get(name, (2.0, 2.08))
        s.skin(name)
        s.region(name, "button_back", "button_back", "ui/button_round_" + name, w, h)
    button_motions(s, ["button_back"], press_depth=0.16)
    # A round button also breathes while idle (the home screen's play button).
    a = s.anim("idle")
    a.scale("button", [(0, 1, 1, IN_OUT), (0.6, 1.04, 0.97, IN_OUT), (1.2, 0.98, 1.03, IN_OUT), (1.8, 1, 1)])
    return s


def build():
    return {
        "buttons/ingredient_button": ingredient_button(),
        "buttons/text_button": text_button(),
        "buttons/price_button": price_button(),
        "buttons/round_button": round_button(),
    }
