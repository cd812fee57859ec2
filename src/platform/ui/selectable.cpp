/*
 * Turns pointer, focus and key events into the look and actions of buttons, toggles and sliders.
 * Handlers set the pressed, inside and selected flags, and ApplyState derives one state from them
 * and tints the target graphic. Enabled elements sit in a shared list that FindSelectable searches
 * for the next focus, so an override of OnEnable must call the base. Toggles and sliders store the
 * new value and update their visuals before telling listeners, who therefore read the new state.
 */
#include "platform/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_group.h"

namespace sc {

namespace {
std::vector<Selectable*>& All() { return EnabledList<Selectable>::All(); }

// Up is +y, as in world space. A direction that is none of the four gives a zero vector, which
// FindSelectable answers with nullptr.
Vector2 Dir(MoveDirection d) {
    switch (d) {
        case MoveDirection::Left:
            return {-1, 0};
        case MoveDirection::Right:
            return {1, 0};
        case MoveDirection::Up:
            return {0, 1};
        case MoveDirection::Down:
            return {0, -1};
        default:
            return {};
    }
}

// A screen point in a rectangle's local space.
bool ScreenToLocal(const RectTransform& rt, Vector2 screen, Vector2& local) {
    Camera* cam = Camera::main();
    // Without a main camera `local` is left unwritten, so callers must check the result before
    // using it.
    if (!cam) return false;
    Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    Vector3 l = rt.InverseTransformPoint(w);
    local = {l.x, l.y};
    return true;
}

// Uses the middle of the rectangle, because the position is the pivot, which may lie on an edge or
// corner.
Vector3 Center(const Transform* t) {
    if (auto* rt = dynamic_cast<const RectTransform*>(t)) {
        Vector2 c = rt->rect().center();
        return rt->TransformPoint({c.x, c.y, 0});
    }
    return t->position();
}

// The point of an element's rectangle nearest to `from` (its position when it has none).
Vector3 NearestPoint(const Transform* t, Vector3 from) {
    auto* rt = dynamic_cast<const RectTransform*>(t);
    if (!rt) return t->position();
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // A rotated element's corners are not in left-to-right order, so the bounds are taken over all
    // four. A `from` inside the bounds comes back unchanged.
    const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
                x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
                y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {std::clamp(from.x, x0, x1), std::clamp(from.y, y0, y1), from.z};
}
}  // namespace

const std::vector<Selectable*>& Selectable::allSelectables() { return All(); }

void Selectable::Awake() {
    // A graphic assigned beforehand is kept; otherwise the one on the same object is tinted.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    EnabledList<Selectable>::Add(this);
    ApplyState();
}

void Selectable::OnDisable() {
    EnabledList<Selectable>::Remove(this);
    _inside = _down = false;
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
        es->SetSelectedGameObject(nullptr);
    // Cleared here as well, so the flag does not outlive the disable when there is no event system
    // to drop the focus.
    _selected = false;
    ApplyState();
}

void Selectable::SetInteractable(bool on) {
    if (_interactable == on) return;
    _interactable = on;
    if (!on) {
        // The press ends but _inside stays, so an element made interactable again under the
        // pointer shows as highlighted at once.
        _down = false;
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    }
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return _interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

// The order of the tests is the priority: an element that is focused, hovered and held shows as
// pressed, and one that is not interactable shows as disabled whatever its flags.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (_down) return State::Pressed;
    if (_selected) return State::Selected;
    if (_inside) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyState() {
    if (!targetGraphic) return;
    if (transition != Transition::ColorTint) {
        // White replaces a tint left from a time when the transition was ColorTint.
        targetGraphic->CrossFadeColor(Color::white());
        return;
    }
    Color c = normalColor;
    switch (currentState()) {
        case State::Normal:
            c = normalColor;
            break;
        case State::Highlighted:
            c = highlightedColor;
            break;
        case State::Pressed:
            c = pressedColor;
            break;
        case State::Selected:
            c = selectedColor;
            break;
        case State::Disabled:
            c = disabledColor;
            break;
    }
    targetGraphic->CrossFadeColor(c);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _down = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Not guarded by IsInteractable as the press is: an element blocked while held must still let
    // go of its pressed state.
    _down = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _inside = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _inside = false;
    ApplyState();
}

void Selectable::OnSelect() {
    _selected = true;
    ApplyState();
}

void Selectable::OnDeselect() {
    _selected = false;
    ApplyState();
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

// Scores each reachable element whose centre lies ahead and returns the highest, or nullptr when
// there is none. On a tie the earlier one in the list stays.
Selectable* Selectable::FindSelectable(MoveDirection d) const {
    const Vector2 dir = Dir(d);
    if (dir == Vector2{}) return nullptr;
    const Vector3 from = Center(transform());
    Selectable* best = nullptr;
    float bestScore = -1;
    for (Selectable* s : All()) {
        // The cover test comes last, so it runs only for elements that could take the focus.
        if (s == this || !s->IsInteractable() || !EventSystem::IsUncovered(*s)) continue;
        Vector3 to = Center(s->transform());
        Vector2 v{to.x - from.x, to.y - from.y};
        if (Vector2::Dot(dir, v) <= 0) continue;
        // Favours near elements straight ahead over far or sideways ones, measured to the
        // nearest edge of each: a wide row straight below is nearer than a small button beyond
        // it, however far its middle lies to the side.
        const Vector3 edge = NearestPoint(s->transform(), from);
        const Vector2 toEdge{edge.x - from.x, edge.y - from.y};
        // When `from` already lies within the element's extent along the direction, the edge is
        // not ahead and the centre distance stays in use.
        if (Vector2::Dot(dir, toEdge) > 0) v = toEdge;
        float along = Vector2::Dot(dir, v);
        // Distance ahead over squared distance: 100 straight ahead scores 0.01, while both 200
        // straight ahead and 100 ahead with 100 sideways score 0.005. The floor keeps the division
        // finite for tiny distances.
        float score = along / std::max(1e-6f, v.sqrMagnitude());
        if (score > bestScore) best = s, bestScore = score;
    }
    return best;
}

void Button::OnPointerClick(PointerEventData& e) {
    // Checked again at the click, as the element may have been blocked since the press.
    if (e.button != 0 || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnSubmit() {
    if (IsInteractable()) onClick.Invoke();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Brings the mark in line with a value set before the toggle was enabled.
    if (graphic) graphic->visible = _isOn;
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    if (graphic) graphic->visible = on;
}

void Toggle::SetIsOn(bool on) {
    // Setting the current value again is silent, so a listener that writes the same value back
    // does not start a loop.
    if (on == _isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnSubmit() {
    if (IsInteractable()) SetIsOn(!_isOn);
}

float Slider::Clamp(float v) const {
    // The limits may be given in either order. NaN is replaced by the lower one because std::clamp
    // would let it through.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValueWithoutNotify(float v) {
    _value = Clamp(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float nv = Clamp(v);
    if (nv == _value) {
        // The limits may have changed around an unchanged value, so the visuals are refreshed even
        // though listeners are not told.
        UpdateVisuals();
        return;
    }
    _value = nv;
    UpdateVisuals();
    onValueChanged.Invoke(_value);
}

float Slider::normalizedValue() const {
    // Avoids dividing by zero on an empty range. Swapped limits work: from 10 to 0, a value of 2
    // gives -8 / -10 = 0.8.
    if (maxValue == minValue) return 0;
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Clamps a value set before enabling to the present limits without notifying listeners.
    SetValueWithoutNotify(_value);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int axis = Vertical() ? 1 : 0;
    const float a = Reversed() ? 1 - t : t;
    if (fillRect) {
        Vector2 mn{0, 0}, mx{1, 1};
        // The fill grows from the far end when reversed: at t = 0.3, a is 0.7 and the fill spans
        // 0.7 to 1.
        if (Reversed())
            (axis ? mn.y : mn.x) = a;
        else
            (axis ? mx.y : mx.x) = a;
        fillRect->SetAnchors(mn, mx);
    }
    if (handleRect) {
        // Both anchors meet at `a` along the slider, so the handle keeps its own length there,
        // while it stretches with the track across it.
        Vector2 mn{0, 0}, mx{1, 1};
        (axis ? mn.y : mn.x) = a;
        (axis ? mx.y : mx.x) = a;
        handleRect->SetAnchors(mn, mx);
    }
}

// Measures the pointer in the rectangle that the handle or fill is anchored in, so the value
// matches where they are drawn; the slider's own rectangle is the last resort.
void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* track = nullptr;
    if (handleRect && handleRect->parent()) track = dynamic_cast<RectTransform*>(handleRect->parent());
    if (!track && fillRect && fillRect->parent()) track = dynamic_cast<RectTransform*>(fillRect->parent());
    if (!track) track = gameObject()->transformAs<RectTransform>();
    if (!track) return;
    Vector2 local;
    if (!ScreenToLocal(*track, e.position, local)) return;
    local -= _grabOffset;
    Rect r = track->rect();
    const int axis = Vertical() ? 1 : 0;
    float size = axis ? r.height : r.width;
    if (size <= 0) return;
    // On a track 200 wide starting at x = -100, a pointer at 50 gives 150 / 200 = 0.75.
    float t = ((axis ? local.y - r.y : local.x - r.x)) / size;
    t = std::clamp(t, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable() || e.button != 0) return;
    // Reset on each accepted press, so a press on the track does not inherit the offset of an
    // earlier handle grab.
    _grabOffset = {};
    // Grabbing the handle keeps it where it is under the finger; elsewhere the value jumps.
    if (handleRect) {
        auto* track = dynamic_cast<RectTransform*>(handleRect->parent());
        Vector2 onHandle;
        if (track && ScreenToLocal(*handleRect, e.position, onHandle) &&
            handleRect->rect().Contains(onHandle)) {
            Vector2 c = handleRect->rect().center();
            // The handle's centre is taken into the track's space, where UpdateDrag subtracts the
            // offset. With the centre at 40 and the press at 46 the offset is 6, and a drag to 66
            // counts as 60.
            Vector3 centre = track->InverseTransformPoint(handleRect->TransformPoint({c.x, c.y, 0}));
            Vector2 pointer;
            if (ScreenToLocal(*track, e.position, pointer))
                _grabOffset = pointer - Vector2{centre.x, centre.y};
            return;
        }
    }
    UpdateDrag(e);
}

// Lets the value follow small movements too, without waiting for the drag threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable() && e.button == 0) UpdateDrag(e);
}

void Slider::OnMove(AxisEventData& e) {
    if (!IsInteractable()) return;
    // A tenth of the range: 5 for 0 to 50. With swapped limits the step is negative, so the "up"
    // keys still lead towards maxValue.
    const float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    const bool horizontalMove = e.moveDir == MoveDirection::Left || e.moveDir == MoveDirection::Right;
    if (horizontalMove == Vertical()) return;  // across the slider: leave it to navigation
    bool up = e.moveDir == MoveDirection::Right || e.moveDir == MoveDirection::Up;
    if (Reversed()) up = !up;
    SetValue(_value + (up ? step : -step));
    // Marks the move as used even when the value is already at its limit.
    e.Use();
}

}  // namespace sc
