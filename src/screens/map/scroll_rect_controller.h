#pragma once
// The map's scrolling: it swings in to the current place's card when the map opens, glides to
// a card the player taps, and gives the map to the finger on a drag.
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/scroll_rect.h"

namespace sc {

class MapController;

class ScrollRectController : public Behaviour, public IBeginDragHandler, public IScrollHandler {
public:
    RectTransform* canvasRect = nullptr;
    RectTransform* mapContent = nullptr;
    MapController* mapController = nullptr;
    ScrollRect* scrollRect = nullptr;

    void ScrollToScreenCenter(float posY);
    // The content's anchored y that puts posY in the middle of the screen.
    float CenterTarget(float posY) const;
    void OnBeginDrag(PointerEventData& e) override;
    // The mouse wheel takes the list over as a drag does.
    void OnScroll(PointerEventData& e) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    TweenTag Tag() const { return TweenTag(GetInstanceID()); }
    void SlideTo(float y, float duration, float overshoot);
};

}  // namespace sc
