#pragma once
// The pointer gate of an ingredient button: presses and clicks reach the button only while the
// gate is open (a locked button keeps it shut), and a click only when no drag began. Drags
// always go on to the button and up to whatever scrolls behind it.
#include <functional>

#include "platform/ui/event_system.h"

namespace sc {

class InteractableEventTrigger : public Behaviour,
                                 public IBeginDragHandler,
                                 public IDragHandler,
                                 public IEndDragHandler {
public:
    bool isDragging = false;
    // Told of every drag step, whatever the gate (the button lets go of its press on one).
    std::function<void(PointerEventData&)> onBeginDrag, onDrag, onEndDrag;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    // What the button may act on now.
    bool PassesPointerDown() const { return _interactable; }
    bool PassesClick() const { return _interactable && !isDragging; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    bool _interactable = true;
};

}  // namespace sc
