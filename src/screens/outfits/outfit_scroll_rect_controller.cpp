/*
 * Moves the pack list's content by tween or at once, and gives it back to the player on a drag or
 * wheel turn. All slides share one tag, so starting a slide, placing the content directly,
 * dragging or destroying the object ends the one in progress. A slide also turns vertical
 * scrolling off, and it stays off until the player takes over.
 */
#include "screens/outfits/outfit_scroll_rect_controller.h"

#include <algorithm>

#include "platform/ui/recycling_list.h"
#include "widgets/ui_tweens.h"

namespace sc {

void OutfitScrollRectController::Awake() {
    if (!scrollRect) scrollRect = GetComponent<ScrollRect>();
    _group = GetComponent<CanvasGroup>();
    // SetScrollable works through this group, so one is added when the object has none.
    if (!_group) _group = gameObject()->AddComponent<CanvasGroup>();
}

void OutfitScrollRectController::OnDestroy() { Tweens::Kill(Tag()); }

// Without a scroll rectangle the first child of this object serves as the content.
RectTransform* OutfitScrollRectController::Content() const {
    if (scrollRect && scrollRect->content) return scrollRect->content;
    auto* self = gameObject()->transformAs<RectTransform>();
    if (!self || self->children().empty()) return nullptr;
    return dynamic_cast<RectTransform*>(self->children().front());
}

Tween OutfitScrollRectController::SlideTo(float y, float duration, float overshoot) {
    Tweens::Kill(Tag());
    RectTransform* content = Content();
    if (!content) return Tween();
    if (scrollRect) {
        // Leftover momentum and the scroll view's own vertical movement would otherwise compete
        // with the tween for the content's position.
        scrollRect->StopMovement();
        scrollRect->vertical = false;
    }
    return UiTweens::AnchoredY(content, y, duration).SetEase(Ease::OutBack, overshoot).SetId(Tag());
}

void OutfitScrollRectController::Start() {
    RectTransform* content = Content();
    if (!content) return;
    content->SetAnchoredPosition({content->anchoredPosition().x, entranceOffset});
    SlideTo(0, 1.5f, 1.5f);
}

float OutfitScrollRectController::CenterTarget(float posY) const {
    RectTransform* view = canvasRect ? canvasRect : (scrollRect ? scrollRect->viewRect() : nullptr);
    const float height = view ? view->rect().height : 1920.0f;
    // Row positions run downwards as negative y. In a view 1920 high, a row centred at -1500 gives
    // -960 + 1500 = 540; one at -300 gives -660, which the clamp raises to 0, the top of the list.
    float y = -0.5f * height - posY;
    if (list) y = std::clamp(y, 0.0f, list->ScrollSize());
    return y;
}

void OutfitScrollRectController::ScrollToScreenCenter(float posY) { SlideTo(CenterTarget(posY), 0.9f, 1.2f); }

void OutfitScrollRectController::SetScrollToScreenCenter(float posY) {
    Tweens::Kill(Tag());
    RectTransform* content = Content();
    if (!content) return;
    if (scrollRect) scrollRect->StopMovement();
    content->SetAnchoredPosition({content->anchoredPosition().x, CenterTarget(posY)});
}

void OutfitScrollRectController::SetScrollable(bool isScrollable) {
    _scrollable = isScrollable;
    if (_group) {
        _group->interactable = isScrollable;
        _group->blocksRaycasts = isScrollable;
    }
}

void OutfitScrollRectController::OnBeginDrag(PointerEventData&) {
    // Runs before the scroll view's own handler (it sits first on the object).
    Tweens::Kill(Tag());
    if (scrollRect) scrollRect->vertical = true;
}

}  // namespace sc

namespace sc {

void OutfitScrollRectController::OnScroll(PointerEventData& e) { OnBeginDrag(e); }

}  // namespace sc
