#pragma once
// The rules of the five locations: their progress, when one can be bought, buying and choosing.
// The map screen shows these; the rules themselves need no screen.
#include <vector>

#include "persistence/location_data.h"

namespace sc {

class LocationProgression {
public:
    enum class BuyResult { Bought, AlreadyPurchased, LockedForPurchase, NotEnoughMoney, UnknownLocation };

    // What the map computes when it opens: every location's progress from the account, and for
    // unbought ones whether they are still locked for purchase.
    static void Refresh(std::vector<LocationData>& locations);
    static void Refresh();
    // Whether a card's price button would be shown and accept presses.
    static bool CanBuy(const LocationData& location);
    // Charges the price, marks it bought, advances the purchase quests, plays the unlock cue and
    // counts the discovery achievement. Refuses when the map's price button would not be offered.
    static BuyResult Buy(int locationId);
    // Makes a bought location the current one; false when it is not bought.
    static bool Choose(int locationId);
    // The plump look of the map rabbit for a location level (0-10).
    static int MapRabbitFatness(int level);

    static const char* BuyResultText(BuyResult result);
};

}  // namespace sc
