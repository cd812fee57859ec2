#pragma once
// Elements that react to how far they are from the middle of a view: map cards and clouds
// shrink as they move away from the screen's centre, plate rows and their slot rows shrink or
// close up towards the list's edges. Each says when it passes the middle (CenterReached).
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace sc {

class PointOfViewReactorBase : public Behaviour {
public:
    float influence = 1;
    Event<> CenterReached;

    // The last distance from the middle (world units) and its share of half the view's height.
    float distance() const { return _previousDistance; }
    float distancePercent() const { return _distancePercent; }

protected:
    void LateUpdate() override;
    // The signed distance from the reference line, and the reference height, in world units.
    virtual bool Measure(float& distance, float& height) = 0;
    virtual void React(float factor) = 0;
    // The root canvas's vertical scale (world units per canvas unit).
    float CanvasScaleY() const;

private:
    float _previousDistance = 0;
    float _distancePercent = 0;
};

// Scales its element down away from the centre of a target rectangle.
class PointOfViewReactor : public PointOfViewReactorBase {
public:
    RectTransform* target = nullptr;
    float scale = 0.75f;

protected:
    void Awake() override;
    bool Measure(float& distance, float& height) override;
    void React(float factor) override;
    Vector3 _initialScale{1, 1, 1};
};

// The same against a list's viewport (by default the first child of the root canvas), whose
// pivot is at its top.
class PointOfViewOutfitPackReactor : public PointOfViewReactor {
public:
    RectTransform* viewport = nullptr;
    float deltaDistance = 0;

protected:
    bool Measure(float& distance, float& height) override;
    RectTransform* Viewport();
};

// Closes up the spacing of its horizontal layout away from the list's middle, keeping the
// laid-out children centred.
class PointOfViewOutfitPackGroupReactor : public PointOfViewOutfitPackReactor {
public:
    float reactedSpacing = -50;
    HorizontalLayoutGroup* layoutGroup = nullptr;

protected:
    void Awake() override;
    void React(float factor) override;
};

}  // namespace sc
