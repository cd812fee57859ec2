#pragma once
// A paper tab hanging over a panel: selecting pulls it down with a squash of its paper,
// deselecting lets it spring back up.
#include <functional>

#include "platform/core/event.h"
#include "platform/ui/selectable.h"

namespace sc {

class TabPaperButton : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Event<int> ButtonPressed;
    int index_ = 0;
    bool isSelected = false;
    RectTransform* root = nullptr;  // the inner paper

    // Keep the focus hooks of the toolkit visible beside the tab's own select and deselect.
    using Selectable::OnDeselect;
    using Selectable::OnSelect;
    void OnSelect(float delay, float durationMult, std::function<void()> callback);
    void OnDeselect(float delay, float durationMult, std::function<void()> callback);

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;

    Vector3 initialPosition() const { return _initialPosition; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void KillTweens();
    void ClickSquash(float delay);

    Vector3 _initialPosition, _initialScale{1, 1, 1};
    Vector3 _rootInitialPosition, _rootInitialScale{1, 1, 1};
};

}  // namespace sc
