#pragma once
// The map screen: the cards, the coin and gem balances (which the price buttons follow), and
// the way home.
#include "screens/top_bar/balance_screen_controller.h"

namespace sc {

class MapController;

class MapScreenController : public BalanceScreenController {
public:
    MapController* mapController = nullptr;

protected:
    void OnBalanceChanged() override;
};

}  // namespace sc
