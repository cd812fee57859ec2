/*
 * Switches a rain piece between drifting and crushed but does not move it: it sets speed, and
 * IngredientRain::Step turns that into distance. Activate halts the piece for a pop and then
 * tweens speed up; Deactivate readies it for another fall.
 */
#include "playfield/ingredient_rain_particle.h"

#include "platform/core/random.h"
#include "playfield/ingredient_rain.h"
#include "playfield/playfield_skeleton_names.h"

namespace sc {

namespace names = skeletons::rain_ingredient;

void IngredientRainParticle::Awake() {
    if (!skeletonGraphic) skeletonGraphic = GetComponent<InterfaceSkeleton>();
}

void IngredientRainParticle::OnDestroy() { Tweens::Kill(GetInstanceID()); }

void IngredientRainParticle::Deactivate() {
    isActivated = false;
    // Stops the tweens that write speed and scale. Both keep their current values here, so the
    // caller sets them afterwards, as Init does.
    Tweens::Kill(GetInstanceID());
    if (skeletonGraphic) {
        skeletonGraphic->raycastTarget = true;
        if (skeletonGraphic->state()) skeletonGraphic->state()->SetAnimation(0, names::kAnimIdleFall, true);
    }
}

void IngredientRainParticle::Activate(bool changeOrdering) {
    if (isActivated) return;
    isActivated = true;
    speed = 0;
    if (changeOrdering) transform()->SetAsLastSibling();
    if (skeletonGraphic) {
        skeletonGraphic->raycastTarget = false;
        skeletonGraphic->timeScale = 1;
        if (AnimationState* st = skeletonGraphic->state()) {
            if (auto e = st->SetAnimation(0, names::kAnimCrush, false)) e->mixDuration = 0.3f;
            if (auto e = st->AddAnimation(0, names::kAnimFall, true, 0.7f)) e->mixDuration = 0.5f;
        }
    }
    const Vector3 s = transform()->localScale();
    const float target =
        Random::Range(IngredientRain::ACTIVATED_MIN_SPEED, IngredientRain::ACTIVATED_MAX_SPEED);
    // The piece hangs for 0.5 s while it grows and shrinks back (two loops of 0.25 s), then gains
    // speed. Taking the size from y and the sign from x keeps a mirrored piece mirrored: (-0.8,
    // 0.8) grows to (-1, 1).
    Tweens::NewSequence()
        .Append(
            Tweens::Scale(transform(), Vector3{1.25f * s.y * (s.x < 0 ? -1.0f : 1.0f), 1.25f * s.y, 1}, 0.25f)
                .SetEase(Ease::InCubic)
                .SetLoops(2, LoopType::Yoyo))
        .Append(Tweens::To([this] { return speed; }, [this](float v) { speed = v; }, target, 0.5f)
                    .SetEase(Ease::InSine))
        .SetTarget(static_cast<const Object*>(this))
        .SetId(GetInstanceID());
}

}  // namespace sc
