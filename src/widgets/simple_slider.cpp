/*
 * Keeps the value, the status text and the outside event of a slider in step. Changes made through
 * the base setter arrive at OnMoved, which refreshes the display with this class's silent SetValue
 * and then raises the event with the rounded value. Pointer and arrow handlers animate on top of
 * that, under one tween tag for the glide and another for the handle, so either can be stopped
 * alone.
 */
#include "widgets/simple_slider.h"

#include <cmath>

#include "audio/haptic_and_sound_manager.h"
#include "localization/localization_manager.h"
#include "platform/tween/tween.h"

namespace sc {

TweenTag SimpleSlider::Tag(const char* suffix) const {
    return TweenTag(gameObject()->GetInstanceID(), suffix);
}

void SimpleSlider::Awake() {
    Slider::Awake();
    onValueChanged.AddListener([this](float v) { OnMoved(v); });
}

void SimpleSlider::OnDisable() {
    Slider::OnDisable();
    Tweens::Kill(Tag("_GLIDE"));
    Tweens::Kill(Tag("_HANDLE"));
    // A release that arrives after the slider was hidden then does nothing.
    _held = false;
}

void SimpleSlider::OnMoved(float v) {
    // The silent setter, so this listener does not trigger itself.
    SetValue(v);
    OnSimpleSliderValueChanged.Invoke(roundedValue);
}

void SimpleSlider::SetValue(float v) {
    SetValueWithoutNotify(v);
    const float value = this->value();
    // Hundredths as a whole number: 0.42 gives 42. In the default rounding mode ties go to the
    // even side, so 0.125 gives 12.
    roundedValue = static_cast<int>(std::nearbyint(value * 100.0f));
    std::string status;
    if (type == Type::State) {
        // A switch reports only its two ends: 49 becomes 0 and 50 becomes 100, also halfway
        // through a glide.
        roundedValue = roundedValue < 50 ? 0 : 100;
        status = LocalizationManager::GetLocalizedValue(roundedValue == 0 ? "off" : "on");
    } else if (!stateNames.empty()) {
        // With state names the value is an index: 1.6 picks the third name, and the clamp keeps
        // larger values on the last.
        int i = static_cast<int>(std::nearbyint(value));
        i = std::clamp(i, 0, static_cast<int>(stateNames.size()) - 1);
        status = LocalizationManager::GetLocalizedValue(stateNames[static_cast<size_t>(i)]);
    } else if (roundedValue == 0 && replaceStartWithText) {
        status = LocalizationManager::GetLocalizedValue("off");
    } else if (replaceEndWithText && std::nearbyint(value) == std::nearbyint(maxValue)) {
        status = LocalizationManager::GetLocalizedValue("on");
    } else {
        status = std::to_string(roundedValue) + "%";
    }
    if (statusText) {
        statusText->SetText(status);
        LocalizationManager::SetLocalizedFont(statusText);
    }
    const int chosen = static_cast<int>(std::nearbyint(value));
    for (size_t i = 0; i < stateTexts.size(); ++i) {
        Text* t = stateTexts[i];
        if (!t) continue;
        t->SetText(i < stateNames.size() ? LocalizationManager::GetLocalizedValue(stateNames[i])
                                         : std::string());
        LocalizationManager::SetLocalizedFont(t);
        t->color = static_cast<int>(i) == chosen ? chosenStateTextColor : stateTextColor;
    }
}

// Goes back from hundredths to the value, 200 to 2.0, and rebuilds the texts without raising the
// event.
void SimpleSlider::UpdateLocalizedText() { SetValue(static_cast<float>(roundedValue) / 100.0f); }

void SimpleSlider::OnPointerDown(PointerEventData& e) {
    // Taken before the base handler, which may already move the value to the pressed point.
    _pressedValue = value();
    Slider::OnPointerDown(e);
    if (!IsInteractable() || e.button != 0) return;
    _held = true;
    _dragged = false;
    // A glide still running would pull the knob against the finger.
    Tweens::Kill(Tag("_GLIDE"));
    if (handleRect) {
        Tweens::Kill(Tag("_HANDLE"));
        Tweens::Scale(handleRect, 0.75f, 0.75f).SetEase(Ease::OutElastic, 1.1f).SetId(Tag("_HANDLE"));
    }
    HapticAndSoundManager::SliderPointerDown();
}

void SimpleSlider::OnMove(AxisEventData& e) {
    if (type != Type::State) {
        Slider::OnMove(e);
        return;
    }
    if (!IsInteractable()) return;
    if (e.moveDir != MoveDirection::Left && e.moveDir != MoveDirection::Right) return;  // navigation's
    e.Use();
    const float to = e.moveDir == MoveDirection::Right ? 1.0f : 0.0f;
    Tweens::Kill(Tag("_GLIDE"));
    // Each step goes through the base setter, so text and listeners follow the glide.
    Tweens::To([this] { return value(); }, [this](float v) { Slider::SetValue(v); }, to, 0.2f)
        .SetEase(Ease::OutSine)
        .SetTarget(this)
        .SetId(Tag("_GLIDE"));
}

void SimpleSlider::OnDrag(PointerEventData& e) {
    Slider::OnDrag(e);
    // A finger's wobble in a tap is not a drag.
    const Vector2 d = e.position - e.pressPosition;
    // Compares squares to avoid a root: a shift of (8, 8) gives 128 and stays a tap, (9, 8) gives
    // 145 and is a drag. Moving back does not undo it.
    if (_held && d.x * d.x + d.y * d.y > 12 * 12) _dragged = true;
}

void SimpleSlider::OnPointerUp(PointerEventData& e) {
    Slider::OnPointerUp(e);
    // Presses that OnPointerDown turned away get no release cue either.
    if (!_held) return;
    _held = false;
    // A tap on a switch that stood at 0 glides to 1; a drag let go at 0.4 returns to 0.
    if (type == Type::State) {
        // A tap flips the switch wherever it lands; a drag leaves it on the nearer side.
        const float to = !_dragged ? (_pressedValue < 0.5f ? 1.0f : 0.0f) : value() < 0.5f ? 0.0f : 1.0f;
        Tweens::To([this] { return value(); }, [this](float v) { Slider::SetValue(v); }, to, 0.2f)
            .SetEase(Ease::OutSine)
            .SetTarget(this)
            .SetId(Tag("_GLIDE"));
    }
    if (handleRect) {
        Tweens::Kill(Tag("_HANDLE"));
        Tweens::Scale(handleRect, 1.0f, 0.2f).SetEase(Ease::OutSine).SetId(Tag("_HANDLE"));
    }
    HapticAndSoundManager::SliderPointerUp();
}

}  // namespace sc
