/*
 * Awake records the parent, local position and width that later calls restore. Show puts the trail
 * back there and starts emitting, and Update compares heights from frame to frame to end it
 * through Hide. Hide detaches the trail from its parent, while ResetToParent reattaches it.
 */
#include "playfield/ingredient_trail.h"

#include "persistence/global_settings.h"
#include "platform/core/time.h"

namespace sc {

void IngredientTrail::Awake() {
    if (!trail) trail = GetComponent<TrailRenderer>();
    if (!trail) return;
    trail->emitting = false;
    _initialParent = transform()->parent();
    _initialLocalPosition = transform()->localPosition();
    inititalWidthMult = trail->widthMultiplier;
}

void IngredientTrail::Show(const Color& color, float widthMult) {
    if (!GlobalSettings::IS_INGREDIENT_TRAIL_ENABLED || !trail) return;
    if (Transform* p = _initialParent.Get()) transform()->SetParent(p, false);
    transform()->SetLocalPosition(_initialLocalPosition);
    transform()->SetLocalScale({1, 1, 1});
    transform()->SetLocalRotation(0);
    // Cleared after the move, so no streak is drawn from where the trail was left to its new
    // start.
    trail->Clear();
    trail->emitting = true;
    Gradient& g = trail->colorGradient;
    if (g.colorKeys.size() >= 2) {
        g.colorKeys[0].color = color.WithAlpha(1);
        g.colorKeys[1].color = Color::Lerp(color, Color::white(), 0.5f).WithAlpha(1);
    }
    trail->time = kStreakTime;
    // Scales the recorded width, not the current one, so repeated calls do not build up: 0.5 times
    // 2 gives 1 each time.
    trail->widthMultiplier = inititalWidthMult * widthMult;
    previousPos = transform()->position();
    startTime = Time::time();
}

void IngredientTrail::Update() {
    if (!trail || !trail->emitting) return;
    const Vector3 p = transform()->position();
    // Bouncing back up after a while means it has landed somewhere: the streak goes.
    if (Time::time() - startTime > 0.5f && p.y - previousPos.y > 0.01f) {
        Hide();
        return;
    }
    previousPos = p;
}

void IngredientTrail::Hide() {
    if (!trail) return;
    trail->time = 0.2f;
    trail->emitting = false;
    Transform* p = _initialParent.Get();
    // Moves up one level with the world position kept, so the ingredient can go on without it. The
    // parent check stops a second Hide from climbing another level.
    if (p && transform()->parent() == p) transform()->SetParent(p->parent(), true);
}

void IngredientTrail::ResetToParent() {
    if (Transform* p = _initialParent.Get(); p && transform()->parent() != p)
        transform()->SetParent(p, false);
    transform()->SetLocalPosition(_initialLocalPosition);
    if (!trail) return;
    trail->emitting = false;
    trail->Clear();
}

void IngredientTrail::SetSortingOrder(int order) {
    if (trail) trail->sortingOrder = order - 1;
}

}  // namespace sc
