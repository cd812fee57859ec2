#pragma once
// One plate design. DATA_DICTIONARY holds every plate of the game; packs and the save code
// point into it, so its records live for the whole run.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace sc {

class OutfitData {
public:
    std::int32_t id = 0;
    bool isLocked = true;
    std::string skeletonName;  // plate attachment on the rabbit's skeleton
    std::string spriteName;    // icon on the outfit screen
    bool isFlipSensitive = false;  // mirrored with the rabbit's walking direction

    OutfitData() = default;
    OutfitData(std::int32_t id_, std::string skeleton, std::string sprite, bool flipSensitive)
        : id(id_), skeletonName(std::move(skeleton)), spriteName(std::move(sprite)),
          isFlipSensitive(flipSensitive) {}

    // id -> plate, the 42 plates in id order; filled on first use.
    static std::map<std::int32_t, OutfitData>& DATA_DICTIONARY();
    // The plate shown when no plate is available.
    static constexpr std::int32_t FALLBACK_PLATE_ID = 10;
};

}  // namespace sc
