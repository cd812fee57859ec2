/*
 * Moves the content inside the view in response to drags, wheel steps, leftover speed and
 * normalized positions. Both rectangles are compared in the view's local space, and
 * CalculateOffset gives the correction that brings the content back within its limits. Moves end
 * in SetContentAnchoredPosition, which holds back axes that are off and raises onValueChanged.
 * OnBeginDrag records the starting points OnDrag works from, while LateUpdate measures speed
 * during the drag and spends it after release.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

namespace sc {

namespace {
// Critically damped spring towards target (the usual smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for positive x, so a long frame does not
    // upset the spring.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step passed the target from either side; the value then lands on the target
    // with zero speed.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}

// One coordinate of a vector: x along axis 0, y along axis 1.
float& Along(Vector2& v, int axis) { return axis ? v.y : v.x; }
float Along(const Vector2& v, int axis) { return axis ? v.y : v.x; }
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    return viewport ? viewport : gameObject()->transformAs<RectTransform>();
}

ScrollRect::Box ScrollRect::ViewBounds() const {
    RectTransform* v = viewRect();
    if (!v) return {};
    Rect r = v->rect();
    return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
}

ScrollRect::Box ScrollRect::ContentBounds() const {
    RectTransform* v = viewRect();
    if (!content || !v) return {};
    Vector3 w[4];
    // World corners take the content's scale and rotation into account.
    content->GetWorldCorners(w);
    Box b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vector3 p : w) {
        Vector3 l = v->InverseTransformPoint(p);
        b.min = {std::min(b.min.x, l.x), std::min(b.min.y, l.y)};
        b.max = {std::max(b.max.x, l.x), std::max(b.max.y, l.y)};
    }
    // Content smaller than the view keeps to its pivot's side of the view.
    Box view = ViewBounds();
    // Content 100 high with pivot y 1 in a view of 300 has its box extended 200 downwards, so its
    // top is what must meet the view's top.
    Vector2 excess = view.size() - b.size();
    Vector2 pivot = content->pivot();
    if (excess.x > 0) {
        b.min.x -= excess.x * pivot.x;
        b.max.x += excess.x * (1 - pivot.x);
    }
    if (excess.y > 0) {
        b.min.y -= excess.y * pivot.y;
        b.max.y += excess.y * (1 - pivot.y);
    }
    return b;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Box c = ContentBounds(), v = ViewBounds();
    // Tests the move on copies of the bounds; the transform is not touched. Content starting 20
    // right of the view's left edge gives an offset of -20.
    c.min += delta;
    c.max += delta;
    if (horizontal) {
        if (c.min.x > v.min.x)
            offset.x = v.min.x - c.min.x;
        else if (c.max.x < v.max.x)
            offset.x = v.max.x - c.max.x;
    }
    if (vertical) {
        if (c.max.y < v.max.y)
            offset.y = v.max.y - c.max.y;
        else if (c.min.y > v.min.y)
            offset.y = v.min.y - c.min.y;
    }
    return offset;
}

// The result keeps the sign of the pull and approaches viewSize without reaching it: in a view of
// 550, a pull of 100 gives 50 and one of 1000 gives 275.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    if (!content) return;
    Vector2 cur = content->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    // Without a real move there is no event. Otherwise listeners run inside this call, before the
    // caller continues.
    if (p == cur) return;
    content->SetAnchoredPosition(p);
    onValueChanged.Invoke(normalizedPosition());
}

bool ScrollRect::LocalCursor(Vector2 screen, Vector2& out) const {
    RectTransform* v = viewRect();
    Camera* cam = Camera::main();
    if (!v || !cam) return false;
    Vector3 l = v->InverseTransformPoint(cam->ScreenToWorldPoint({screen.x, screen.y, 0}));
    out = {l.x, l.y};
    return true;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != 0) return;
    // Stops content that is still gliding, before any drag begins.
    _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != 0 || !content) return;
    // Dragging starts only once the pointer can be placed, since OnDrag relies on both starting
    // points.
    if (!LocalCursor(e.position, _pointerStartLocal)) return;
    _contentStartPosition = content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!_dragging || e.button != 0 || !content) return;
    Vector2 local;
    if (!LocalCursor(e.position, local)) return;
    // Measured from the start of the drag, not added up event by event, so the rubber reduction
    // below does not compound.
    Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    // The offset has put the content back at its edge; subtracting the rubber amount lets part of
    // the pull through. Pulled 100 past the edge of a 550 view, it shows 50 past.
    if (movementType == MovementType::Elastic) {
        Box v = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, v.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, v.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != 0) return;
    // The speed is kept, so LateUpdate can glide on from it.
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content) return;
    Vector2 d = e.scrollDelta;
    d.y = -d.y;  // wheel up moves the content down: what is above comes into view
    if (vertical && !horizontal && std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
    if (horizontal && !vertical && std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
    Vector2 position = content->anchoredPosition() + d * scrollSensitivity;
    // Elastic content may pass its edge here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {};
    _hasPrev = false;
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    // Unscaled time keeps scrolling alive when game time is slowed or stopped. The check below
    // also guards the divisions by dt.
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    Vector2 offset = CalculateOffset({});
    if (!_dragging && (offset != Vector2{} || _velocity != Vector2{})) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& pos = Along(position, axis);
            float& vel = Along(_velocity, axis);
            float off = Along(offset, axis);
            if (movementType == MovementType::Elastic && off != 0) {
                float speed = vel;
                float smooth = elasticity;
                pos = SmoothDamp(pos, pos + off, speed, smooth, dt);
                if (std::fabs(speed) < 1) speed = 0;
                vel = speed;
            } else if (inertia) {
                // The power makes slowing independent of frame rate: at 0.135, two frames of half
                // a second each keep about 0.367 of the speed, together the same 0.135 as one full
                // second.
                vel *= std::pow(decelerationRate, dt);
                if (std::fabs(vel) < 1) vel = 0;
                pos += vel * dt;
            } else {
                vel = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vector2 o = CalculateOffset(position - content->anchoredPosition());
            position += o;
        }
        SetContentAnchoredPosition(position);
    }
    if (_dragging && inertia && _hasPrev) {
        Vector2 newVelocity = (content->anchoredPosition() - _prevPosition) / dt;
        // Blends the samples to smooth out jitter: a frame of 1/60 s counts for a sixth, one of
        // 0.1 s or longer replaces the old speed.
        _velocity = Vector2::Lerp(_velocity, newVelocity, std::min(1.0f, dt * 10));
    }
    _prevPosition = content->anchoredPosition();
    _hasPrev = true;
}

Vector2 ScrollRect::normalizedPosition() {
    Box c = ContentBounds(), v = ViewBounds();
    auto axis = [&](int i) {
        float cmin = Along(c.min, i), csize = Along(c.size(), i);
        float vmin = Along(v.min, i), vsize = Along(v.size(), i);
        // With no room to scroll, the answer is one end or the other, which avoids dividing by
        // almost zero.
        if (csize <= vsize + 1e-3f) return (vmin > cmin) ? 1.0f : 0.0f;
        // Content of 1000 in a view of 300, starting 350 below the view's lower edge, gives 350 /
        // 700 = 0.5.
        return (vmin - cmin) / (csize - vsize);
    };
    return {axis(0), axis(1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetHorizontalNormalizedPosition(p.x);
    SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionAlong(0, value); }

void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPositionAlong(1, value); }

void ScrollRect::SetNormalizedPositionAlong(int axis, float value) {
    if (!content) return;
    Box c = ContentBounds(), v = ViewBounds();
    float hidden = Along(c.size(), axis) - Along(v.size(), axis);
    // Inverts the formula in normalizedPosition. The value is not clamped, so one outside 0 to 1
    // places the content past its edge.
    float want = Along(v.min, axis) - value * hidden;
    float delta = want - Along(c.min, axis);
    Vector2 p = content->anchoredPosition();
    if (std::fabs(delta) > 1e-3f) {
        // Moves along this axis even when dragging along it is off.
        bool& movable = axis ? vertical : horizontal;
        // SetContentAnchoredPosition would restore the old coordinate on an axis that is off, so
        // the flag is raised for the call. Listeners of onValueChanged see it raised.
        const bool saved = movable;
        movable = true;
        Along(p, axis) += delta;
        SetContentAnchoredPosition(p);
        movable = saved;
    }
}

}  // namespace sc
