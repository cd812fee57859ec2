/*
 * Keeps the balances, tabs and pack rows of the screen in step with the account. OnEnable
 * subscribes to the account and the buttons, and OnDisable takes the same subscriptions back.
 * Start puts the first values and the selected tab on show, after which currency events and
 * SelectTab make the changes. _selectedTab is the shared index into both tabButtons and tabPages.
 */
#include "screens/outfit_screen_controller.h"

#include "audio/haptic_and_sound_manager.h"
#include "progression/account.h"
#include "screens/currency_panel.h"
#include "screens/outfit_pack_controller.h"
#include "screens/popup_manager.h"
#include "screens/transition_controller.h"
#include "widgets/animated_button.h"
#include "widgets/tab_button.h"

namespace sc {

void OutfitScreenController::Awake() {
    if (PopupManager::Instance) PopupManager::Instance->SetCamera(mainCamera);
}

void OutfitScreenController::OnEnable() {
    if (Account* a = Account::Instance()) {
        a->SoftCurrencyChanged.Add(this, [this](std::int64_t) { OnSoftCurrencyChanged(); });
        a->HardCurrencyChanged.Add(this, [this](std::int64_t) { OnHardCurrencyChanged(); });
    }
    if (backButton) backButton->ButtonPressed.Add(this, [this] { OnBackButtonPressed(); });
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        if (!tabButtons[i]) continue;
        // The button's id is its index, and SelectTab uses that id as the page index, so both
        // lists must be in the same order.
        tabButtons[i]->Initialize(static_cast<int>(i));
        tabButtons[i]->ButtonPressed.Add(this, [this](int id) { SelectTab(id); });
    }
}

void OutfitScreenController::OnDisable() {
    // Listeners are removed by owner, so this one call per event undoes the lambda added in
    // OnEnable.
    if (Account* a = Account::Instance()) {
        a->SoftCurrencyChanged.Remove(this);
        a->HardCurrencyChanged.Remove(this);
    }
    if (backButton) backButton->ButtonPressed.Remove(this);
    for (TabButton* t : tabButtons)
        if (t) t->ButtonPressed.Remove(this);
}

void OutfitScreenController::Start() {
    if (Account* a = Account::Instance()) {
        // The opening balance is set without the animation that the change handlers ask for.
        if (softCurrencyPanel) softCurrencyPanel->UpdateValue(std::int64_t{a->SoftCurrency()}, false, 0);
        if (hardCurrencyPanel) hardCurrencyPanel->UpdateValue(std::int64_t{a->HardCurrency()}, false, 0);
    }
    HapticAndSoundManager::ScreenEntrance();
    for (size_t i = 0; i < tabButtons.size(); ++i)
        if (tabButtons[i]) tabButtons[i]->ShowSelected(static_cast<int>(i) == _selectedTab);
    for (size_t i = 0; i < tabPages.size(); ++i)
        if (tabPages[i]) tabPages[i]->SetActive(static_cast<int>(i) == _selectedTab);
}

// Ignores the tab already open and ids without a page. With two pages and tab 0 open, id 1
// switches, while 0, 2 and -1 return without a sound.
void OutfitScreenController::SelectTab(int id) {
    if (id < 0 || id >= static_cast<int>(tabPages.size()) || id == _selectedTab) return;
    // Uses the old _selectedTab, so it has to run before the new id is stored. The range check
    // allows for fewer buttons than pages.
    if (_selectedTab < static_cast<int>(tabButtons.size()) && tabButtons[static_cast<size_t>(_selectedTab)])
        tabButtons[static_cast<size_t>(_selectedTab)]->Deselect();
    if (id < static_cast<int>(tabButtons.size()) && tabButtons[static_cast<size_t>(id)])
        tabButtons[static_cast<size_t>(id)]->Select();
    for (size_t i = 0; i < tabPages.size(); ++i)
        if (tabPages[i]) tabPages[i]->SetActive(static_cast<int>(i) == id);
    _selectedTab = id;
    HapticAndSoundManager::UsualButton();
}

void OutfitScreenController::RefreshLists() {
    for (OutfitPackController* c : packControllers)
        if (c) c->RefreshActiveCells();
}

void OutfitScreenController::OnSoftCurrencyChanged() {
    Account* a = Account::Instance();
    if (a && softCurrencyPanel) softCurrencyPanel->UpdateValue(std::int64_t{a->SoftCurrency()}, true, 2.0f);
    // Runs even without a panel, because what the rows can offer depends on the balance too.
    RefreshLists();
}

void OutfitScreenController::OnHardCurrencyChanged() {
    Account* a = Account::Instance();
    if (a && hardCurrencyPanel) hardCurrencyPanel->UpdateValue(std::int64_t{a->HardCurrency()}, true, 2.0f);
    RefreshLists();
}

void OutfitScreenController::OnBackButtonPressed() {
    // Disabled first, so that one press asks for one scene change.
    if (backButton) backButton->UpdateInteractable(false, true);
    if (TransitionController::Instance) TransitionController::Instance->GoToScene("HomeScreen", 0);
}

}  // namespace sc
