/*
 * Has the cards recheck their purchase buttons whenever a balance changes.
 */
#include "screens/map/map_screen_controller.h"

#include "screens/map/map_controller.h"

namespace sc {

void MapScreenController::OnBalanceChanged() {
    if (mapController) mapController->UpdatePurchaseButtons();
}

}  // namespace sc
