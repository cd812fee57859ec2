/*
 * Ties the idle motion of the back to the enabled state and plays the click feedback before the
 * base button handles the click. OnEnable settles whether the back moves, Update turns it while
 * that holds, and OnDisable ends both. Pointer and submit share PlayClick.
 */
#include "widgets/plain_button.h"

#include "audio/haptic_and_sound_manager.h"
#include "persistence/global_settings.h"
#include "platform/core/time.h"
#include "platform/tween/tween.h"

namespace sc {

void PlainButton::OnEnable() {
    Button::OnEnable();
    // Read only here, so a changed setting shows the next time the button is enabled.
    _idle = GlobalSettings::IS_UI_PLAIN_BUTTON_IDLE_ANIMATION_ENABLED && back;
    // A breath cut short when the button was last hidden does not stay on a still back.
    if (back) back->transform()->SetLocalScale({1, 1, 1});
    if (_idle) {
        Transform* t = back->transform();
        Tweens::Scale(t, 0.8f, 1.2f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetId(TweenTag(back->gameObject()->GetInstanceID(), "_IDLE"));
    }
}

void PlainButton::OnDisable() {
    Button::OnDisable();
    if (back) Tweens::Kill(TweenTag(back->gameObject()->GetInstanceID(), "_IDLE"));
    _idle = false;
}

void PlainButton::Update() {
    if (_idle && back) {
        Transform* t = back->transform();
        t->SetLocalRotation(t->localRotation() - 75.0f * Time::deltaTime());
    }
}

void PlainButton::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    PlayClick();
    Button::OnPointerClick(e);
}

void PlainButton::OnSubmit() {
    if (!IsInteractable()) return;
    PlayClick();
    Button::OnSubmit();
}

void PlainButton::PlayClick() {
    if (!icon) {
        HapticAndSoundManager::PlainButton();
        return;
    }
    Transform* t = icon->transform();
    // The sequence below carries this target, so a quick second click replaces it instead of two
    // tweens fighting over one scale.
    Tweens::KillTarget(t);
    Sequence s = Tweens::NewSequence();
    // With an icon the cue waits 0.1 s for the bottom of the squash.
    s.Append(Tweens::Scale(t, 0.67f, 0.1f).SetEase(Ease::OutSine))
        .AppendCallback([] { HapticAndSoundManager::PlainButton(); })
        .Append(Tweens::Scale(t, 1.0f, 0.75f).SetEase(Ease::OutElastic, 1.1f))
        .SetTarget(t);
}

}  // namespace sc
