/*
 * Turns the frame's queued input into calls on interface handlers: hover, press, click, drag,
 * scroll, focus and key navigation. Dispatch brings canvas positions up to date and feeds each
 * event to the first enabled EventSystem, whose Process picks the handling by event type. Pointer
 * events first raycast through the graphics in draw order, then refresh the hover chain on a move
 * or press, or at the end of a release. Press and drag targets are kept in handles from one event
 * to the next and copied into the shared event data, while keys act on the selected object.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_draw_order.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace sc {

namespace {
// The enabled event systems in the order they were enabled, and the one engine system that serves
// them all. A dispatch id of 0 means none is registered.
struct Registry {
    std::vector<EventSystem*> systems;
    Engine::SystemId dispatch = 0;
};
Registry& R() {
    static Registry r;
    return r;
}
// Hooks the engine's reset during static initialisation. A reset also zeroes the dispatch id, so
// the next OnEnable registers Dispatch again.
const bool g_reset = [] {
    Engine::AddResetListener([] { R() = {}; });
    return true;
}();

// Inside every rectangular mask above it.
bool InsideMasks(const GameObject* go, Vector3 world) {
    // The walk begins at the object itself, so a mask on the same object counts too. The point is
    // tested in each mask's local space, which takes the mask's own scale and rotation into
    // account.
    for (Transform* t = go->transform(); t; t = t->parent()) {
        auto* m = t->gameObject()->GetComponent<RectMask2D>();
        if (!m || !m->enabled()) continue;
        auto* rt = RectTransform::Of(t);
        if (!rt) continue;
        Vector3 local = rt->InverseTransformPoint(world);
        if (!rt->rect().Contains({local.x, local.y})) return false;
    }
    return true;
}

void Dispatch() {
    EventSystem* es = EventSystem::current();
    if (!es) return;
    // Positions must be current before anything is hit.
    Canvas::UpdateAll();
    // The events are copied and the queue cleared before any handler runs, so input queued by a
    // handler waits for the next dispatch instead of being wiped.
    std::vector<InputEvent> events = Input::FrameEvents();
    Input::ClearFrameEvents();
    for (const InputEvent& e : events) es->Process(e);
}
}  // namespace

EventSystem* EventSystem::current() { return R().systems.empty() ? nullptr : R().systems.front(); }

EventSystem* EventSystem::Create() {
    GameObject* go = GameObject::Create("EventSystem");
    return go->AddComponent<EventSystem>();
}

void EventSystem::OnEnable() {
    R().systems.push_back(this);
    if (!R().dispatch) R().dispatch = Engine::AddSystem(FramePhase::PointerDispatch, Dispatch);
}

// If the front system leaves, the next enabled one becomes current. The engine system is removed
// only with the last of them.
void EventSystem::OnDisable() {
    auto& s = R().systems;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    if (s.empty() && R().dispatch) {
        Engine::RemoveSystem(R().dispatch);
        R().dispatch = 0;
    }
}

GameObject* EventSystem::currentSelectedGameObject() const { return _selected.Get(); }

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = _selected.Get();
    if (old == go) return;
    // The old object is told while it is still the selected one, and the new one only after the
    // change, so each handler that asks for the selection finds its own object.
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    _selected = go;
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<GameObject*> hits;
    const std::vector<Graphic*> graphics = CanvasDrawOrder::Graphics();
    // Walks the draw order backwards, so the topmost hit comes first, which RaycastTop relies on.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
        Canvas* canvas = g->canvas();
        Camera* cam = canvas ? canvas->camera() : Camera::main();
        if (!cam) continue;
        // Converted for each graphic, because canvases may use different cameras and the same
        // pixel is then a different world point.
        Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        if (!g->HitTest(world) || !InsideMasks(g->gameObject(), world)) continue;
        // A graphic whose groups let raycasts through is skipped rather than ending the search, so
        // what lies beneath it can still be hit.
        if (!CanvasGroup::BlocksRaycastsAt(g->gameObject())) continue;
        hits.push_back(g->gameObject());
    }
    return hits;
}

// Judges by a single point, the centre of the rectangle: an element covered only at its edges
// counts as uncovered. So does one without a rectangle or a camera, since there is nothing to
// test.
bool EventSystem::IsUncovered(const Selectable& selectable) {
    const Transform* own = selectable.transform();
    const auto* rt = RectTransform::Of(own);
    if (!rt) return true;
    const Vector2 mid = rt->rect().center();
    const Vector3 world = rt->TransformPoint({mid.x, mid.y, 0});
    const std::vector<Graphic*> graphics = CanvasDrawOrder::Graphics();
    auto mine = [own](const Graphic* g) { return g->transform() == own || g->transform()->IsChildOf(own); };
    // Only what is drawn above the element's own topmost graphic can cover it.
    std::size_t above = 0;
    // Ends one past the element's last graphic. With its graphics at 2 and 5 the search below
    // starts at 6; with no graphics it starts at 0 and looks at the whole list.
    for (std::size_t i = 0; i < graphics.size(); ++i)
        if (mine(graphics[i])) above = i + 1;
    Canvas* ownCanvas = nullptr;
    for (const Transform* t = own; t && !ownCanvas; t = t->parent())
        ownCanvas = t->gameObject()->GetComponent<Canvas>();
    Camera* ownCam = ownCanvas ? ownCanvas->camera() : Camera::main();
    if (!ownCam) return true;
    // The centre goes to a screen point and back through each graphic's own camera, so canvases
    // drawn by different cameras can be compared.
    const Vector3 screen = ownCam->WorldToScreenPoint(world);
    for (std::size_t i = above; i < graphics.size(); ++i) {
        Graphic* g = graphics[i];
        if (!g->raycastTarget || !g->isActiveAndEnabled() || mine(g)) continue;
        Canvas* canvas = g->canvas();
        Camera* cam = canvas ? canvas->camera() : Camera::main();
        if (!cam) continue;
        const Vector3 at = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        if (g->HitTest(at) && InsideMasks(g->gameObject(), at) &&
            CanvasGroup::BlocksRaycastsAt(g->gameObject()))
            return false;
    }
    return true;
}

GameObject* EventSystem::RaycastTop(Vector2 screen) {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

// The handles are the lasting record and the raw pointers only copies. Copying them again before
// each event drops any target whose handle no longer gives an object.
void EventSystem::RefreshPointers() {
    _pointer.pointerPress = _press.Get();
    _pointer.rawPointerPress = _rawPress.Get();
    _pointer.pointerDrag = _drag.Get();
    _pointer.pointerEnter = _enter.Get();
}

void EventSystem::Process(const InputEvent& e) {
    RefreshPointers();
    const float screenH =
        static_cast<float>(Camera::main() ? Camera::main()->pixelHeight() : Input::ScreenHeight());
    // Events count y from the top, screen points from the bottom: on a height of 1920, y = 100
    // becomes 1820.
    const Vector2 screen{e.x, screenH - e.y};
    switch (e.type) {
        case InputEventType::PointerMove:
            ProcessMove(screen);
            break;
        case InputEventType::PointerDown:
            if (e.button == 0) ProcessPress(screen);
            break;
        case InputEventType::PointerUp:
            if (e.button == 0) ProcessRelease(screen);
            break;
        case InputEventType::Wheel: {
            _pointer.scrollDelta = {e.wheelX, e.wheelY};
            // The wheel goes to the object found by the last pointer event; no new raycast is
            // made.
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(_pointer.pointerEnter, _pointer,
                                                            [&](IScrollHandler& h) { h.OnScroll(_pointer); });
            break;
        }
        case InputEventType::KeyDown:
            // When navigationKeyOf is set, it chooses the key that navigation sees; the shift
            // state is passed on unchanged.
            ProcessKey(navigationKeyOf ? navigationKeyOf(e) : e.key, e.shift);
            break;
        case InputEventType::FocusLost:
            // A press cannot finish while the window is away: let it go cleanly.
            if (_held) ProcessRelease(_pointer.position);
            break;
        default:
            break;
    }
}

// Hover covers the target and all its ancestors. Going from one child of a panel to another sends
// an exit to the first and an enter to the second, while the panel, being in both chains, gets
// neither. Exits run from the child outwards, enters from the outermost parent inwards.
void EventSystem::UpdateHover(GameObject* target) {
    std::vector<GameObject*> chain;
    for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent())
        chain.push_back(t->gameObject());
    std::vector<GameObject*> old;
    for (auto& h : _hovered)
        if (GameObject* g = h.Get()) old.push_back(g);
    for (GameObject* g : old)
        if (std::find(chain.begin(), chain.end(), g) == chain.end())
            ExecuteEvents::Execute<IPointerExitHandler>(
                g, [&](IPointerExitHandler& h) { h.OnPointerExit(_pointer); });
    // Changed between the two passes, so exit handlers still see the object being left in
    // pointerEnter.
    _enter = target;
    _pointer.pointerEnter = target;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (std::find(old.begin(), old.end(), *it) == old.end())
            ExecuteEvents::Execute<IPointerEnterHandler>(
                *it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(_pointer); });
    _hovered.assign(chain.begin(), chain.end());
}

GameObject* EventSystem::MovePointer(Vector2 screen) {
    // The delta needs the old position, so it is taken before the position is overwritten.
    _pointer.delta = screen - _pointer.position;
    _pointer.position = screen;
    GameObject* hit = RaycastTop(screen);
    _pointer.pointerCurrentRaycast = hit;
    return hit;
}

void EventSystem::ProcessMove(Vector2 screen) {
    GameObject* hit = MovePointer(screen);
    UpdateHover(hit);
    if (_held) ProcessDrag();
}

void EventSystem::ProcessPress(Vector2 screen) {
    GameObject* hit = MovePointer(screen);
    UpdateHover(hit);
    _held = true;
    _pointer.used = false;
    _pointer.eligibleForClick = true;
    _pointer.dragging = false;
    // Set again on each press, before OnInitializePotentialDrag receives the event data, so a
    // handler that turns the threshold off does so for this press only.
    _pointer.useDragThreshold = true;
    _pointer.pressPosition = screen;
    _pointer.pressEventCamera = Camera::main();
    // Drops the jump from the last known position that MovePointer has just measured, as a press
    // is not a movement.
    _pointer.delta = {};

    // Focus follows the press: the pressed selectable, or nothing.
    GameObject* selectable = nullptr;
    // A selectable that is not interactable is passed over and the search goes on upwards. A press
    // on empty space clears the focus.
    for (Transform* t = hit ? hit->transform() : nullptr; t && !selectable; t = t->parent())
        if (auto* s = t->gameObject()->GetComponent<Selectable>(); s && s->IsInteractable())
            selectable = t->gameObject();
    SetSelectedGameObject(selectable);

    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, _pointer, [&](IPointerDownHandler& h) { h.OnPointerDown(_pointer); });
    // An object that handles only clicks takes no pointer-down, yet it must be remembered as
    // pressed, or ProcessRelease would send it no click.
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    const float now = Time::unscaledTime();
    if (press && press == _pointer.pointerPress && now - _pointer.clickTime < 0.3f)
        ++_pointer.clickCount;
    else
        _pointer.clickCount = 1;
    _pointer.clickTime = now;
    _press = press;
    _rawPress = hit;
    _pointer.pointerPress = press;
    _pointer.rawPointerPress = hit;

    // The drag target is looked up apart from the pressed object and may differ from it, as with a
    // button inside a list that can be dragged.
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    _drag = drag;
    _pointer.pointerDrag = drag;
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(_pointer); });
}

void EventSystem::ProcessDrag() {
    GameObject* drag = _pointer.pointerDrag;
    if (!drag) return;
    if (!_pointer.dragging) {
        // Measured from the press position, not from the last move: with a threshold of 10, two
        // moves of 6 pixels the same way start the drag on the second, at 12.
        const float moved = (_pointer.position - _pointer.pressPosition).magnitude();
        if (_pointer.useDragThreshold && moved < static_cast<float>(pixelDragThreshold)) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag,
                                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(_pointer); });
        // Set after the call, so OnBeginDrag still sees dragging as false. ProcessRelease sends
        // OnEndDrag only when this is set.
        _pointer.dragging = true;
    }
    // A drag taken by another object ends the press on the pressed one: no click follows.
    GameObject* press = _pointer.pointerPress;
    // An object that is both pressed and dragged keeps its press until release, where the dragging
    // flag holds back the click. Clearing the press here also means the early pointer-up is sent
    // once per drag.
    if (press && press != drag) {
        ExecuteEvents::ExecuteAndBubble<IPointerUpHandler>(
            press, _pointer, [&](IPointerUpHandler& h) { h.OnPointerUp(_pointer); });
        _pointer.eligibleForClick = false;
        _press = nullptr;
        _pointer.pointerPress = nullptr;
        _rawPress = nullptr;
        _pointer.rawPointerPress = nullptr;
    }
    // Asks the handle again, since the handlers above may have removed the drag target.
    if (GameObject* d = _drag.Get())
        ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(_pointer); });
}

void EventSystem::ProcessRelease(Vector2 screen) {
    GameObject* hit = MovePointer(screen);
    GameObject* press = _pointer.pointerPress;
    if (press)
        ExecuteEvents::ExecuteAndBubble<IPointerUpHandler>(
            press, _pointer, [&](IPointerUpHandler& h) { h.OnPointerUp(_pointer); });
    // A click needs the object that would take it under the release point to be the pressed one,
    // so sliding off a button before letting go cancels the click.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    if (press && press == clickHandler && _pointer.eligibleForClick && !_pointer.dragging)
        ExecuteEvents::ExecuteAndBubble<IPointerClickHandler>(
            press, _pointer, [&](IPointerClickHandler& h) { h.OnPointerClick(_pointer); });
    if (GameObject* d = _drag.Get(); d && _pointer.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(_pointer); });
    _pointer.dragging = false;
    _pointer.eligibleForClick = false;
    _held = false;
    _press = nullptr;
    _rawPress = nullptr;
    _drag = nullptr;
    // Runs after the handles are cleared, so the exit and enter handlers called by UpdateHover
    // find no press or drag in the event data.
    RefreshPointers();
    UpdateHover(hit);
}

Selectable* EventSystem::FirstSelectable() const {
    // The preset object is used only while it is active, interactable and uncovered; otherwise the
    // choice falls to the scoring below.
    if (firstSelectedGameObject && firstSelectedGameObject->activeInHierarchy())
        if (auto* s = firstSelectedGameObject->GetComponent<Selectable>();
            s && s->IsInteractable() && IsUncovered(*s))
            return s;
    const auto& all = Selectable::allSelectables();
    // The one nearest the top-left of the screen.
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : all) {
        if (!s->IsInteractable() || !IsUncovered(*s)) continue;
        Vector3 p = s->transform()->position();
        // Height weighs four times as much as distance to the left: an element at (-5, 2) scores
        // 13 and beats one at (0, 3) with 12. On a tie the earlier one in the list stays.
        float score = p.y * 4 - p.x;
        if (!best || score > bestScore) best = s, bestScore = score;
    }
    return best;
}

GameObject* EventSystem::TopmostCancelTarget() {
    const std::vector<Graphic*> graphics = CanvasDrawOrder::Graphics();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if (!(*it)->isActiveAndEnabled()) continue;
        // The nearest selectable at or above the graphic is what the graphic shows.
        for (Transform* t = (*it)->transform(); t; t = t->parent()) {
            GameObject* go = t->gameObject();
            auto* s = go->GetComponent<Selectable>();
            if (!s) continue;
            // The selectable must handle cancel itself; a handler found on one of its ancestors
            // does not count.
            if (s->IsInteractable() && ExecuteEvents::GetEventHandler<ICancelHandler>(go) == go &&
                IsUncovered(*s))
                return go;
            // Only the nearest selectable is considered. If it cannot take the cancel, the search
            // moves on to the next graphic below.
            break;
        }
    }
    return nullptr;
}

void EventSystem::ProcessKey(Key key, bool shift) {
    if (!sendNavigationEvents) return;
    GameObject* sel = _selected.Get();
    Selectable* cur = sel ? sel->GetComponent<Selectable>() : nullptr;
    // Focus left on an element that a popup now covers counts as none.
    if (cur && (!cur->IsInteractable() || !IsUncovered(*cur))) cur = nullptr;
    auto focus = [&](Selectable* s) {
        if (s) SetSelectedGameObject(s->gameObject());
    };
    MoveDirection dir = MoveDirection::None;
    switch (key) {
        case Key::Left:
            dir = MoveDirection::Left;
            break;
        case Key::Right:
            dir = MoveDirection::Right;
            break;
        case Key::Up:
            dir = MoveDirection::Up;
            break;
        case Key::Down:
            dir = MoveDirection::Down;
            break;
        case Key::Tab: {
            const auto& all = Selectable::allSelectables();
            std::vector<Selectable*> order;
            for (Selectable* s : all)
                if (s->IsInteractable() && IsUncovered(*s)) order.push_back(s);
            if (order.empty()) return;
            // Reading order: top to bottom, then left to right.
            std::stable_sort(order.begin(), order.end(), [](Selectable* a, Selectable* b) {
                Vector3 pa = a->transform()->position(), pb = b->transform()->position();
                if (std::fabs(pa.y - pb.y) > 1e-3f) return pa.y > pb.y;
                return pa.x < pb.x;
            });
            auto it = std::find(order.begin(), order.end(), cur);
            int n = static_cast<int>(order.size());
            // Without a usable focus, Tab starts at the first element and Shift+Tab at the last.
            // Otherwise adding n - 1 steps back without going negative: with n = 4, index 0 goes
            // to 3.
            int i = it == order.end() ? (shift ? n - 1 : 0)
                                      : (static_cast<int>(it - order.begin()) + (shift ? n - 1 : 1)) % n;
            focus(order[i]);
            return;
        }
        case Key::Enter:
        case Key::Space:
            // Without a usable focus the key does nothing; it does not pick a first element as the
            // arrows do.
            if (cur)
                ExecuteEvents::Execute<ISubmitHandler>(cur->gameObject(),
                                                       [](ISubmitHandler& h) { h.OnSubmit(); });
            return;
        case Key::Escape: {
            // The focused element comes first, but only if it handles cancel itself. Otherwise the
            // topmost uncovered one that does gets it, so Escape works with no focus at all.
            GameObject* target =
                cur && ExecuteEvents::GetEventHandler<ICancelHandler>(cur->gameObject()) == cur->gameObject()
                    ? cur->gameObject()
                    : TopmostCancelTarget();
            if (target)
                ExecuteEvents::Execute<ICancelHandler>(target, [](ICancelHandler& h) { h.OnCancel(); });
            return;
        }
        default:
            return;
    }
    // The first arrow press only gives focus to an element; no move is sent to it.
    if (!cur) {
        focus(FirstSelectable());
        return;
    }
    AxisEventData axis;
    axis.moveDir = dir;
    ExecuteEvents::Execute<IMoveHandler>(cur->gameObject(), [&](IMoveHandler& h) { h.OnMove(axis); });
    // A handler that calls Use has spent the arrow itself, so the focus stays.
    if (axis.used) return;
    // When there is no neighbour in that direction, focus ignores the null and the selection stays
    // where it is.
    focus(cur->FindSelectable(dir));
}

}  // namespace sc
