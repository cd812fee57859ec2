/*
 * Builds the animated icon of a cloud from its asset text and dresses it with the ingredients the
 * requirement names. Make reads the root attributes to choose the icon class and skeleton, and
 * attaches both to a new object. It does not fill in the ingredients: SetData has to be called on
 * the result for that. Both SetData and UpdateAlpha work by slot name through the shared helpers,
 * which do nothing to the picture while there is no skeleton.
 */
#include "playfield/cloud_icon.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "playfield/playfield_skeleton_names.h"
#include "playfield/svg_asset_attributes.h"

namespace sc {

namespace icon_names = skeletons::cloud_icon;

void CloudIcon::FlipX(bool flip) {
    _flipX = flip;
    if (!skeletonAnimation || !skeletonAnimation->skeleton()) return;
    if (Bone* b = skeletonAnimation->skeleton()->FindBone(container)) b->scaleX *= flip ? -1.0f : 1.0f;
}

// The alpha is remembered even without a skeleton. Each slot found is set to white at that alpha,
// replacing any tint it had, and names the skeleton lacks are passed over.
void CloudIcon::ColourSlots(const std::vector<std::string>& slots, float alpha) {
    _alpha = alpha;
    Skeleton* sk = skeletonAnimation ? skeletonAnimation->skeleton() : nullptr;
    if (!sk) return;
    for (const std::string& name : slots)
        if (Slot* s = sk->FindSlot(name)) s->color = {1, 1, 1, alpha};
}

void CloudIcon::ShowIngredient(const std::string& slot, const std::string& ingredientName) {
    if (Skeleton* sk = skeletonAnimation ? skeletonAnimation->skeleton() : nullptr)
        sk->SetAttachment(slot, skeletons::IngredientSkin(ingredientName));
}

void CloudIcon::SetGroupOrder(int order) {
    if (sortingGroup) sortingGroup->sortingOrder = order;
}

void RemoveCloudIcon::SetData(const CloudRequirement& r) {
    // A requirement of another kind leaves the icon as it was; the other SetData methods keep the
    // same rule.
    if (auto* rm = r.As<RemoveCloudRequirement>()) ShowIngredient(ingredient, rm->ingredientToRemoveName);
}
void RemoveCloudIcon::UpdateAlpha(float a) { ColourSlots({ingredient, sign}, a); }

void AddCloudIcon::SetData(const CloudRequirement& r) {
    if (auto* ad = r.As<AddCloudRequirement>()) ShowIngredient(ingredient, ad->ingredientToAddName);
}
void AddCloudIcon::UpdateAlpha(float a) { ColourSlots({ingredient, sign}, a); }

void ReplaceCloudIcon::SetData(const CloudRequirement& r) {
    if (auto* rp = r.As<ReplaceCloudRequirement>()) {
        // The first slot shows the ingredient that comes in, the second the one that goes out.
        ShowIngredient(ingredient1, rp->ingredientToAddName);
        ShowIngredient(ingredient2, rp->ingredientToRemoveName);
    }
}
void ReplaceCloudIcon::UpdateAlpha(float a) {
    ColourSlots({ingredient1, sign1, ingredient2, sign2, arrow1, arrow2}, a);
}

void MultiplyCloudIcon::SetData(const CloudRequirement& r) {
    auto* mu = r.As<MultiplyCloudRequirement>();
    if (!mu) return;
    ShowIngredient(ingredient, mu->ingredientToMultiplyName);
    // Without digit pictures the clamp below would have an upper bound of 0 under its lower bound
    // of 1, which std::clamp does not allow. The ingredient is already shown by then.
    if (numbers.empty()) return;
    // Coefficients beyond the digit pictures show the highest one.
    const int k = std::clamp(mu->multCoefficient, 1, static_cast<int>(numbers.size()));
    _shown = k;
    Skeleton* sk = skeletonAnimation ? skeletonAnimation->skeleton() : nullptr;
    if (!sk) return;
    // Coefficients count from 1 and the list from 0: with five pictures, a coefficient of 7 is
    // clamped to 5 and shows numbers[4].
    sk->SetAttachment(number, numbers[k - 1]);
    // Wider digits start at the same place and reach further right (the bone's scale included).
    const float w = k - 1 < static_cast<int>(numberWidths.size()) ? numberWidths[k - 1] : 0.6f;
    if (Bone* b = sk->FindBone(number)) {
        // The bone's first x is kept as the base, so repeated calls do not add up. From x 2 with
        // width 0.6 and scale 1 the bone moves to 2.3, and a second call gives 2.3 again rather
        // than 2.6.
        if (!_numberStartX) _numberStartX = b->x;
        b->x = *_numberStartX + w / 2 * b->scaleX;
    }
}
void MultiplyCloudIcon::UpdateAlpha(float a) { ColourSlots({ingredient, sign, number}, a); }

CloudIcon* CloudIcon::Make(const CloudRequirement& requirement, Transform* parent) {
    const std::string path = requirement.iconAssetFolder + "/" + requirement.cloudIconAssetName;
    const auto text = Resources::LoadText(path);
    if (!text) {
        Log::Warning("Cloud icon asset " + path + " is missing");
        return nullptr;
    }
    // A missing class attribute becomes an empty string, which matches no icon class and ends in
    // the warning below.
    const std::string kind = svg_asset::RootAttribute(*text, "sc:class").value_or("");
    std::string skeleton = svg_asset::RootAttribute(*text, "sc:skeleton").value_or("");
    // An asset that names no skeleton gets the one derived from its own asset name.
    if (skeleton.empty()) skeleton = icon_names::FileOf(requirement.cloudIconAssetName);
    GameObject* go = GameObject::Create(requirement.cloudIconAssetName, parent);
    auto* group = go->AddComponent<SortingGroup>();
    auto* sk = go->AddComponent<WorldSkeleton>();
    sk->skeletonName = skeleton;
    sk->startingAnimation = icon_names::kAnimShow;
    sk->startingLoop = false;
    sk->Initialize(SkeletonLibrary::Get(skeleton));
    CloudIcon* icon = nullptr;
    if (kind == "RemoveCloudIcon")
        icon = go->AddComponent<RemoveCloudIcon>();
    else if (kind == "AddCloudIcon")
        icon = go->AddComponent<AddCloudIcon>();
    else if (kind == "ReplaceCloudIcon")
        icon = go->AddComponent<ReplaceCloudIcon>();
    else if (kind == "MultiplyCloudIcon") {
        auto* m = go->AddComponent<MultiplyCloudIcon>();
        // Order gives the meaning: the first word is the picture for 1, the second for 2. The
        // widths are matched by the same position, and a missing one falls back to 0.6 in SetData.
        m->numbers = svg_asset::Words(svg_asset::RootAttribute(*text, "sc:digits").value_or(""));
        m->numberWidths = svg_asset::Numbers(svg_asset::RootAttribute(*text, "sc:digit-widths").value_or(""));
        icon = m;
    }
    // The object already hangs under the parent by now, so a failed icon must be destroyed, not
    // just dropped.
    if (!icon || !sk->IsValid()) {
        Log::Warning("Cloud icon asset " + path + " does not make an icon");
        Object::Destroy(go);
        return nullptr;
    }
    icon->sortingGroup = group;
    icon->skeletonAnimation = sk;
    // The show animation does not loop; the looping idle is queued behind it to take over when it
    // ends.
    if (AnimationState* st = sk->state()) st->AddAnimation(0, icon_names::kAnimIdle, true, 0);
    return icon;
}

}  // namespace sc
