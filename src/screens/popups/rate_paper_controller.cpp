/*
 * Fills the rating prompt and reports the answer as an event: true for rate, false for close.
 * Either press locks both buttons, raises the event and then saves its setting, so listeners run
 * before the setting changes.
 */
#include "screens/popups/rate_paper_controller.h"

#include "localization/localization_manager.h"
#include "persistence/global_settings.h"
#include "platform/services/game_services.h"
#include "platform/services/link_opener.h"
#include "platform/tween/tween.h"
#include "widgets/align_to_text.h"
#include "widgets/animated_button.h"
#include "widgets/text_button.h"

namespace sc {

void RatePaperController::OnEnable() {
    if (rateButton) rateButton->ButtonPressed.Add(this, [this] { OnAcceptButton(); });
    if (closeButton) closeButton->ButtonPressed.Add(this, [this] { OnCloseButton(); });
}

void RatePaperController::OnDisable() {
    if (rateButton) rateButton->ButtonPressed.Remove(this);
    if (closeButton) closeButton->ButtonPressed.Remove(this);
}

// Stops the delayed second alignment if it is still waiting.
void RatePaperController::OnDestroy() { Tweens::Kill(TweenTag(GetInstanceID())); }

void RatePaperController::SetData() {
    LocalizationManager::SetLocalizedText(titleText, "rate_title");
    if (descriptionText) {
        // Two entries are joined here, which the one-key helper can't do, so the font has to be
        // set separately.
        descriptionText->SetText(LocalizationManager::GetLocalizedValue("rate_text_1") + "\n\n" +
                                 LocalizationManager::GetLocalizedValue("rate_text_2"));
        LocalizationManager::SetLocalizedFont(descriptionText);
    }
    if (rateButton) rateButton->SetLocalizedText("rate");
    if (alignToText) {
        // Aligned now and again after 0.2 seconds, so a text size that settles after this call is
        // still picked up. The handle covers a widget destroyed in between.
        alignToText->Align();
        Handle<AlignToText> align(alignToText);
        Tweens::DelayedCall(0.2f, [align] {
            if (align) align->Align();
        }).SetId(TweenTag(GetInstanceID()));
    }
    // An earlier answer left both buttons locked, so each showing unlocks them.
    if (rateButton) rateButton->UpdateInteractable(true, false);
    if (closeButton) closeButton->UpdateInteractable(true, false);
}

void RatePaperController::OnAcceptButton() {
    if (rateButton) rateButton->UpdateInteractable(false, true);
    if (closeButton) closeButton->UpdateInteractable(false, true);
    OnButtonPressed.Invoke(true);
    // Saved before the store request, so it records the press and not whether a review was
    // written.
    GlobalSettings::IS_RATED = true;
    GlobalSettings::Save();
    GameServices::Instance().RequestStoreReview();
    // A desktop has no store prompt: the project's page opens instead.
    LinkOpener::Open(PROJECT_PAGE_URL);
}

void RatePaperController::OnCloseButton() {
    // The lock also keeps one showing from counting as two dismissals.
    if (rateButton) rateButton->UpdateInteractable(false, true);
    if (closeButton) closeButton->UpdateInteractable(false, true);
    OnButtonPressed.Invoke(false);
    GlobalSettings::RATE_SHOWN_COUNTER += 1;
    GlobalSettings::Save();
}

}  // namespace sc
