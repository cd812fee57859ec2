#pragma once
// A scroll view: the content rectangle moves inside the viewport when dragged or scrolled.
// Released with speed it keeps gliding (inertia, slowed by decelerationRate per second);
// pulled past an edge it gives way like rubber and springs back in `elasticity` seconds
// (Elastic), stops at the edges (Clamped) or goes anywhere (Unrestricted).
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event.h"

namespace sc {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // nullptr: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 20.0f;  // canvas units per wheel step
    UIEvent<Vector2> onValueChanged;  // the normalized position

    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    void StopMovement() { _velocity = {}; }
    bool isDragging() const { return _dragging; }

    // 0 shows the content's left / bottom end, 1 its right / top end.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);

    RectTransform* viewRect() const;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Box {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    Box ViewBounds() const;
    Box ContentBounds() const;
    // How far the content must move to be back inside its limits after moving by delta.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    // Sets the normalized position along axis 0 (horizontal) or 1 (vertical).
    void SetNormalizedPositionAlong(int axis, float value);
    bool LocalCursor(Vector2 screen, Vector2& out) const;
    static float RubberDelta(float overStretching, float viewSize);

    bool _dragging = false;
    Vector2 _velocity;
    Vector2 _pointerStartLocal, _contentStartPosition, _prevPosition;
    bool _hasPrev = false;
};

}  // namespace sc
