/*
 * Chooses at the start of each drag whether this view or its ancestors get it, and keeps that
 * choice in `routeToParent` until the drag ends; the preparatory event goes to both, because no
 * direction is known yet.
 */
#include "widgets/nested_scroll_view.h"

#include <cmath>

namespace sc {

template <class H, class F>
void NestedScrollView::ToAncestors(F f) {
    // Starts at the parent, so this view does not receive its own forwarded event.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        ExecuteEvents::Execute<H>(t->gameObject(), f);
}

void NestedScrollView::OnInitializePotentialDrag(PointerEventData& e) {
    ToAncestors<IInitializePotentialDragHandler>(
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
    ScrollRect::OnInitializePotentialDrag(e);
}

void NestedScrollView::OnBeginDrag(PointerEventData& e) {
    // The direction of the whole motion so far decides, not just the last step.
    Vector2 d = e.position - e.pressPosition;
    // A pointer still at its press position gives no direction, so the last step stands in.
    if (d == Vector2{}) d = e.delta;
    const float ax = std::fabs(d.x), ay = std::fabs(d.y);
    // With only `vertical` on, a motion of (30, 10) goes to the ancestors and (10, 30) stays here,
    // as does a tie.
    routeToParent = (!horizontal && ax > ay) || (!vertical && ax < ay);
    if (routeToParent)
        ToAncestors<IBeginDragHandler>([&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    else
        ScrollRect::OnBeginDrag(e);
}

void NestedScrollView::OnDrag(PointerEventData& e) {
    if (routeToParent)
        ToAncestors<IDragHandler>([&](IDragHandler& h) { h.OnDrag(e); });
    else
        ScrollRect::OnDrag(e);
}

void NestedScrollView::OnEndDrag(PointerEventData& e) {
    if (routeToParent)
        ToAncestors<IEndDragHandler>([&](IEndDragHandler& h) { h.OnEndDrag(e); });
    else
        ScrollRect::OnEndDrag(e);
    routeToParent = false;
}

}  // namespace sc
