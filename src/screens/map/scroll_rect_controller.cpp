#include "screens/map/scroll_rect_controller.h"

#include <algorithm>

#include "progression/account.h"
#include "screens/map/location_view.h"
#include "screens/map/map_controller.h"
#include "widgets/ui_tweens.h"

namespace sc {

void ScrollRectController::Awake() {
    if (!scrollRect) scrollRect = GetComponent<ScrollRect>();
    if (!mapContent && scrollRect) mapContent = scrollRect->content;
}

void ScrollRectController::OnDestroy() { Tweens::Kill(Tag()); }

float ScrollRectController::CenterTarget(float posY) const {
    const float height = canvasRect ? canvasRect->rect().height : 1920.0f;
    float y = -(height * 0.5f) - posY;
    // The first and last cards sit near the land's ends: centre them as far as the land goes.
    if (mapContent) y = std::clamp(y, 0.0f, std::max(0.0f, mapContent->rect().height - height));
    return y;
}

void ScrollRectController::SlideTo(float y, float duration, float overshoot) {
    Tweens::Kill(Tag());
    if (!mapContent) return;
    if (scrollRect) {
        scrollRect->StopMovement();
        scrollRect->vertical = false;
    }
    UiTweens::AnchoredY(mapContent, y, duration).SetEase(Ease::OutBack, overshoot).SetId(Tag());
}

void ScrollRectController::Start() {
    if (!mapContent) return;
    Account* account = Account::Instance();
    const int current = account ? account->LocationId() : 0;
    float cardY = 0;
    if (mapController && current >= 0 && current < static_cast<int>(mapController->locationViews.size()) &&
        mapController->locationViews[static_cast<size_t>(current)])
        cardY = mapController->locationViews[static_cast<size_t>(current)]->transform()->localPosition().y;
    const float target = CenterTarget(cardY);
    // The map swings in from beyond the current card: from above for the first places, from
    // below for the last ones.
    mapContent->SetAnchoredPosition(
        {mapContent->anchoredPosition().x, current < 3 ? target + 1000 : target - 1000});
    SlideTo(target, 1.5f, 1.33f);
}

void ScrollRectController::ScrollToScreenCenter(float posY) { SlideTo(CenterTarget(posY), 0.9f, 1.2f); }

void ScrollRectController::OnBeginDrag(PointerEventData&) {
    Tweens::Kill(Tag());
    if (scrollRect) scrollRect->vertical = true;
}

}  // namespace sc

namespace sc {

void ScrollRectController::OnScroll(PointerEventData& e) { OnBeginDrag(e); }

}  // namespace sc
