#pragma once
// The names the loading overlay asks of its skeleton file.
// The files under content/skeletons/ are written by tools/skeletons/build.py with these names;
// the skeleton names test loads every file and asks it for everything listed here, so a
// renamed animation fails there and not in play. Code that plays an animation takes its name
// from here.

namespace sc::skeletons {

// The bouncing ingredient of the loading overlay.
namespace loading_ingredient {
inline constexpr const char* kFile = "ui/loading_ingredient";
// Skins: one per ingredient name (IngredientSkin).
inline constexpr const char* kAnimCrush = "crush";
}  // namespace loading_ingredient

}  // namespace sc::skeletons
