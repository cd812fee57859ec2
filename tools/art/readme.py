"""Writes the text of content/art/README.md: the house style and a table of every picture."""
import kit

HEAD = """# Stackchef pictures

Every picture is an SVG file in this folder, named by its path without `.svg`
(`ingredients/0_bun`). The game rasterises them with librsvg at the size it draws them and
caches the result.

The pictures listed in `manifest.txt` (by group) are drawn by one generator,
`python3 tools/art/build.py` (Python 3, no extra packages), which also writes the manifest
and this page: change the drawing code under `tools/art/` (the kit `kit.py`, one module per
group in `families/`) and run it again rather than editing the SVG files by hand.
`python3 tools/art/build.py --check` compares the files here with what it would write and
names every one that differs; the tests run it. More tools over the same list:
`tools/art/lint.py` checks every picture against the house rules (well-formed, no text,
gradients of two stops at most, ids and references sound, renders through librsvg);
`tools/art/sheet.py OUTDIR` and `stackchef sheet --out DIR` write contact sheets per folder
(the latter also `dishes.png`, each kitchen's ingredients stacked in recipe order on a plate);
`tools/art/compose.py OUTDIR` puts rabbits together from their parts in front of every
scenery and lays the map cards out. The outline and cloud-icon assets
(`ingredient_outlines/`, `cloud_icons/`) are made from these pictures by
`tools/playfield/build_resources.py`; `demo/` and `skeleton_test/` hold the showcase scenes'
own pictures.

## Style

- Soft, rounded shapes; no sharp corners except where a thing is sharp (a cheese drip, a
  tail fin).
- Warm, saturated colours. Each main shape gets exactly one soft highlight and one soft
  shadow band along its bottom; nothing heavier than that. On the play field (ingredients,
  buttons, clouds, scroll, plates) fills are flat, the highlight a pale ellipse near the upper
  left ({hl} at {hlo} opacity) and the band {outline} at {band} opacity; characters,
  sceneries, the map and the interface kit may use gradients of at most two stops.
- A thick dark outline on every main shape: {outline}, {stroke} px at 100 px per world unit
  (0.06 units), round joins. Small details (seeds, spots, grill marks) carry thinner outlines
  or none.
- No text in any picture; digits and signs are drawn shapes.
- Cheerful rather than realistic: food is seen side-on as a layer of a dish, plates and
  icons from straight above. Rabbits have grey fur (#b9b4b8), big friendly eyes, and face
  left.

## Sizes and pivots

World pictures are sized in world units (100 px per unit at the 1080 x 1920 reference, which
shows 10.8 x 19.2 units; an SVG's width and height in px are its size times 100); interface
pictures in canvas units of the 1080 x 1920 reference. Pivots are (x, y) fractions of the
picture, (0, 0) at the bottom left and (1, 1) at the top right; every play-field picture is
pivoted at its centre.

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

SCENES = """
## Characters, sceneries, map, interface kit and the game icon

### Notes for skeletons and scenes

- Rabbit: eyes, pupils, lids and tears share one 1.7 x 1.2 frame with the same centre, so they
  stack on one bone; the pupils sit in the middle of the eye whites and stay inside them for
  offsets up to about 0.1 units, so a pupil bone that swings 0.32 units wants a parent
  scaled to about a third. Every expression has a white picture ("eyes_NAME", under the
  pupils) and a lid picture ("eyes_NAME_lid", over the pupils); "eyes_blink_lid" closes the eye.
  Mouths share one frame whose pivot sits just under the nose. On the head picture (240 x 210
  px, pivot at the neck, 134 px from the left and 189 px from the top) the eye frame's
  centre belongs at (104, 92) px and the mouth pivot at (73, 142) px from the top left; ear
  bases at the top of the head, about 30 px either side of its middle; the hat's pivot
  (its band's bottom) about 30 px below the top of the head.
- Snail: the attachments are named as the snail skin asks ("snail_body_1_B", "tentacle_1_B",
  "shell_1_S", "pattern_1_P"); shells and patterns share one frame and pivot, and patterns are
  white so that the skin's tint shows them at alpha 0.55.
- Sceneries: each location has the layers sky, back, middle and front, all 12.4 x 21.6 units
  with the pivot in the middle, so the 10.8 x 19.2 view can drift 0.8 units sideways and 1.2
  units up or down; every layer has a stormy twin ("_stormy") for boss fights, and the
  shared overlays "storm_rain" and "storm_flash".

### Table

| Name | Size | Pivot | Note |
|---|---|---|---|
"""


def table(rows):
    out = ["| Name | Size (units) | Pivot | What |", "|---|---|---|---|"]
    for name, size, pivot, what in rows:
        out.append("| `%s` | %s | %s | %s |" % (name, size, pivot, what))
    return "\n".join(out)


TITLES = {"ingredients": "Ingredients (`ingredients/`)", "buttons": "Ingredient buttons (`buttons/`)",
          "clouds": "Thought clouds (`clouds/`)", "scroll": "Recipe scroll (`scroll/`)",
          "plates": "Plates (`plates/`)"}


def text(cat, ing):
    out = HEAD.format(hl=kit.HIGHLIGHT, hlo=kit.HIGHLIGHT_OPACITY, outline=kit.OUTLINE,
                      band=kit.BAND_OPACITY, stroke=kit.fmt(kit.STROKE),
                      thin=kit.fmt(ing.MIN_DRAW_HALF / 50))
    out += "\n## Ingredient stacking heights\n\n"
    out += "| Kitchen | Ingredient | `colliderSize` | `colliderOffset` |\n|---|---|---|---|\n"
    for loc, row in enumerate(ing.NAMES):
        for n in row:
            size, off = ing.BOXES[n]
            out += "| %s | `%s` | %s | %s |\n" % (ing.KITCHENS[loc], n, kit.fmt(size), kit.fmt(off))
    for g in TITLES:
        if g in cat.notes:
            out += "\n## %s\n\n%s\n" % (TITLES[g], table(cat.notes[g]))
    out += ("\nThe plate pictures are named as the plate catalogue names them: the carried plate by its "
            "skeleton attachment name (`plates/plate_1_1`), the icon by its sprite name "
            "(`plates/icons/old_plate-1`). Plates the rabbit mirrors with its walking direction "
            "(clocks, signs 1 and 3, coins, leaves) are drawn pointing right.\n")
    out += SCENES
    for rel, size, pivot, note in cat.rows:
        name = rel.rsplit("/", 1)[-1][:-4]
        out += "| `%s` (%s) | %s | %s | %s |\n" % (name, rel, size, pivot, note)
    return out
