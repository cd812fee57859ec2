#pragma once
// Opacity and input switches for a subtree of interface elements, and rectangular masks.
#include "platform/core/game_object.h"
#include "platform/render/draw_scope.h"

namespace sc {

class CanvasGroup : public Behaviour, public DrawScope {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Product of the alphas of the enabled groups from this object up (stopping at a group
    // that ignores its parents), and whether input is allowed there.
    static float AlphaAt(const GameObject* go);
    static bool InteractableAt(const GameObject* go);
    static bool BlocksRaycastsAt(const GameObject* go);

    void EnterDrawScope(DrawScopeState& state) override;
};

// Clips the drawing of everything below it to its rectangle (axis-aligned on screen) and
// stops pointer hits outside it.
class RectMask2D : public Behaviour, public DrawScope {
public:
    void EnterChildDrawScope(DrawScopeState& state) override;
};

}  // namespace sc
