#pragma once
// A scroll view that can sit inside another one: a drag that starts mostly along the axis it
// cannot scroll goes to the views above it for its whole length, so a vertical list inside a
// horizontal paged view still lets the player swipe between pages.
#include "platform/ui/scroll_rect.h"

namespace sc {

class NestedScrollView : public ScrollRect {
public:
    bool routeToParent = false;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    template <class H, class F>
    void ToAncestors(F f);
};

}  // namespace sc
