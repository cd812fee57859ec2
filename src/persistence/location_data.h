#pragma once
// One location of the map: its price, whether it is bought and what unlocks its purchase.
#include <cstdint>
#include <string>
#include <utility>

#include "persistence/currency.h"

namespace sc {

class LocationData {
public:
    std::int32_t id = 0;           // 0-4, also its index in the list
    std::string titleKey;          // "location_0" ... "location_4"
    Currency price;
    float progress = 0.0f;         // 0-1, refreshed from the account when the map opens
    bool isPurchased = false;
    bool isLockedForPurchase = false;
    std::int32_t previousLocationId = 0;  // whose progress unlocks this one

    LocationData() = default;
    LocationData(std::int32_t id_, std::string title, Currency price_, bool purchased,
                 std::int32_t previous)
        : id(id_), titleKey(std::move(title)), price(price_), isPurchased(purchased),
          previousLocationId(previous) {}
};

}  // namespace sc
