#pragma once
// What a judged tap does to the ingredients of the play field: a right tap on a plain item moves
// the scroll's next ingredient onto the plate, a wrong one throws it away; a cloud's item adds,
// copies, swaps or removes one as its requirement says. A wrong tap also cancels what the
// ingredient's cloud would still ask.
#include "session/extended_recipe_item.h"

namespace sc {

class Ingredient;
class Plate;
class RecipeGenerator;
class RecipeScroll;

// The ingredient placed on the plate (handed to it), if any. `sameRequirementIdCounter` is how
// many taps in a row went to the same cloud before this one (it mirrors the copies in turn).
Ingredient* ApplyTapToIngredients(RecipeScroll& scroll, Plate* plate, RecipeGenerator& generator,
                                  const ExtendedRecipeItem& item, int pressedId, bool isRight,
                                  int sameRequirementIdCounter);

}  // namespace sc
