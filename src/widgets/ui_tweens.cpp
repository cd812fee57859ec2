/*
 * Builds tweens that reach their part through a handle: once it is gone, the getter returns a
 * fixed value and the setter does nothing. The tween is returned so the caller can add to it.
 */
#include "widgets/ui_tweens.h"

namespace sc {

Tween UiTweens::Fade(Graphic* graphic, float toAlpha, float duration) {
    Handle<Graphic> h(graphic);
    return Tweens::To([h] { return h ? h->color.a : 0.0f; },
                      [h](float a) {
                          if (h) h->color.a = a;
                      },
                      toAlpha, duration)
        .SetTarget(static_cast<const Object*>(graphic));
}

Tween UiTweens::Tint(Graphic* graphic, Color to, float duration) {
    Handle<Graphic> h(graphic);
    return Tweens::To([h] { return h ? h->color : Color::white(); },
                      [h](Color c) {
                          if (h) h->color = c;
                      },
                      to, duration)
        .SetTarget(static_cast<const Object*>(graphic));
}

Tween UiTweens::AnchoredY(RectTransform* rect, float toY, float duration) {
    Handle<RectTransform> h(rect);
    return Tweens::To([h] { return h ? h->anchoredPosition().y : 0.0f; },
                      [h](float y) {
                          // Reads x afresh at each step, so other code may move the rectangle
                          // sideways meanwhile. Unlike the two above, this tween gets no target
                          // here.
                          if (h) h->SetAnchoredPosition({h->anchoredPosition().x, y});
                      },
                      toY, duration);
}

}  // namespace sc
