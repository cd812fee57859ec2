#pragma once
// One offer of the store grid.
#include <cstdint>
#include <string>
#include <utility>

namespace sc {

class StoreItemData {
public:
    std::string title;
    std::int32_t id = 0;
    std::int32_t spriteId = 0;
    bool isPurchased = false;
    // What the offer would cost in a store that sold it, for the price tag.
    std::string price;

    StoreItemData() = default;
    StoreItemData(std::string title_, std::int32_t id_, std::int32_t sprite, bool purchased,
                  std::string price_ = {})
        : title(std::move(title_)),
          id(id_),
          spriteId(sprite),
          isPurchased(purchased),
          price(std::move(price_)) {}
};

}  // namespace sc
