#pragma once
// One offer of the store grid.
#include <cstdint>
#include <string>

namespace sc {

class StoreItemData {
public:
    std::string title;
    std::int32_t id = 0;
    std::int32_t spriteId = 0;
    bool isPurchased = false;

    StoreItemData() = default;
    StoreItemData(std::string title_, std::int32_t id_, std::int32_t sprite, bool purchased)
        : title(std::move(title_)), id(id_), spriteId(sprite), isPurchased(purchased) {}
};

}  // namespace sc
