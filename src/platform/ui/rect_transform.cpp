/*
 * Places an element's rectangle in its parent's, keeping the local position as the truth and
 * working out the anchored position from it. Reads and setters first ask for the parent's
 * rectangle, up the chain, and shift the local position by however far the anchor point moved
 * since the last one remembered. So even const calls such as rect() can move the element.
 */
#include "platform/ui/rect_transform.h"

namespace sc {

Rect RectTransform::ParentRect() const {
    auto* p = RectTransform::Of(parent());
    return p ? p->rect() : Rect{};
}

// Gives the point at the pivot's fraction of the anchors' span. With a parent from -100 to 100,
// anchors 0.25 and 0.75 and pivot 0, x is -50.
Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    float ax0 = pr.x + pr.width * _anchorMin.x, ax1 = pr.x + pr.width * _anchorMax.x;
    float ay0 = pr.y + pr.height * _anchorMin.y, ay1 = pr.y + pr.height * _anchorMax.y;
    return {ax0 + (ax1 - ax0) * _pivot.x, ay0 + (ay1 - ay0) * _pivot.y};
}

void RectTransform::FollowTo(const Rect& pr) const {
    // The first call only records the parent. Later, an element anchored at 1 moves by 50 when its
    // parent grows from -100..100 to -150..150.
    if (_hasLastParent && !(pr == _lastParent)) {
        Vector2 shift = AnchorReference(pr) - AnchorReference(_lastParent);
        if (shift.x != 0 || shift.y != 0) {
            Vector3 lp = localPosition();
            const_cast<RectTransform*>(this)->SetLocalPosition({lp.x + shift.x, lp.y + shift.y, lp.z});
        }
    }
    _lastParent = pr;
    _hasLastParent = true;
}

// Comparing the old parent's rectangle with the new one's would shift the element, so the local
// position stands and the next read starts afresh.
void RectTransform::OnTransformParentChanged() { _hasLastParent = false; }

Vector2 RectTransform::anchoredPosition() const {
    Follow();
    Vector3 lp = localPosition();
    return Vector2{lp.x, lp.y} - AnchorReference(_lastParent);
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    Follow();
    Vector2 ref = AnchorReference(_lastParent);
    SetLocalPosition({ref.x + p.x, ref.y + p.y, localPosition().z});
}

void RectTransform::SetAnchorMin(Vector2 a) { SetAnchors(a, _anchorMax); }
void RectTransform::SetAnchorMax(Vector2 a) { SetAnchors(_anchorMin, a); }

void RectTransform::SetAnchors(Vector2 mn, Vector2 mx) {
    Vector2 ap = anchoredPosition();
    _anchorMin = mn;
    _anchorMax = mx;
    SetAnchoredPosition(ap);
}

void RectTransform::SetPivot(Vector2 p) {
    // Keep the rectangle where it is: move the position by the pivot's shift.
    Rect r = rect();
    Vector2 shift{(p.x - _pivot.x) * r.width, (p.y - _pivot.y) * r.height};
    Vector2 ap = anchoredPosition();
    _pivot = p;
    SetAnchoredPosition(ap + shift);
}

void RectTransform::SetSizeDelta(Vector2 s) {
    Follow();
    _sizeDelta = s;
    MarkWorldDirty();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect pr = ParentRect();
    Vector2 sd = _sizeDelta;
    // A size of 300 under a parent 400 wide, with anchors 0 and 1, needs a size delta of -100.
    if (axis == Axis::Horizontal)
        sd.x = size - pr.width * (_anchorMax.x - _anchorMin.x);
    else
        sd.y = size - pr.height * (_anchorMax.y - _anchorMin.y);
    SetSizeDelta(sd);
}

void RectTransform::SetSize(Vector2 size) {
    SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void RectTransform::FillParent(float left, float bottom, float right, float top) {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _pivot = {0.5f, 0.5f};
    // Insets of 10 left and 30 right give a delta of -40 and an x of -10: in a parent from -100 to
    // 100 the element spans -90 to 70.
    _sizeDelta = {-(left + right), -(bottom + top)};
    _hasLastParent = false;
    SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
}

Rect RectTransform::rect() const { return RectWithin(ParentRect()); }

Rect RectTransform::RectWithin(const Rect& parentRect) const {
    FollowTo(parentRect);
    const Rect& pr = _lastParent;
    float w = pr.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x;
    float h = pr.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y;
    return {-_pivot.x * w, -_pivot.y * h, w, h};
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    // Taken after the corners, since asking for them may move the element after its parent and
    // change this matrix.
    const Affine2D& m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = m.MultiplyPoint(out[i]);
}

}  // namespace sc
