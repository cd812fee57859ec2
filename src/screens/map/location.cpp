#include "screens/map/location.h"

#include "persistence/accessibility_settings.h"
#include "persistence/global_settings.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/skeleton/world_skeleton.h"
#include "screens/map/scenery_skeleton_names.h"

namespace sc {

std::string Location::IconName(const Sprite& sprite) {
    const std::string& art = sprite.artName;
    const size_t slash = art.rfind('/');
    return slash == std::string::npos ? art : art.substr(slash + 1);
}

void Location::Awake() {
    if (!skeletonAnimation) skeletonAnimation = GetComponentInChildren<WorldSkeleton>(true);
    if (skeletonAnimation && !skeletonAnimation->IsValid() && !skeletonAnimation->skeletonName.empty())
        skeletonAnimation->Initialize(SkeletonLibrary::Get(skeletonAnimation->skeletonName));
    if (skeletonAnimation) {
        skeletonAnimation->SetSortingOrder(sortingOrder);
        skeletonAnimation->SetLayerOrder(1, frontLayerSortingOrder);
        // The sky drifts sideways with the hills, so its edges never slide over the hills carried
        // on beside the place (they stand behind it); its own gentle rise and fall stays.
        _driftHook = skeletonAnimation->UpdateLocal.Add([](SkeletonAnimator& a) {
            Skeleton* skeleton = a.skeleton();
            Bone* sky = skeleton ? skeleton->FindBone("sky") : nullptr;
            const Bone* back = skeleton ? skeleton->FindBone("back") : nullptr;
            if (sky && back) sky->x = back->x;
        });
    }
    BuildDictionary();
}

void Location::OnDestroy() {
    if (skeletonAnimation && _driftHook) skeletonAnimation->UpdateLocal.Remove(_driftHook);
}

void Location::BuildDictionary() {
    ingredientIconDictionary.clear();
    for (const Sprite& s : ingredientIcons) ingredientIconDictionary[IconName(s)] = s;
}

void Location::Start() {
    // The tutorial plays on a plain background.
    if (GlobalSettings::IS_TUTORIAL_MODE_ON) gameObject()->SetActive(false);
}

// The pictures beside the place draw in the place's own sorting layer, whichever a screen puts
// it in (the play screen draws it under everything of the day).
void Location::LateUpdate() {
    if (!skeletonAnimation) return;
    const int layer = skeletonAnimation->sortingLayer;
    for (const auto* list : {&sideGrounds, &farGrounds, &sideBacks})
        for (SpriteRenderer* r : *list)
            if (r) r->sortingLayer = layer;
    if (skyBackdrop) skyBackdrop->sortingLayer = layer;
    // The hills drift a little in the idle animation; their copies drift along, so no seam opens.
    Skeleton* skeleton = skeletonAnimation->IsValid() ? skeletonAnimation->skeleton() : nullptr;
    const Bone* back = skeleton ? skeleton->FindBone("back") : nullptr;
    for (size_t i = 0; i < sideBacks.size() && i < sideBackX.size(); ++i)
        if (sideBacks[i])
            sideBacks[i]->transform()->SetLocalPosition(
                {sideBackX[i] + (back ? back->x : 0), back ? back->y : 0, 0});
    // No lightning while flashes are off.
    if (isStormy && AccessibilitySettings::noFlashes && skeleton)
        if (Slot* flash = skeleton->FindSlot(skeletons::scenery::kSlotFlash)) flash->color.a = 0;
}

const Sprite& Location::GetIngredientIcon(const std::string& name) const {
    static const Sprite none;
    auto it = ingredientIconDictionary.find(name);
    return it == ingredientIconDictionary.end() ? none : it->second;
}

void Location::SetStormy(bool stormy) {
    isStormy = stormy;
    const bool particles = GlobalSettings::IS_LOCATION_PARTICLES_ENABLED;
    for (GameObject* p : stormy ? defaultParticles : stormyParticles)
        if (p) p->SetActive(false);
    for (GameObject* p : stormy ? stormyParticles : defaultParticles)
        if (p) p->SetActive(particles);
    for (SpriteRenderer* side : sideGrounds)
        if (side) side->sprite = stormy ? sideGroundStormy : sideGroundCalm;
    for (SpriteRenderer* side : farGrounds)
        if (side) side->sprite = stormy ? sideGroundStormy : sideGroundCalm;
    for (SpriteRenderer* side : sideBacks)
        if (side) side->sprite = stormy ? sideBackStormy : sideBackCalm;
    if (skyBackdrop) skyBackdrop->mesh = stormy ? skyBackdropStormy : skyBackdropCalm;
    const float timeScale = stormy ? idleTimeScaleStormy : idleTimeScaleDefault;
    if (!skeletonAnimation || !skeletonAnimation->IsValid()) return;
    // The weather is a skin: it goes on before the idle drift starts.
    Skeleton* skeleton = skeletonAnimation->skeleton();
    skeleton->SetSkin(stormy ? skeletons::scenery::kSkinStormy : skeletons::scenery::kSkinCalm);
    skeleton->SetSlotsToSetupPose();
    AnimationState* state = skeletonAnimation->state();
    if (GlobalSettings::IS_LOCATION_IDLE_ANIMATION_ENABLED) {
        auto entry = state->SetAnimation(0, skeletons::scenery::kAnimIdle, true);
        if (entry) entry->timeScale = timeScale;
    } else {
        state->ClearTracks();
        skeleton->SetToSetupPose();
    }
    skeletonAnimation->ApplyPose();
}

}  // namespace sc
