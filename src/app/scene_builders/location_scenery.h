#pragma once
// The sceneries of the places, as templates for the location manager.
#include "platform/core/game_object.h"

namespace sc {

// The scenery of one place: its animated background (calm until told otherwise), effects and
// ingredient pictures.
Prefab LocationPrefab(int locationId);
// Puts the location manager with every place's scenery on the long-lived managers object.
void AddLocationManager(GameObject* managers);

}  // namespace sc
