/*
 * A number label whose shown value is held as a float and written to the text by SetValue.
 * UpdateValue lets MyAnimations::Counter drive that value over time, while UpdateByParticle raises
 * it in one step and shakes the icon. Awake records the resting scales that the shake and
 * ResetData return to, so it must run before either.
 */
#include "widgets/counter_label.h"

#include <cmath>

#include "widgets/my_animations.h"

namespace sc {

void CounterLabel::Awake() {
    if (text) _textInitialScale = text->transform()->localScale();
    if (icon) _iconInitialScale = icon->localScale();
}

float CounterLabel::UpdateValue(float value, float delay, float maxDuration, bool disableHapticAndSounds) {
    // The count outlives this call, so its callbacks hold a handle and do nothing once the label
    // is gone.
    Handle<CounterLabel> self(this);
    return MyAnimations::Counter(
        text ? text->transform() : nullptr, icon, delay,
        [self] { return self.Get() ? static_cast<double>(self.Get()->_value) : 0.0; },
        [self](double v) {
            if (CounterLabel* c = self.Get()) c->SetValue(static_cast<float>(v));
        },
        static_cast<std::int64_t>(std::nearbyint(value)), maxDuration, withHaptic && !disableHapticAndSounds,
        0.85f, 1.0f);
}

void CounterLabel::SetValue(float v) {
    _value = v;
    const long long n = std::llround(std::nearbyint(v));
    // The prefix goes before positive numbers only: with "+", 12.4 shows "+12" and 0 shows "0".
    if (text) text->SetText(n <= 0 ? std::to_string(n) : prefixString + std::to_string(n));
}

void CounterLabel::UpdateByParticle(int delta) {
    SetValue(_value + static_cast<float>(delta));
    if (icon) MyAnimations::ScaleShake(icon, 0, 0.85f, _iconInitialScale.x);
}

void CounterLabel::OnDisable() {
    // Stop the count before resetting, or its next step would overwrite the "?" and the restored
    // scale.
    if (text) MyAnimations::Kill(text->transform(), MyAnimations::COUNTER);
    ResetData();
}

void CounterLabel::ResetData() {
    if (text) text->transform()->SetLocalScale(_textInitialScale);
    if (icon) icon->SetLocalScale(_iconInitialScale);
    _value = 0;
    if (text) text->SetText("?");
}

}  // namespace sc
