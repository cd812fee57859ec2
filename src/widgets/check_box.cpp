/*
 * Keeps the state and animates the mark to match it. SetState changes both silently, while clicks
 * and submits go through Toggle, which also raises OnStateChanged and plays the cue.
 */
#include "widgets/check_box.h"

#include "audio/haptic_and_sound_manager.h"
#include "platform/input/input.h"
#include "platform/tween/tween.h"

namespace sc {

void CheckBox::SetState(State newState, bool withAnim) {
    if (newState == state) return;
    state = newState;
    if (!mark) return;
    Transform* t = mark->transform();
    // A running hide tween would otherwise turn the mark invisible after a quick second check.
    Tweens::KillTarget(t);
    if (state == State::Checked || state == State::SemiChecked) {
        mark->sprite = state == State::Checked ? checkedMark : semiCheckedMark;
        mark->SetNativeSize();
        mark->visible = true;
        if (withAnim) {
            t->SetLocalScale({0, 0, 0});
            Tweens::Scale(t, 1.0f, 0.3f).SetEase(Ease::OutBack);
        } else {
            t->SetLocalScale({1, 1, 1});
        }
        return;
    }
    if (withAnim) {
        Image* m = mark;
        Handle<Image> markH(m);
        Tweens::Scale(t, 0.0f, 0.2f).SetEase(Ease::InBack).OnComplete([markH] {
            if (Image* img = markH.Get()) img->visible = false;
        });
    } else {
        t->SetLocalScale({0, 0, 0});
        mark->visible = false;
    }
}

void CheckBox::Toggle() {
    // Half-checked goes to unchecked, and the initial None goes to checked.
    SetState(state == State::Checked || state == State::SemiChecked ? State::Unchecked : State::Checked,
             true);
    OnStateChanged.Invoke(this);
    HapticAndSoundManager::CheckBox();
}

void CheckBox::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    Toggle();
}

void CheckBox::OnSelect() {
    // A selection made while the pointer button is down skips the base call, so the focus tint
    // doesn't appear.
    if (!Input::GetMouseButton(0)) Selectable::OnSelect();
}

void CheckBox::OnSubmit() {
    if (IsInteractable()) Toggle();
}

void CheckBox::OnDisable() {
    Selectable::OnDisable();
    if (mark) Tweens::KillTarget(mark->transform());
}

}  // namespace sc
