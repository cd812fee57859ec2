/*
 * Each drag step runs the button's callback first and then goes on to the parent; isDragging
 * changes before the callback, so PassesClick already answers for the new state.
 */
#include "playfield/interactable_event_trigger.h"

namespace sc {

void InteractableEventTrigger::OnBeginDrag(PointerEventData& e) {
    isDragging = true;
    if (onBeginDrag) onBeginDrag(e);
    e.PassToParent();
}

void InteractableEventTrigger::OnDrag(PointerEventData& e) {
    if (onDrag) onDrag(e);
    e.PassToParent();
}

void InteractableEventTrigger::OnEndDrag(PointerEventData& e) {
    isDragging = false;
    if (onEndDrag) onEndDrag(e);
    e.PassToParent();
}

}  // namespace sc
