/*
 * Keeps two currency panels in step with the account while the screen is enabled. Start shows the
 * balances without animation; after that each account event goes through OnCurrencyChanged, which
 * rolls the matching panel and then calls the OnBalanceChanged hook. Subscriptions live from
 * OnEnable to OnDisable and are keyed by this object. The back button hands over to the transition
 * overlay.
 */
#include "screens/top_bar/balance_screen_controller.h"

#include "audio/haptic_and_sound_manager.h"
#include "platform/render/window_loop.h"
#include "progression/account.h"
#include "screens/popups/popup_manager.h"
#include "screens/shell/transition_controller.h"
#include "screens/top_bar/currency_panel.h"
#include "widgets/animated_button.h"

namespace sc {

void BalanceScreenController::Awake() {
    if (PopupManager::Instance()) PopupManager::Instance()->SetCamera(mainCamera);
}

void BalanceScreenController::OnEnable() {
    // The map and the plates: only scenery moves until the player acts.
    IdlePacing::AddCalmScreen(1);
    if (Account* a = Account::Instance()) {
        a->SoftCurrencyChanged.Add(this, [this](std::int64_t) { OnCurrencyChanged(true); });
        a->HardCurrencyChanged.Add(this, [this](std::int64_t) { OnCurrencyChanged(false); });
    }
    if (backButton) backButton->ButtonPressed.Add(this, [this] { OnBackButtonPressed(); });
}

// Undoes OnEnable step for step: the calm screen count goes back by one, and the handlers, which
// hold a bare this pointer, are taken off before the object can go away.
void BalanceScreenController::OnDisable() {
    IdlePacing::AddCalmScreen(-1);
    if (Account* a = Account::Instance()) {
        a->SoftCurrencyChanged.Remove(this);
        a->HardCurrencyChanged.Remove(this);
    }
    if (backButton) backButton->ButtonPressed.Remove(this);
}

void BalanceScreenController::Start() {
    if (Account* a = Account::Instance()) {
        if (softCurrencyPanel) softCurrencyPanel->UpdateValue(std::int64_t{a->SoftCurrency()}, false, 0);
        if (hardCurrencyPanel) hardCurrencyPanel->UpdateValue(std::int64_t{a->HardCurrency()}, false, 0);
    }
    HapticAndSoundManager::ScreenEntrance();
}

// The amount carried by the event is ignored and the balance is read from the account again. The
// hook runs even if the panel is not set, but not without an account.
void BalanceScreenController::OnCurrencyChanged(bool soft) {
    Account* a = Account::Instance();
    if (!a) return;
    if (soft && softCurrencyPanel)
        softCurrencyPanel->UpdateValue(std::int64_t{a->SoftCurrency()}, true, 2.0f);
    if (!soft && hardCurrencyPanel)
        hardCurrencyPanel->UpdateValue(std::int64_t{a->HardCurrency()}, true, 2.0f);
    OnBalanceChanged();
}

void BalanceScreenController::OnBackButtonPressed() {
    if (backButton) backButton->UpdateInteractable(false, true);
    if (TransitionController::Instance()) TransitionController::Instance()->GoToScene("HomeScreen", 0);
}

}  // namespace sc
