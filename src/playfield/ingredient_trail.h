#pragma once
// The coloured streak behind a falling ingredient. It lives on a child of the ingredient while
// it emits; when hidden it is left behind in the world so its tail fades where it was.
#include "platform/core/color.h"
#include "platform/render/trail_renderer.h"

namespace sc {

class IngredientTrail : public Behaviour {
public:
    // How long a point of the streak lives: short, so a long fall leaves a streak, not a band.
    static constexpr float kStreakTime = 0.35f;
    TrailRenderer* trail = nullptr;
    float inititalWidthMult = 1;
    Vector3 previousPos;
    float startTime = 0;

    // Starts emitting in the colour (fading to half white) at the remembered width times
    // `widthMult`, when trails are switched on.
    void Show(const Color& color, float widthMult);
    void Hide();
    // Back on its ingredient, not emitting, with no tail left (a fresh use of the ingredient).
    void ResetToParent();
    void SetSortingOrder(int order);

    bool IsEmitting() const { return trail && trail->emitting; }
    Transform* InitialParent() const { return _initialParent.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    Handle<Transform> _initialParent;
    Vector3 _initialLocalPosition;
};

}  // namespace sc
