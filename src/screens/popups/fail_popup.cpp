/*
 * Fills the popup for a lost fight: the reason and what comes next, the paid rewards counting up,
 * the place's pictures and the fail sound. The timings hang on the caller's delay, so sound and
 * counters follow the popup's appearance.
 */
#include "screens/popups/fail_popup.h"

#include "audio/haptic_and_sound_manager.h"
#include "localization/localization_manager.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "screens/popups/small_paper_controller.h"
#include "widgets/counter_label.h"
#include "widgets/text_button.h"

namespace sc {

std::vector<std::string> FailPopup::MessageKeys(bool lostBySadCustomer) {
    return {lostBySadCustomer ? "defeat_wrong_taps" : "defeat_time", "defeat_next"};
}

void FailPopup::Show(int locationId, float delay) { Show(locationId, false, 0, 0, delay); }

void FailPopup::Show(int locationId, bool lostBySadCustomer, int coins, int gems, float delay) {
    Popup::Show(delay);
    if (message) {
        std::string text;
        // The line break goes in front of each text but the first, so none is left over at the
        // end.
        for (const std::string& key : MessageKeys(lostBySadCustomer))
            text += (text.empty() ? "" : "\n") + LocalizationManager::GetLocalizedValue(key);
        LocalizationManager::SetLocalizedFont(message);
        message->SetText(text);
    }
    for (auto [counter, value] : {std::pair{softCurrency, coins}, std::pair{hardCurrency, gems}}) {
        if (!counter) continue;
        // A reward of zero hides its counter.
        counter->gameObject()->SetActive(value > 0);
        counter->ResetData();
        if (value > 0) counter->UpdateValue(static_cast<float>(value), delay + 0.6f, 1.0f);
    }
    // A negative delay plays the sound without waiting.
    Tweens::DelayedCall(std::max(delay, 0.0f), [] { HapticAndSoundManager::Fail(); }).SetId(Tag());
    // A negative location counts as 0; one beyond the end of a list leaves that picture as it was.
    const size_t i = static_cast<size_t>(std::max(locationId, 0));
    if (ingredientImage && i < ingredientSprites.size()) ingredientImage->sprite = ingredientSprites[i];
    if (locationImage && i < locationSprites.size()) locationImage->sprite = locationSprites[i];
    if (smallPaperController) smallPaperController->SetData("defeat", "okay");
}

}  // namespace sc
