#pragma once
// The column the interface of a screen lives in: the whole canvas on a phone-shaped window, and
// on wider ones (landscape, square) a centred column no wider than `maxAspect` of its height, so
// the corner buttons stay beside the place and within reach instead of at the window's far edges.
#include "platform/core/game_object.h"

namespace sc {

class RectTransform;

class PlayColumn : public Behaviour {
public:
    // Width over height at most; a 1080 x 1920 phone is 0.5625.
    float maxAspect = 0.75f;

    // The column's width for a parent rectangle of this size.
    static float WidthFor(float parentWidth, float parentHeight, float maxAspect);

    // A stretched child of `parent` that keeps to the column.
    static RectTransform* Create(const std::string& name, Transform* parent, float maxAspect = 0.75f);

protected:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
};

}  // namespace sc
