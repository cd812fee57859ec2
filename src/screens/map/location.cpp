#include "screens/map/location.h"

#include "persistence/accessibility_settings.h"
#include "persistence/global_settings.h"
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
    }
    BuildDictionary();
}

void Location::BuildDictionary() {
    ingredientIconDictionary.clear();
    for (const Sprite& s : ingredientIcons) ingredientIconDictionary[IconName(s)] = s;
}

void Location::Start() {
    // The tutorial plays on a plain background.
    if (GlobalSettings::IS_TUTORIAL_MODE_ON) gameObject()->SetActive(false);
}

const Sprite& Location::GetIngredientIcon(const std::string& name) const {
    static const Sprite none;
    auto it = ingredientIconDictionary.find(name);
    return it == ingredientIconDictionary.end() ? none : it->second;
}

void Location::LateUpdate() {
    if (!isStormy || !AccessibilitySettings::noFlashes || !skeletonAnimation || !skeletonAnimation->IsValid())
        return;
    if (Slot* flash = skeletonAnimation->skeleton()->FindSlot(skeletons::scenery::kSlotFlash))
        flash->color.a = 0;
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
