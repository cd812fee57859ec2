#!/usr/bin/env python3
"""Writes the play-field pictures of Stackchef into content/art/ and lists them in
content/art/manifest.txt.

  python3 tools/art/generate.py            all groups

The README tables (content/art/README.md) are written from the same data.
"""
import os
import sys

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import artkit  # noqa: E402
from artkit import Art, svg, write, fmt  # noqa: E402
import ingredients as ing  # noqa: E402

NAMES = [
    ["0_bun", "0_top_bun", "0_beef_patty", "0_lettuce", "0_tomato", "0_cheese", "0_fried_egg", "0_cod_fillet",
     "0_pickles", "0_bacon"],
    ["1_bread", "1_salami", "1_cucumber", "1_cheese", "1_onion", "1_boiled_egg", "1_aragula", "1_carrot",
     "1_paprika", "1_ham"],
    ["2_pizza", "2_pepperoni", "2_oregano", "2_cheese", "2_chilli", "2_olives", "2_mushrooms", "2_basil",
     "2_anchovy", "2_pineapple"],
    ["3_tortilla", "3_ground_beef", "3_lettuce", "3_onion", "3_cheese", "3_chicken", "3_tomato", "3_jalapeno",
     "3_beans", "3_corn"],
    ["4_rice", "4_salmon", "4_crab_stick", "4_avocado", "4_omelette", "4_surf_clam", "4_tuna", "4_asparagus",
     "4_octopus", "4_shrimp"],
]
ALL_NAMES = [n for row in NAMES for n in row]
CANVAS_W = 300  # 3.0 world units: the 2.4-unit box plus room for overhangs

# Rows of the README: (name, size text, pivot text, note)
README = {}


def note(group, name, size, pivot, what):
    README.setdefault(group, []).append((name, size, pivot, what))


def ingredient_doc(draw_fn, H, off, M, stack, mode="full"):
    """A layer picture: the pivot is the canvas centre, the stacking box (stack units high)
    is centred off px above it, as the collider offset places it."""
    a = Art(mode=mode, oy=-off)
    draw_fn(a, H)
    half = H + M + abs(off)
    meta = {"stack": fmt(stack), "offset": fmt(off / 100), "pivot": "0.5 0.5"}
    return svg(CANVAS_W, 2 * half, (-CANVAS_W / 2, -half, CANVAS_W, 2 * half), a.body(), meta), 2 * half


ICON_MIN_HALF_HEIGHT = 56  # icons are close-ups too: thin layers drawn deep enough to read in a cloud
BUTTON_MIN_HALF_HEIGHT = 62


def fitted(draw_fn, H, M, size, mode="full", pad=8, stroke=4.5, back=None, min_half=ICON_MIN_HALF_HEIGHT):
    """The drawing fitted into a size x size square (icons and button faces). Thin layers are
    drawn thicker here, as a close-up of the ingredient, so that they read at button size."""
    if M <= 60:
        H = max(H, min_half)
    w, h = CANVAS_W, 2 * H + 2 * M
    # Crop the empty margin: fit the visible part (box plus a little) rather than the canvas.
    vis_h = min(h, 2 * H + 60) if M <= 60 else h
    s = min((size - 2 * pad) / w, (size - 2 * pad) / vis_h)
    a = Art(mode=mode, stroke_scale=stroke / (artkit.STROKE * s))
    draw_fn(a, H)
    inner = '<g transform="translate(%s %s) scale(%s)">%s</g>' % (fmt(size / 2), fmt(size / 2), fmt(s), a.body())
    return svg(size, size, (0, 0, size, size), (back or "") + inner, {"pivot": "0.5 0.5"})


def gen_ingredients():
    names = []
    for name in ALL_NAMES:
        H, off, M = ing.box(name)
        stack = ing.BOXES[name][0]
        f = ing.DRAW[name]
        doc, h = ingredient_doc(f, H, off, M, stack)
        names.append(write("ingredients/" + name, doc))
        doc, _ = ingredient_doc(f, H, off, M, stack, mode="silhouette")
        names.append(write("ingredients/silhouettes/" + name, doc))
        H = ing.ICON_HALF.get(name, ing.BOXES[name][0] * 50)
        names.append(write("ingredients/icons/" + name, fitted(ing.ICON_DRAW.get(name, f), H, M, 128)))
    note("ingredients", "<ingredient name>", "3.0 x (colliderSize + 0.8 + 2 x abs(colliderOffset)); + 1.0 for the cheeses", "0.5, 0.5",
         "a layer of a dish around its stacking box (table above); 3_tortilla is 3.0 x 5.3")
    # The front lip of the taco shell, shown by the second renderer in front of the filling.
    H, off, M = ing.box("3_tortilla")
    stack = ing.BOXES["3_tortilla"][0]
    doc, h = ingredient_doc(ing.tortilla_front, H, off, M, stack)
    names.append(write("ingredients/3_tortilla_front", doc))
    note("ingredients", "3_tortilla_front", "3.0 x %s" % fmt(h / 100), "0.5, 0.5",
         "front lip of the taco shell; same canvas and pivot as 3_tortilla")
    doc, _ = ingredient_doc(ing.tortilla_front, H, off, M, stack, mode="silhouette")
    names.append(write("ingredients/silhouettes/3_tortilla_front", doc))
    # The hidden look, drawn on a 0.5-unit box like a middle-sized layer.
    H, M = 25, 40
    doc, h = ingredient_doc(ing.hidden, H, 0, M, 0.5)
    names.append(write("ingredients/hidden_ingredient", doc))
    note("ingredients", "hidden_ingredient", "3.0 x %s" % fmt(h / 100), "0.5, 0.5",
         "the question-mark look of a hidden ingredient")
    doc, _ = ingredient_doc(ing.hidden, H, 0, M, 0.5, mode="silhouette")
    names.append(write("ingredients/silhouettes/hidden", doc))
    note("ingredients", "silhouettes/hidden", "3.0 x %s" % fmt(h / 100), "0.5, 0.5", "outline of the hidden look")
    names.append(write("ingredients/icons/hidden_ingredient", fitted(ing.hidden, H, M, 128)))
    import kit
    for name, fn in (("hidden_mark", kit.hidden_mark), ("swapped_mark", kit.swapped_mark)):
        names.append(write("ingredients/" + name, kit.badge_doc(fn)))
        note("ingredients", name, "0.8 x 0.8", "0.5, 0.5", "mark on a changing ingredient")
    note("ingredients", "silhouettes/<name>", "as the picture", "0.5, 0.5",
         "one-colour silhouette of every ingredient, for outlines")
    note("ingredients", "icons/<name>", "1.28 x 1.28", "0.5, 0.5", "small icon for clouds, popups and cards")
    return names


def gen_buttons():
    import kit
    names = []
    for name in ALL_NAMES:
        H, _, M = ing.box(name)
        H = ing.ICON_HALF.get(name, H)
        f = ing.ICON_DRAW.get(name, ing.DRAW[name])
        # A button face is a close-up: thin layers drawn much deeper than on the dish, so it
        # reads at a glance rather than as a strip.
        names.append(write("buttons/" + name, fitted(f, H, M, 200, pad=12, stroke=5.5,
                                                     min_half=BUTTON_MIN_HALF_HEIGHT)))
    note("buttons", "<ingredient name>", "2.0 x 2.0", "0.5, 0.5", "button face of each ingredient")
    for name, fn, what in kit.BUTTON_PARTS:
        names.append(write("buttons/" + name, fn()))
        note("buttons", name, kit.SIZE_NOTES.get(name, "2.0 x 2.0"), "0.5, 0.5", what)
    return names


def gen_simple(group, parts):
    names = []
    for name, fn, size, pivot, what in parts:
        names.append(write(group + "/" + name, fn()))
        note(group, name, size, pivot, what)
    return names


def gen_plates():
    import plates
    names = []
    for pid, skel, sprite in plates.PLATES:
        names.append(write("plates/" + skel, plates.carried_doc(pid)))
        names.append(write("plates/icons/" + sprite, plates.icon_doc(pid)))
    names.append(write("plates/icons/lockedPlate", plates.locked_icon_doc()))
    note("plates", "plate_<n>_<k>", "3.2 x 0.9", "0.5, 0.5",
         "plate as the rabbit carries it; its top face centre (the dish's seat) is 0.12 above the pivot")
    note("plates", "icons/<sprite name>", "2.0 x 2.0", "0.5, 0.5", "plate seen from above, for the outfit screen")
    note("plates", "icons/lockedPlate", "2.0 x 2.0", "0.5, 0.5", "an unknown plate")
    return names


GROUPS = {
    "ingredients": gen_ingredients,
    "buttons": gen_buttons,
    "clouds": lambda: gen_simple("clouds", __import__("kit").CLOUD_PARTS),
    "scroll": lambda: gen_simple("scroll", __import__("kit").SCROLL_PARTS),
    "plates": gen_plates,
}


def write_manifest(all_names):
    path = os.path.join(artkit.ART_DIR, "manifest.txt")
    with open(path, "w") as f:
        f.write("# Play-field pictures, one name a line (content/art/<name>.svg), by group.\n")
        f.write("# Written by tools/art/generate.py.\n")
        for g in GROUPS:
            f.write("\n# %s\n" % g)
            for n in all_names.get(g, []):
                f.write(n + "\n")


def write_readme():
    try:
        import readme
    except ImportError:
        return
    readme.write(README, ing, NAMES)


def main(argv):
    changed = ing.load_boxes()
    if changed:
        print("the ingredient records give other boxes than tools/art/ingredients.py for: " + ", ".join(changed) +
              "; drawn from the records, please update the copy")
    wanted = list(GROUPS)
    all_names = {}
    for g in GROUPS:
        try:
            all_names[g] = GROUPS[g]()  # every group is cheap; regenerate all so the manifest is whole
        except ImportError as e:
            print("skipped %s: %s" % (g, e))
    write_manifest(all_names)
    write_readme()
    print("wrote %d pictures (%s)" % (sum(len(v) for v in all_names.values()), ", ".join(wanted)))


if __name__ == "__main__":
    main(sys.argv)
