#pragma once
// A drawn hand that follows the pointer over the interface and taps when it is pressed
// (tutorial clips and the gallery).
#include "platform/skeleton/interface_skeleton.h"
#include "platform/ui/rect_transform.h"

namespace sc {

class Hand : public Behaviour {
public:
    int type = 0;  // 0: one "click" per press; else "click_start" on press, "click_end" on release
    InterfaceSkeleton* skeletonGraphic = nullptr;
    RectTransform* canvas = nullptr;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Play(const char* animation, bool queue);
    RectTransform* _rect = nullptr;
};

}  // namespace sc
