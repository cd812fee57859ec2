/*
 * Eases the hand towards the pointer in LateUpdate and turns mouse presses into skeleton
 * animations on track 0. Without a canvas the hand stays put but still taps; without a skeleton it
 * moves but Play does nothing.
 */
#include "widgets/hand.h"

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "widgets/canvas_positioning_extensions.h"
#include "widgets/widget_skeleton_names.h"

namespace sc {

void Hand::Awake() {
    _rect = gameObject()->transformAs<RectTransform>();
    if (!skeletonGraphic) skeletonGraphic = GetComponentInChildren<InterfaceSkeleton>();
}

void Hand::Play(const char* animation, bool queue) {
    if (!skeletonGraphic || !skeletonGraphic->state()) return;
    auto entry = queue ? skeletonGraphic->state()->AddAnimation(0, animation, false, 0)
                       : skeletonGraphic->state()->SetAnimation(0, animation, false);
    if (entry) entry->timeScale = 1.5f;
}

void Hand::LateUpdate() {
    if (_rect && canvas) {
        // Screen y runs down in window pixels; the pointer the game reads has its origin at the bottom.
        const Vector2 screen{Input::PointerX(),
                             static_cast<float>(Input::ScreenHeight()) - Input::PointerY()};
        const Vector2 to = CanvasPositioningExtensions::ScreenToCanvasPosition(*canvas, screen);
        // Covers a twelfth of the gap per frame at 60 frames a second; the cap stops a frame
        // longer than 0.2 s from overshooting the pointer.
        _rect->SetAnchoredPosition(
            Vector2::Lerp(_rect->anchoredPosition(), to, std::min(1.0f, Time::deltaTime() * 5)));
    }
    if (Input::GetMouseButtonDown(0))
        Play(type == 0 ? skeletons::hand::kAnimClick : skeletons::hand::kAnimClickStart, false);
    // Queued rather than set, so a quick release does not cut the press animation short.
    if (type != 0 && Input::GetMouseButtonUp(0)) Play(skeletons::hand::kAnimClickEnd, true);
}

}  // namespace sc
