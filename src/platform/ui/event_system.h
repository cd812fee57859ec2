#pragma once
// Pointer, keyboard and controller input for interface elements.
//
// Each frame (pointer dispatch phase) the event system takes the frame's input events, casts
// the pointer into the canvases (topmost graphic with raycastTarget on, inside its masks, not
// under an opacity group that stops raycasts) and sends the events to the components that
// implement the handler interfaces below. An event goes to the nearest object, from the hit
// graphic up through its ancestors, that has a handler for it; a handler that calls
// PassToParent() lets it continue to the next ancestor with a handler (a button inside a
// scroll view passes drags on to the view this way).
//
// Sequence for the primary pointer (multi-touch is off: the first finger is the pointer):
//   move -> enter / exit on the objects newly under / no longer under it
//   down -> potential drag (to the drag handler), pointer down
//   move while held -> begin drag once it moved dragThreshold pixels, then drag
//   up   -> pointer up, click (when released over the object that took the press and no
//           drag started), end drag
// Keys: arrows (and the controller's pad) move the focus between selectable elements that are
// not covered (IsUncovered), Tab goes to the next one, Enter / Space (controller A) submit the
// focused one, Escape (controller B) cancels: the focused element when it handles cancels,
// else the topmost uncovered element that does (a popup's close button, a back arrow).
//
// The pieces: pointer_event_data.h and axis_event_data.h (what an event carries),
// event_handlers.h (the handler interfaces) and execute_events.h (delivery and bubbling), all
// brought by this header; canvas_draw_order.h decides which graphic is on top.
#include <functional>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/input/input_event.h"
#include "platform/ui/axis_event_data.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/pointer_event_data.h"

namespace sc {

class Selectable;

class EventSystem : public Behaviour {
public:
    // Pixels the pointer must travel while held before a drag begins.
    int pixelDragThreshold = 10;
    // Selected when a navigation key is pressed while nothing is selected.
    GameObject* firstSelectedGameObject = nullptr;
    bool sendNavigationEvents = true;

    static EventSystem* current();
    // What a key or controller press means to the menus (a move, press or cancel), when the
    // player has bound them elsewhere; unset, the event's own navigation key.
    static inline std::function<Key(const InputEvent&)> navigationKeyOf;

    GameObject* currentSelectedGameObject() const;
    void SetSelectedGameObject(GameObject* go);
    bool IsPointerOverGameObject() const { return _pointer.pointerEnter != nullptr; }
    const PointerEventData& pointer() const { return _pointer; }

    // Topmost raycast target under a screen point (origin bottom-left), or nullptr.
    static GameObject* RaycastTop(Vector2 screen);
    // Every raycast target under the point, topmost first.
    static std::vector<GameObject*> RaycastAll(Vector2 screen);
    // Whether a tap on the middle of the element would reach it: no hit target of another
    // element is drawn over that point (a popup's dimming covers the screen behind it). The
    // keys move the focus only between elements the pointer could reach.
    static bool IsUncovered(const Selectable& selectable);

    // Handles one input event now (the pointer dispatch phase calls it for each event of the
    // frame; tests can call it directly). Pointer positions are drawing pixels, y down.
    void Process(const InputEvent& e);

    // Makes an object with an event system and hooks dispatch into the frame.
    static EventSystem* Create();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Puts the pointer at `screen` (its delta from where it was) and returns what it is over.
    GameObject* MovePointer(Vector2 screen);
    void ProcessMove(Vector2 screen);
    void ProcessPress(Vector2 screen);
    void ProcessRelease(Vector2 screen);
    void ProcessDrag();
    void ProcessKey(Key key, bool shift);
    void UpdateHover(GameObject* target);
    Selectable* FirstSelectable() const;
    static GameObject* TopmostCancelTarget();

    // Re-reads the object pointers of _pointer from the handles (objects may have died).
    void RefreshPointers();

    PointerEventData _pointer;
    Handle<GameObject> _press, _rawPress, _drag, _enter;
    bool _held = false;
    Handle<GameObject> _selected;
    std::vector<Handle<GameObject>> _hovered;  // pointerEnter and its ancestors
};

}  // namespace sc
