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
// Keys: arrows (and the controller's pad) move the focus between selectable elements, Tab
// goes to the next one, Enter / Space (controller A) submit the focused one, Escape cancels.
#include <vector>

#include "platform/core/game_object.h"
#include "platform/input/input_event.h"

namespace sc {

class Selectable;
class Camera;

struct PointerEventData {
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // since the previous event
    Vector2 pressPosition;  // where the press started
    Vector2 scrollDelta;    // wheel steps of a scroll event, y positive away from the player
    int button = 0;
    int clickCount = 0;
    float clickTime = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    GameObject* pointerEnter = nullptr;     // topmost object under the pointer
    GameObject* pointerPress = nullptr;     // object that took the press
    GameObject* rawPointerPress = nullptr;  // object hit at the press
    GameObject* pointerDrag = nullptr;      // object receiving drag events
    GameObject* pointerCurrentRaycast = nullptr;
    Camera* pressEventCamera = nullptr;
    bool used = false;

    void Use() { used = true; }
    // Asked by a handler: also deliver this event to the next ancestor that handles it.
    void PassToParent() { _passToParent = true; }

private:
    friend class ExecuteEvents;
    bool _passToParent = false;
};

// Key navigation.
enum class MoveDirection { Left, Up, Right, Down, None };
struct AxisEventData {
    MoveDirection moveDir = MoveDirection::None;
    bool used = false;
    void Use() { used = true; }
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};
class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel() = 0;
};
class IMoveHandler {
public:
    virtual ~IMoveHandler() = default;
    virtual void OnMove(AxisEventData& e) = 0;
};

class ExecuteEvents {
public:
    // The nearest object from `go` up (itself included) with an enabled component handling H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (Handler<H>(t->gameObject())) return t->gameObject();
        return nullptr;
    }
    // Calls f on every handler H of `go` itself; false when it has none.
    template <class H, class F>
    static bool Execute(GameObject* go, F f) {
        bool any = false;
        if (!go) return false;
        for (const auto& c : go->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            auto* h = dynamic_cast<H*>(c.get());
            if (!h || !b || !b->isActiveAndEnabled()) continue;
            f(*h);
            any = true;
        }
        return any;
    }
    // Delivers to the nearest handler from `go` up, then further up while handlers ask for it.
    // Returns the object that handled it first (nullptr when none did).
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* go, PointerEventData& e, F f) {
        return ExecuteAndBubble<H>(GetEventHandler<H>(go), e, f);
    }
    // Delivers to `go` itself, then up to the next handlers while they ask for it.
    template <class H, class F>
    static GameObject* ExecuteAndBubble(GameObject* go, PointerEventData& e, F f) {
        GameObject* first = nullptr;
        for (GameObject* at = go; at;) {
            e._passToParent = false;
            Execute<H>(at, f);
            if (!first) first = at;
            if (!e._passToParent) break;
            Transform* up = at->transform()->parent();
            at = up ? GetEventHandler<H>(up->gameObject()) : nullptr;
        }
        e._passToParent = false;
        return first;
    }

private:
    template <class H>
    static bool Handler(GameObject* go) {
        for (const auto& c : go->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b && b->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
        }
        return false;
    }
};

class EventSystem : public Behaviour {
public:
    // Pixels the pointer must travel while held before a drag begins.
    int pixelDragThreshold = 10;
    // Selected when a navigation key is pressed while nothing is selected.
    GameObject* firstSelectedGameObject = nullptr;
    bool sendNavigationEvents = true;

    static EventSystem* current();

    GameObject* currentSelectedGameObject() const;
    void SetSelectedGameObject(GameObject* go);
    bool IsPointerOverGameObject() const { return _pointer.pointerEnter != nullptr; }
    const PointerEventData& pointer() const { return _pointer; }

    // Topmost raycast target under a screen point (origin bottom-left), or nullptr.
    static GameObject* RaycastTop(Vector2 screen);
    // Every raycast target under the point, topmost first.
    static std::vector<GameObject*> RaycastAll(Vector2 screen);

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

    // Re-reads the object pointers of _pointer from the handles (objects may have died).
    void RefreshPointers();

    PointerEventData _pointer;
    Handle<GameObject> _press, _rawPress, _drag, _enter;
    bool _held = false;
    Handle<GameObject> _selected;
    std::vector<Handle<GameObject>> _hovered;  // pointerEnter and its ancestors
};

}  // namespace sc
