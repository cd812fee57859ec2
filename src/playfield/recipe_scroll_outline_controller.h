#pragma once
// The outlines of the recipe scroll: one per ingredient plus "hidden", loaded from the
// "Outlines" assets when the set wakes; the one around the next ingredient is shown.
#include <map>
#include <string>

#include "platform/core/game_object.h"

namespace sc {

class Ingredient;
class OutlineController;

class RecipeScrollOutlineController : public Behaviour {
public:
    static constexpr const char* RESOURCE_FOLDER = "Outlines";
    static constexpr const char* HIDDEN_OUTLINE = "hidden";
    static constexpr float OUTLINE_SCALE = 0.67f;
    // Line width in the outline's own units (it is drawn at 0.67 under an ingredient at 0.67):
    // about 0.1 in the world, on a dark rim a little wider.
    static inline float lineWidth = 0.22f;

    std::map<std::string, OutlineController*> outlines;
    OutlineController* currentController = nullptr;

    // Around the ingredient: "hidden" while it shows its hidden look, else its own outline.
    void ShowOutline(Ingredient& ingredient);
    void HideOutline();

    // An outline from an "Outlines" asset's text; nullptr when it holds no usable loop.
    OutlineController* MakeOutline(const std::string& name, const std::string& svgText);

protected:
    void Awake() override;
};

}  // namespace sc
