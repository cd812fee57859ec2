"""Writes content/art/README.md: the house style and a table of every play-field picture."""
import os

import artkit

HEAD = """# Stackchef pictures

Every picture is an SVG file in this folder, named by its path without `.svg`
(`ingredients/0_bun`). The game rasterises them with librsvg at the size it draws them and
caches the result. The play-field pictures below are written by `tools/art/generate.py`
(Python 3, no extra packages); change the drawing code there and run it again rather than
editing the SVG files by hand. `manifest.txt` lists them all; `stackchef sheet --out DIR`
writes a contact sheet per folder and `dishes.png`, each kitchen's ingredients stacked in
recipe order on a plate.

## Style

- Soft, rounded shapes; no sharp corners except where a thing is sharp (a cheese drip, a
  tail fin).
- Warm, saturated flat colours. Each main shape gets exactly one soft highlight (a pale
  ellipse near its upper left, {hl} at {hlo} opacity) and one soft shadow band along its
  bottom ({outline} at {band} opacity); nothing heavier than that, no gradients.
- A thick dark outline on every main shape: {outline}, {stroke} px at 100 px per world unit
  (0.06 units), round joins. Small details (seeds, spots, grill marks) carry thinner outlines
  or none.
- No text in any picture; digits and signs are drawn shapes.
- Cheerful rather than realistic: food is seen side-on as a layer of a dish, plates and
  icons from straight above.

## Sizes and pivots

Sizes are in world units (100 px per unit at the 1080 x 1920 reference; an SVG's width and
height in px are its size times 100). Pivots are fractions of the picture from its top left;
every picture here is pivoted at its centre.

Ingredients are drawn around a stacking box 2.4 units wide and as high as the ingredient's
`colliderSize` in its record (content/ingredients/), whose centre lies `colliderOffset`
above the picture's centre, just as the collider sits on the object. A layer on top of
another sits box on box; pictures may reach past their box (lettuce frills, cheese drips)
and the layer above covers what pokes up. Layers thinner than {thin} units are drawn {thin}
thick and overlap their neighbours a little. Each ingredient SVG carries its box as
`sc:stack` and `sc:offset` on the root element; the generator reads the records when they
are there and keeps a copy of the table below for when they are not. The taco shell
"3_tortilla" is the back of the shell; "3_tortilla_front" is its front lip for the second
renderer, which draws it in front of the filling.

So that every ingredient reads at phone size, the thinnest side-on layers are drawn much
deeper than their box and drape over the layer below: the bacon is a wavy rasher about
0.5 units deep, the ham a slice folded down at both ends, the cod fillet a breaded fish with
its tail, the taco's lettuce a loose heap of strips. The pizza lies a little tilted towards
the viewer: "2_pizza" shows its crust ring and sauce face above its box, and each topping is
a few pieces scattered in a flat band over it (each topping starting at another place, so
stacked toppings fall between each other); their icons and button faces show three pieces
close up.

Carried plates carry `sc:seat`: the height of the plate's top face above its pivot, where
the dish's first layer stands.
"""


def table(rows):
    out = ["| Name | Size (units) | Pivot | What |", "|---|---|---|---|"]
    for name, size, pivot, what in rows:
        out.append("| `%s` | %s | %s | %s |" % (name, size, pivot, what))
    return "\n".join(out)


def write(readme, ing, names):
    text = HEAD.format(hl=artkit.HIGHLIGHT, hlo=artkit.HIGHLIGHT_OPACITY, outline=artkit.OUTLINE,
                       band=artkit.BAND_OPACITY, stroke=artkit.fmt(artkit.STROKE),
                       thin=artkit.fmt(ing.MIN_DRAW_HALF / 50))
    text += "\n## Ingredient stacking heights\n\n"
    text += "| Kitchen | Ingredient | `colliderSize` | `colliderOffset` |\n|---|---|---|---|\n"
    kitchens = ["burgers", "sandwiches", "pizza", "tacos", "sushi"]
    for loc, row in enumerate(names):
        for n in row:
            size, off = ing.BOXES[n]
            text += "| %s | `%s` | %s | %s |\n" % (kitchens[loc], n, artkit.fmt(size), artkit.fmt(off))
    titles = {"ingredients": "Ingredients (`ingredients/`)", "buttons": "Ingredient buttons (`buttons/`)",
              "clouds": "Thought clouds (`clouds/`)", "scroll": "Recipe scroll (`scroll/`)",
              "plates": "Plates (`plates/`)"}
    for g in ("ingredients", "buttons", "clouds", "scroll", "plates"):
        if g in readme:
            text += "\n## %s\n\n%s\n" % (titles[g], table(readme[g]))
    text += ("\nThe plate pictures are named as the plate catalogue names them: the carried plate by its "
             "skeleton attachment name (`plates/plate_1_1`), the icon by its sprite name "
             "(`plates/icons/old_plate-1`). Plates the rabbit mirrors with its walking direction "
             "(clocks, signs 1 and 3, coins, leaves) are drawn pointing right.\n")
    # The characters, sceneries, map and interface kit keep their own generated table
    # (tools/art_b/build.py writes README-b.md); fold it in so this page lists every picture.
    other = os.path.join(artkit.ART_DIR, "README-b.md")
    if os.path.exists(other):
        with open(other) as f:
            lines = f.read().splitlines()
        body = [("#" + ln if ln.startswith("#") else ln) for ln in lines[1:]]
        text += "\n## Characters, sceneries, map, interface kit and the game icon\n" + "\n".join(body) + "\n"
    with open(os.path.join(artkit.ART_DIR, "README.md"), "w") as f:
        f.write(text)
