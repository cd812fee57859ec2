/*
 * Feeds two labels during a session: one for the combo rate, one for the reward that came with it.
 * SetSessionType sets their icon and fade timing, UpdateComboRate then refreshes both, and either
 * label may be absent.
 */
#include "screens/day/combo_canvas_controller.h"

#include <string>

#include "audio/haptic_and_sound_manager.h"
#include "platform/tween/tween.h"

namespace sc {

void ComboCanvasController::OnDestroy() { Tweens::Kill(Tag()); }

// The combo label's delay and fade together end 0.6 s before COMBO_TIME_THRESHOLD. The delay is
// worked out from the current fadeOutDuration, so a later change to that needs another call.
void ComboCanvasController::SetSessionType(GameSettings::Type type) {
    sessionType = type;
    if (comboLabel) {
        comboLabel->SetIcon(usualComboSprite);
        // Faded just as the combo window closes.
        comboLabel->fadeOutDelay = COMBO_TIME_THRESHOLD - comboLabel->fadeOutDuration - 0.6f;
    }
    if (rewardLabel) rewardLabel->fadeOutDelay = 1.0f;
}

void ComboCanvasController::UpdateComboRate(int comboRate, std::optional<Currency> reward) {
    if (comboLabel) {
        // A rate of 0 is shown as "1", with the flag set to true only in this case.
        if (comboRate == 0)
            comboLabel->OnComboRateUpdated("1", true);
        else
            comboLabel->OnComboRateUpdated(std::to_string(comboRate), false);
    }
    UpdateRewardLabel(reward);
}

void ComboCanvasController::UpdateRewardLabel(std::optional<Currency> reward) {
    if (!reward || !rewardLabel) return;
    if (reward->Id == Currency::SOFT_CURRENCY) {
        rewardLabel->SetIcon(softSprite);
        rewardLabel->SetBackColor(usualRewardBackColor);
        // Set in both branches because the same label serves both currencies and would keep the
        // previous width.
        rewardLabel->SetExtraWidth(30);
    } else {
        rewardLabel->SetIcon(hardSprite);
        rewardLabel->SetBackColor(bonusRewardBackColor);
        rewardLabel->SetExtraWidth(0);
    }
    rewardLabel->OnComboRateUpdated(std::to_string(reward->Value), false);
    // The tag lets OnDestroy cancel a sound still waiting out its 0.15 s.
    Tweens::DelayedCall(0.15f, [] { HapticAndSoundManager::ComboRateReward(); }).SetId(Tag());
}

void ComboCanvasController::KeepVisible() {
    if (comboLabel) comboLabel->OnKeepVisible();
}

void ComboCanvasController::SetIsFadingOutAllowed(bool isAllowed) {
    if (!comboLabel) return;
    // Set before the fade call, so the label already has the new rule when it starts.
    comboLabel->isFadingOutAllowed = isAllowed;
    if (isAllowed)
        comboLabel->FadeOut();
    else
        comboLabel->FadeIn();
}

}  // namespace sc
