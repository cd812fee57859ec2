#pragma once
// Takes the width of another rectangle, keeping its own height.
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace sc {

class WidthFitter : public Behaviour {
public:
    bool runOnAwake = true;
    RectTransform* target = nullptr;
    void Fit();

protected:
    void Awake() override {
        if (runOnAwake) Fit();
    }
    void Start() override {
        if (!runOnAwake) Fit();
    }
};

}  // namespace sc
