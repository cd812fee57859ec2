/*
 * Fades an image between clear and the alpha it was authored with. Show and Hide share one tween
 * tag, so each stops the other's fade and goes on from the alpha reached so far, without a jump.
 */
#include "screens/popups/popup_background.h"

#include "platform/tween/tween.h"

namespace sc {

void PopupBackground::Awake() {
    if (!_image) _image = GetComponent<Image>();
    // Must be read before SetAlpha(0) overwrites it, or later shows would fade to 0.
    if (_image) _initialAlpha = _image->color.a;
    SetAlpha(0);
}

void PopupBackground::OnDestroy() { Tweens::Kill(TweenTag(GetInstanceID())); }

void PopupBackground::SetAlpha(float alpha) {
    _alpha = alpha;
    if (_image) _image->color.a = alpha;
}

void PopupBackground::Show(float delay) {
    // Also stops a running hide, whose completion would switch the object off again.
    Tweens::Kill(TweenTag(GetInstanceID()));
    gameObject()->SetActive(true);
    if (delay < 0) {
        SetAlpha(_initialAlpha);
        return;
    }
    Tweens::To([this] { return _alpha; }, [this](float a) { SetAlpha(a); }, _initialAlpha, 0.5f)
        .SetEase(Ease::OutSine)
        .SetDelay(delay)
        .SetId(TweenTag(GetInstanceID()))
        .SetTarget(static_cast<const Object*>(this));
}

void PopupBackground::Hide(float delay) {
    Tweens::Kill(TweenTag(GetInstanceID()));
    if (delay < 0) {
        SetAlpha(0);
        gameObject()->SetActive(false);
        return;
    }
    Tweens::To([this] { return _alpha; }, [this](float a) { SetAlpha(a); }, 0.0f, 0.5f)
        .SetEase(Ease::InSine)
        .SetDelay(delay)
        .SetId(TweenTag(GetInstanceID()))
        .SetTarget(static_cast<const Object*>(this))
        .OnComplete([h = Handle<PopupBackground>(this)] {
            // Switched off at the end and not at the start, so the fade stays visible.
            if (h) h->gameObject()->SetActive(false);
        });
}

}  // namespace sc
