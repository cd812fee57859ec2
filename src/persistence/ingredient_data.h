#pragma once
// One catalogue record per ingredient name, authored as a content file. A name always yields
// the same record object for the whole run, so a lock change is seen by every holder.
#include <cstdint>
#include <string>

namespace sc {

class IngredientData {
public:
    struct Color {
        float r = 1.0f;
        float g = 1.0f;
        float b = 1.0f;
        float a = 1.0f;
        bool operator==(const Color&) const = default;
    };

    std::int32_t id = -1;           // 10 * location + position in the location's name list
    std::string name;               // asset name, also the localization key of its display name
    bool isLocked = false;          // run-time state, never saved
    float colliderSize = 1.0f;      // world units
    float colliderOffset = 0.0f;    // world units
    bool isFlippable = false;       // may be drawn mirrored
    Color piecesColor;              // crumbs when it lands
};

}  // namespace sc
