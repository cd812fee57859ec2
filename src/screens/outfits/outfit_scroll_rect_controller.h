#pragma once
// The pack list's scrolling: the list slides up into view when the screen opens, glides to
// centre a row after a purchase, and hands the list back to the player's finger on a drag.
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/scroll_rect.h"

namespace sc {

class RecyclingList;

class OutfitScrollRectController : public Behaviour, public IBeginDragHandler, public IScrollHandler {
public:
    ScrollRect* scrollRect = nullptr;
    // The rectangle whose height "the screen" means when centring (the list's view).
    RectTransform* canvasRect = nullptr;
    // Keeps centring inside the list's ends; nullptr lets it go anywhere.
    RecyclingList* list = nullptr;
    float entranceOffset = -2000;

    void ScrollToScreenCenter(float posY);
    void SetScrollToScreenCenter(float posY);
    void SetScrollable(bool isScrollable);
    bool isScrollable() const { return _scrollable; }
    // The content's anchored y that centres posY.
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
    RectTransform* Content() const;
    Tween SlideTo(float y, float duration, float overshoot);

    CanvasGroup* _group = nullptr;
    bool _scrollable = true;
};

}  // namespace sc
