/*
 * Answers what the canvas groups above an object add up to, and applies groups and masks while
 * drawing. The queries share Walk, which climbs from the object through its parents and ends early
 * when a callback returns false or a group ignores its parents.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"

namespace sc {

namespace {
template <class F>
void Walk(const GameObject* go, F f) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            // A disabled group is passed over entirely, so its ignoreParentGroups does not stop
            // the climb either.
            if (!g->enabled()) continue;
            if (!f(g)) return;
            if (g->ignoreParentGroups) return;
        }
    }
}

// True unless a group on the way up has `flag` off.
bool EveryGroupAllows(const GameObject* go, bool CanvasGroup::*flag) {
    bool ok = true;
    Walk(go, [&](CanvasGroup* g) {
        if (!(g->*flag)) ok = false;
        return ok;
    });
    return ok;
}
}  // namespace

float CanvasGroup::AlphaAt(const GameObject* go) {
    // A null object or one without groups gives 1. Groups of 0.5 and 0.8 give 0.4.
    float a = 1.0f;
    Walk(go, [&](CanvasGroup* g) {
        a *= g->alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* go) { return EveryGroupAllows(go, &CanvasGroup::interactable); }

bool CanvasGroup::BlocksRaycastsAt(const GameObject* go) {
    return EveryGroupAllows(go, &CanvasGroup::blocksRaycasts);
}

void CanvasGroup::EnterDrawScope(DrawScopeState& state) {
    if (!enabled()) return;
    // Drawing comes from the top down, so the state already holds the parents' product; ignoring
    // them means replacing it.
    state.SetAlpha(ignoreParentGroups ? alpha : state.alpha() * alpha);
}

void RectMask2D::EnterChildDrawScope(DrawScopeState& state) {
    // The first mask of an object clips; its rectangle as the screen shows it.
    if (gameObject()->GetComponent<RectMask2D>() != this || !enabled()) return;
    if (auto* rt = gameObject()->transformAs<RectTransform>()) {
        Vector3 corners[4];
        rt->GetWorldCorners(corners);
        state.ClipToWorldCorners(corners);
    }
}

}  // namespace sc
