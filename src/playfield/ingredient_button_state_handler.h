#pragma once
// What an ingredient button tells about a press or a release: the ingredient's id (-9999 for
// the remove answer), the button, whether the press comes from holding the button down, and
// whether it is the moment the hold took over.
#include <functional>

namespace sc {

class IngredientButton;

using IngredientButtonStateHandler =
    std::function<void(int id, IngredientButton* button, bool isInPressedMode, bool isPressedMovedActivated)>;

}  // namespace sc
