#pragma once
// The transform of interface elements: a rectangle placed in its parent's rectangle by
// anchors (fractions of the parent), a pivot (fraction of itself), an anchored position (the
// pivot's offset from the anchor point) and a size delta (size beyond the anchors' span).
// Units are canvas units (reference pixels). The transform's local position stays the truth
// for tweens that move it; the anchored position is derived from it, and a change of the
// parent's size moves the element so its anchored position is kept.
#include "platform/core/transform.h"

namespace sc {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the bottom-left corner
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

class RectTransform : public Transform {
public:
    RectTransform() { _isRect = true; }
    // The transform as a RectTransform, or null when it is a plain one.
    static RectTransform* Of(Transform* t) { return t && t->IsRect() ? static_cast<RectTransform*>(t) : nullptr; }
    static const RectTransform* Of(const Transform* t) {
        return t && t->IsRect() ? static_cast<const RectTransform*>(t) : nullptr;
    }
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 a);
    void SetAnchorMax(Vector2 a);
    void SetAnchors(Vector2 min, Vector2 max);
    // Moves the pivot without moving the rectangle.
    void SetPivot(Vector2 p);
    void SetSizeDelta(Vector2 s);
    void SetAnchoredPosition(Vector2 p);
    // The size along an axis regardless of the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Sets width and height when the anchors do not stretch (the common case).
    void SetSize(Vector2 size);
    // Stretches to fill the parent, with optional insets.
    void FillParent(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle in local coordinates (pivot at the origin).
    Rect rect() const;
    // The same, for a caller that already holds the parent's rect() of this moment (a walk
    // from the root down): the parent is not asked again.
    Rect RectWithin(const Rect& parentRect) const;
    Vector2 size() const { return rect().size(); }
    // Corners bottom-left, top-left, top-right, bottom-right, in world space / local space.
    void GetWorldCorners(Vector3 out[4]) const;
    void GetLocalCorners(Vector3 out[4]) const;

    // Parent rectangle in the parent's local coordinates (empty when the parent has none).
    Rect ParentRect() const;

protected:
    void OnTransformParentChanged() override;

private:
    Vector2 AnchorReference(const Rect& parent) const;
    // Keeps the anchored position when the parent's rectangle moved or resized.
    void Follow() const { FollowTo(ParentRect()); }
    void FollowTo(const Rect& parentRect) const;

    Vector2 _anchorMin{0.5f, 0.5f}, _anchorMax{0.5f, 0.5f}, _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
    mutable Rect _lastParent;
    mutable bool _hasLastParent = false;
};

}  // namespace sc
