/*
 * Extends the rolling counter with a text offset picked by the size of the number, a whole-number
 * target that particle arrivals add to, and a canvas group fade with its own tween tag.
 */
#include "screens/top_bar/currency_panel.h"

namespace sc {

void CurrencyPanel::Awake() {
    CounterLabel::Awake();
    if (text) _textInitialPosition = text->transform()->localPosition();
    _group = GetComponent<CanvasGroup>();
    if (!_group) _group = gameObject()->AddComponent<CanvasGroup>();
}

void CurrencyPanel::OnDestroy() { Tweens::Kill(VisibleTag()); }

void CurrencyPanel::UpdateValue(std::int64_t value, bool withAnim, float maxDuration) {
    if (text) {
        // Offsets start from the position saved in Awake, so they do not add up over calls. With
        // the default settings 19 moves the text by -6.5 in x, 20 to 9999 leave it in place, and
        // 10000 moves it by -4.4 in y.
        Vector3 p = _textInitialPosition;
        if (value < textValueThresholdX) p.x += textDeltaPosX;
        if (value >= textValueThresholdY) p.y += textDeltaPosY;
        text->transform()->SetLocalPosition(p);
    }
    if (withAnim)
        CounterLabel::UpdateValue(static_cast<float>(value), 0, maxDuration);
    else
        SetValue(static_cast<float>(value));
    _previousValue = value;
}

// Adds to the last target, not to the number on screen, so arrivals during a roll are not lost:
// from 100, two coins of 1 aim at 101 and then 102.
void CurrencyPanel::UpdateByParticle(int value) { UpdateValue(_previousValue + value, true, 2.0f); }

void CurrencyPanel::SetVisible(bool isVisible, bool withAnim, float delay) {
    if (!_group) _group = gameObject()->AddComponent<CanvasGroup>();
    Tweens::Kill(VisibleTag());
    const float to = isVisible ? 1.0f : 0.0f;
    if (!withAnim) {
        _group->alpha = to;
        return;
    }
    Handle<CanvasGroup> group(_group);
    Tweens::To([group] { return group ? group->alpha : 0.0f; },
               [group](float a) {
                   if (group) group->alpha = a;
               },
               to, 0.3f)
        .SetEase(isVisible ? Ease::OutSine : Ease::InSine)
        .SetDelay(delay)
        .SetId(VisibleTag());
}

}  // namespace sc
