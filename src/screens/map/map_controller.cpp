/*
 * Hands each map card its place and carries out what the cards report. Awake refreshes progress
 * and prices' availability before Start passes out pointers into the catalogue's list, so a
 * purchase marked by a card lands in that list. Choosing a place stores it on the account and
 * starts the move to the home screen, once only, as _leaving turns later clicks away.
 */
#include "screens/map/map_controller.h"

#include "persistence/data_manager.h"
#include "progression/account.h"
#include "progression/achievement_manager.h"
#include "progression/location_progression.h"
#include "screens/map/location_view.h"
#include "screens/shell/transition_controller.h"

namespace sc {

void MapController::Awake() {
    DataManager* catalogue = DataManager::Instance();
    data = catalogue ? &catalogue->GetLocationDataList() : nullptr;
    // Progress, and what can be bought, as of this opening of the map.
    if (data) LocationProgression::Refresh(*data);
}

void MapController::Start() {
    if (!data) return;
    // Cards and places pair up by index; when one list is longer, its surplus is left alone.
    for (size_t i = 0; i < locationViews.size() && i < data->size(); ++i)
        if (locationViews[i]) locationViews[i]->SetData(this, static_cast<int>(i), &(*data)[i]);
}

void MapController::OnLocationClick(int index) {
    if (_leaving) return;
    _leaving = true;
    for (LocationView* v : locationViews)
        if (v && v->button) v->button->SetInteractable(false);
    if (Account* account = Account::Instance()) account->SetLocationId(index);
    if (TransitionController::Instance()) TransitionController::Instance()->GoToScene("HomeScreen", 0.2f);
}

void MapController::OnLocationBuyButtonClick(int index) {
    AchievementManager::UpdateLocationAchievements(index, true);
}

void MapController::UpdatePurchaseButtons() {
    for (LocationView* v : locationViews)
        if (v) v->UpdatePurchaseButton(true);
}

}  // namespace sc
