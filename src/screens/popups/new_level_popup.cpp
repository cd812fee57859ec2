/*
 * Adds a level-up sound and the manager's trumpet fanfare to the reward popup, and can take the
 * fanfare away when it is accepted.
 */
#include "screens/popups/new_level_popup.h"

#include "audio/haptic_and_sound_manager.h"
#include "platform/tween/tween.h"
#include "screens/popups/popup_manager.h"

namespace sc {

void NewLevelPopup::Show(const RewardData& reward, const AccountDataToSave& previousAccountState,
                         float delay) {
    RewardPopup::Show(reward, previousAccountState, delay);
    // Scheduled after the base call, because Popup::Show kills the tweens under this tag; a delay
    // of -1 becomes 0.
    Tweens::DelayedCall(std::max(delay, 0.0f), [] { HapticAndSoundManager::LevelUp(); }).SetId(Tag());
    if (PopupManager* m = PopupManager::Instance()) m->ShowTrumpetAnimation(delay);
}

void NewLevelPopup::OnAcceptButtonPressed() {
    if (!isFirstStageCompleted)
        if (PopupManager* m = PopupManager::Instance()) m->HideTrumpetAnimation(0);
    RewardPopup::OnAcceptButtonPressed();
}

}  // namespace sc
