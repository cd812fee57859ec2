/*
 * Creates a place's scenery from its template and sets its weather, stormy when the account has a
 * boss fight available.
 */
#include "screens/map/location_manager.h"

#include "platform/core/log.h"
#include "progression/account.h"
#include "screens/map/location.h"

namespace sc {

Location* LocationManager::LoadLocation(int index) {
    if (index < 0 || index >= static_cast<int>(locationPrefabs.size()) ||
        !locationPrefabs[static_cast<size_t>(index)]) {
        Log::Warning("No scenery for location " + std::to_string(index));
        return nullptr;
    }
    GameObject* go = Instantiate(locationPrefabs[static_cast<size_t>(index)]);
    Location* location = go ? go->GetComponent<Location>() : nullptr;
    // A template that gives no location stores null here, while an index without a template
    // returns earlier and leaves the previous handle.
    _location = location;
    Account* account = Account::Instance();
    if (location) location->SetStormy(account && account->IsBossFightAvailable());
    return location;
}

}  // namespace sc
