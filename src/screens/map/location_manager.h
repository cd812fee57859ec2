#pragma once
// Brings the current place's scenery into each screen that shows it. It lives for the whole run.
#include <vector>

#include "platform/core/game_object.h"
#include "screens/map/location.h"

namespace sc {

class LocationManager : public PersistentSingleton<LocationManager> {
public:
    // One scenery template per place id.
    std::vector<Prefab> locationPrefabs;

    // Makes the place's scenery in the active scene and sets its weather from whether a boss
    // fight is due; the scenery stays the screen's (it goes with it).
    Location* LoadLocation(int index);
    Location* location() const { return _location.Get(); }

private:
    Handle<Location> _location;
};

}  // namespace sc
