#pragma once
// A purchasable pack of plates. Its outfits point into OutfitData::DATA_DICTIONARY.
#include <cstdint>
#include <string>
#include <vector>

#include "persistence/currency.h"
#include "persistence/outfit_data.h"

namespace sc {

class OutfitPackData {
public:
    std::int32_t rarity = 0;  // 0 common, 1 rare, 2 legendary
    std::int32_t id = 0;
    std::vector<OutfitData*> outfits;
    Currency price;                 // one purchase
    std::string title;              // localization key
    std::int32_t packSize = 0;      // never set
    std::int32_t unlockedCount = 0;
    bool isBeingUsed = true;        // the player lets this pack's plates appear in play
};

}  // namespace sc
