#include "playfield/recipe_scroll_outline_controller.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "playfield/ingredient.h"
#include "playfield/outline_controller.h"
#include "playfield/svg_asset_attributes.h"

namespace sc {

OutlineController* RecipeScrollOutlineController::MakeOutline(const std::string& name,
                                                              const std::string& svgText) {
    const std::vector<Vector2> px = svg_asset::PolygonPoints(svgText);
    if (px.size() < 3) return nullptr;
    // Outline pictures share their ingredient picture's canvas (100 px a unit, y down, the
    // pivot in the middle). Shown at 0.67 under an ingredient that hangs at 0.67 itself, the
    // loop is read 1/0.67 larger so that it lies on the ingredient's edge.
    std::vector<Vector3> loop;
    loop.reserve(px.size());
    for (Vector2 p : px) loop.push_back(Vector3{p.x / 100.0f, -p.y / 100.0f, 0} / OUTLINE_SCALE);
    OutlineController* outline = OutlineController::Create(name, transform(), lineWidth, lineWidth * 1.6f);
    // The colour marks' arrow points at the next ingredient from its left, clear of its edge.
    float left = 0;
    for (const Vector3& p : loop) left = std::min(left, p.x);
    outline->AddColourMark({left - 1.1f, 0, 0}, 1.8f);
    outline->SetPoints(std::move(loop));
    outline->defaultScale = OUTLINE_SCALE;
    return outline;
}

void RecipeScrollOutlineController::Awake() {
    // The listed name becomes the key, so it has to equal the ingredient's Name() or
    // HIDDEN_OUTLINE for ShowOutline to find it.
    for (const std::string& name : Resources::List(RESOURCE_FOLDER)) {
        auto text = Resources::LoadText(std::string(RESOURCE_FOLDER) + "/" + name);
        if (!text) continue;
        if (OutlineController* o = MakeOutline(name, *text))
            outlines[name] = o;
        else
            Log::Warning("Outline " + name + " holds no outline");
    }
}

void RecipeScrollOutlineController::ShowOutline(Ingredient& ingredient) {
    const bool hidden = ingredient.IsAppearenceSwitched() && ingredient.GetAppearenceSwitchingType() ==
                                                                 Ingredient::AppearenceSwitchingType::Hidden;
    auto it = outlines.find(hidden ? HIDDEN_OUTLINE : ingredient.Name());
    // An ingredient without an outline leaves the one shown before untouched.
    if (it == outlines.end()) return;
    // The one shown before lets go of its ingredient first.
    if (currentController && currentController != it->second && currentController->isShown) HideOutline();
    currentController = it->second;
    Transform* t = currentController->transform();
    t->SetParent(ingredient.transform(), false);
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalRotation(0);
    currentController->SetFlippedX(ingredient.GetFlippedX());
    // One step below the ingredient, so its picture covers the inner part of the line.
    currentController->SetOrderInLayer(ingredient.GetSortingOrder() - 1);
    currentController->Show(ingredient.IsAppearenceSwitchingEnabled());
}

void RecipeScrollOutlineController::HideOutline() {
    OutlineController* c = currentController;
    if (!c) return;
    // The callback may run after either object is gone, so it holds handles and checks both
    // instead of keeping raw pointers.
    Handle<OutlineController> h(c);
    Handle<RecipeScrollOutlineController> self(this);
    c->Hide([h, self] {
        OutlineController* o = h.Get();
        RecipeScrollOutlineController* me = self.Get();
        if (o && me) o->transform()->SetParent(me->transform(), true);
    });
}

}  // namespace sc
