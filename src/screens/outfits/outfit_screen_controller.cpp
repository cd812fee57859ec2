/*
 * Switches the outfit screen between tab pages and passes balance changes on to the visible pack
 * rows. Buttons and pages are matched by their index in two vectors, and the selected index ties
 * them together. Each override runs the base class step first, except the balance handler, which
 * only refreshes rows.
 */
#include "screens/outfits/outfit_screen_controller.h"

#include "audio/haptic_and_sound_manager.h"
#include "screens/outfits/outfit_pack_controller.h"
#include "widgets/tab_button.h"

namespace sc {

void OutfitScreenController::OnEnable() {
    BalanceScreenController::OnEnable();
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        if (!tabButtons[i]) continue;
        // The button is given its index here, before the subscription whose handler takes an id as
        // that index.
        tabButtons[i]->Initialize(static_cast<int>(i));
        tabButtons[i]->ButtonPressed.Add(this, [this](int id) { SelectTab(id); });
    }
}

void OutfitScreenController::OnDisable() {
    BalanceScreenController::OnDisable();
    for (TabButton* t : tabButtons)
        if (t) t->ButtonPressed.Remove(this);
}

void OutfitScreenController::Start() {
    BalanceScreenController::Start();
    for (size_t i = 0; i < tabButtons.size(); ++i)
        if (tabButtons[i]) tabButtons[i]->ShowSelected(static_cast<int>(i) == _selectedTab);
    for (size_t i = 0; i < tabPages.size(); ++i)
        if (tabPages[i]) tabPages[i]->SetActive(static_cast<int>(i) == _selectedTab);
}

void OutfitScreenController::SelectTab(int id) {
    // The pages decide which ids are valid, and choosing the current tab again does nothing, not
    // even a sound.
    if (id < 0 || id >= static_cast<int>(tabPages.size()) || id == _selectedTab) return;
    // There may be fewer buttons than pages, so the index is checked before use.
    if (_selectedTab < static_cast<int>(tabButtons.size()) && tabButtons[static_cast<size_t>(_selectedTab)])
        tabButtons[static_cast<size_t>(_selectedTab)]->Deselect();
    if (id < static_cast<int>(tabButtons.size()) && tabButtons[static_cast<size_t>(id)])
        tabButtons[static_cast<size_t>(id)]->Select();
    for (size_t i = 0; i < tabPages.size(); ++i)
        if (tabPages[i]) tabPages[i]->SetActive(static_cast<int>(i) == id);
    _selectedTab = id;
    HapticAndSoundManager::UsualButton();
}

void OutfitScreenController::OnBalanceChanged() {
    for (OutfitPackController* c : packControllers)
        if (c) c->RefreshActiveCells();
}

}  // namespace sc
