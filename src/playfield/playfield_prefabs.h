#pragma once
// Templates of the play field's objects, for the pools and the scene builders: the ingredient
// with its crumbs, trail and fire, and the plate a rabbit carries.
#include "platform/core/game_object.h"

namespace sc::playfield_prefabs {

// Ingredients hang on the scroll at this scale; the plate sizes its layers from it.
inline constexpr float kIngredientScale = 0.67f;
// The plate's box: as wide as the plate picture, its top face 0.12 above the pivot.
inline constexpr float kPlateColliderWidth = 3.2f, kPlateColliderHeight = 0.24f;

// An ingredient object (skeleton, body, trigger box, crumbs, trail, fire), not yet bound.
GameObject* MakeIngredient();
// A plate: its box, a bone follower and the stacking.
GameObject* MakePlate();
// The recipe scroll with its back sheet, bottom edge, ingredient container and outline set.
GameObject* MakeRecipeScroll();
// A rabbit's three thought clouds with the icon holder and the icon outline.
GameObject* MakeClouds();
// One ingredient button (an interface element, 190 canvas units across) with its mark.
GameObject* MakeIngredientButton();
// The button panel at the bottom of `canvas`: its backing, the buttons' root, the cover of
// the moving belt and the remove button (kept out of sight); the buttons come with InitButtons.
GameObject* MakeIngredientPanel(Transform* canvas);
// The dust and grass under a walking rabbit's feet.
GameObject* MakeFootSteps();
// The faces over a leaving customer, one picture per verdict: 0 sad (failed), 1 normal (good),
// 2 happy (perfect).
GameObject* MakeEmojiParticles();
// The ground far below the play field, where thrown pieces vanish.
GameObject* MakeGround();
// One piece of the ingredient rain (an interface skeleton).
GameObject* MakeRainParticle();
// The ingredient rain filling `parent` (an interface rectangle), its pieces made at once; it
// stays off until shown.
GameObject* MakeIngredientRain(Transform* parent);

}  // namespace sc::playfield_prefabs
