#pragma once
// The red flash around the screen's edge on a wrong tap.
#include "platform/tween/tween_tag.h"
#include "platform/ui/graphic.h"

namespace sc {

class FailEdgeEffect : public Behaviour {
public:
    Image* image = nullptr;

    void Show();

    const Color& startColor() const { return _startColor; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    TweenTag Tag() const { return TweenTag(GetInstanceID(), "_FAIL_EDGE"); }
    Color _startColor = Color::white();
};

}  // namespace sc
