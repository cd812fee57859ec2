/*
 * Carries out one judged tap by moving, copying or discarding ingredients between the scroll and
 * the plate. A plain item is settled first; otherwise the item's id finds a cloud requirement, and
 * its concrete kind picks the branch. Each branch returns either what was handed to the plate or
 * null, and branches that give up the cloud's remaining demands do so through the generator.
 */
#include "playfield/apply_tap_to_ingredients.h"

#include <cstdlib>

#include "playfield/ingredient.h"
#include "playfield/plate.h"
#include "playfield/recipe_scroll.h"
#include "session/cloud_requirement.h"
#include "session/recipe_generator.h"

namespace sc {

namespace {

// The id is a position in the list. One outside it gives null, which matches no kind below and
// ends at the final cancel.
const CloudRequirement* RequirementOf(const CloudRequirementList& reqs, int id) {
    if (id < 0 || id >= static_cast<int>(reqs.size())) return nullptr;
    return reqs[static_cast<size_t>(id)].get();
}

// A copy of the scroll's next ingredient as another ingredient, where it stands.
Ingredient* NewCopyOfNext(RecipeScroll& scroll, int ingredientId, bool toPlate, bool mirrored) {
    Ingredient* next = scroll.GetNextIngredient(false);
    if (!next) return nullptr;
    const Vector3 scale = next->defaultScale * next->extraIngredientInitialScale;
    Ingredient* copy =
        scroll.InstantiateNewIngredient(ingredientId, next->transform()->position(), scale, toPlate);
    if (copy) {
        // The scale passed in came from the next ingredient; the copy's own default scale and
        // factor replace it here, as the two ingredients may differ.
        copy->transform()->SetLocalScale(copy->defaultScale * copy->extraIngredientInitialScale);
        copy->SetFlippedX(mirrored ? !next->GetFlippedX() : next->GetFlippedX());
    }
    return copy;
}

}  // namespace

Ingredient* ApplyTapToIngredients(RecipeScroll& scroll, Plate* plate, RecipeGenerator& generator,
                                  const ExtendedRecipeItem& item, int pressedId, bool isRight,
                                  int sameRequirementIdCounter) {
    auto place = [plate](Ingredient* ingredient) {
        if (ingredient && plate) plate->AddIngredient(ingredient);
        return ingredient;
    };
    auto throwAway = [&scroll] {
        if (Ingredient* ingredient = scroll.RemoveNextIngredient(false)) ingredient->OnRemove(false);
    };
    auto cancel = [&generator] { generator.CancelNextLoverRequirements(); };

    if (!item.isExtension) {
        if (isRight) return place(scroll.RemoveNextIngredient(true));
        throwAway();
        cancel();
        return nullptr;
    }
    const CloudRequirement* req = RequirementOf(generator.CloudRequirements(), item.cloudRequirementId);
    if (const auto* remove = req ? req->As<RemoveCloudRequirement>() : nullptr) {
        (void)remove;
        if (!isRight) return place(scroll.RemoveNextIngredient(true));
        throwAway();
        cancel();
        return nullptr;
    }
    if (const auto* multiply = req ? req->As<MultiplyCloudRequirement>() : nullptr) {
        // Copies alternate. With a coefficient of 3, counters 0, 1 and 2 leave 3, 2 and 1, so just
        // the middle copy is mirrored against the next ingredient.
        const bool mirrored = (multiply->multCoefficient - sameRequirementIdCounter) % 2 == 0;
        Ingredient* copy = NewCopyOfNext(scroll, multiply->ingredientToMultiplyId, isRight, mirrored);
        if (isRight) return place(copy);
        // A wrong tap still makes a copy, so that there is something to throw away; the scroll's
        // own next ingredient is not removed.
        if (copy) copy->OnRemove(false);
        cancel();
        return nullptr;
    }
    if (const auto* replace = req ? req->As<ReplaceCloudRequirement>() : nullptr) {
        if (isRight) {
            Ingredient* old = scroll.GetNextIngredient(false);
            const bool flipped = old && old->GetFlippedX();
            // The copy must be made before the old ingredient is thrown away, because it takes its
            // position and scale from it.
            Ingredient* added = NewCopyOfNext(scroll, replace->ingredientToAddId, true, false);
            if (added) added->SetFlippedX(flipped);
            throwAway();
            return place(added);
        }
        // Pressing the ingredient that should have been replaced puts it on the plate unchanged,
        // without cancelling the cloud's demands.
        if (pressedId == replace->ingredientToRemoveId) return place(scroll.RemoveNextIngredient(true));
        throwAway();
        cancel();
        return nullptr;
    }
    if (const auto* add = req ? req->As<AddCloudRequirement>() : nullptr) {
        // abs matters because -1 % 2 is -1 in C++, which would fail the test for 1. With an
        // addCount of 2, counter 0 gives a plain copy and counter 1 a mirrored one.
        const bool mirrored = std::abs(add->addCount - sameRequirementIdCounter) % 2 == 1;
        Ingredient* copy = NewCopyOfNext(scroll, add->ingredientToAddId, isRight, mirrored);
        if (isRight) return place(copy);
        if (copy) copy->OnRemove(false);
        cancel();
        return nullptr;
    }
    cancel();
    return nullptr;
}

}  // namespace sc
