#pragma once
// A plain image button: its icon squashes on a click, and while the idle animation is on in
// the settings its back breathes and turns.
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace sc {

class PlainButton : public Button {
public:
    Image* icon = nullptr;
    Image* back = nullptr;

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PlayClick();
    bool _idle = false;
};

}  // namespace sc
