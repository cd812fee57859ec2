#pragma once
// The fixed ingredient names of the five locations. The position of a name in its location's
// list defines the ingredient id: id = 10 * location + position.
#include <string>
#include <vector>

namespace sc {

class IngredientNameTable {
public:
    static constexpr int LOCATION_COUNT = 5;
    static constexpr int INGREDIENTS_PER_LOCATION = 10;

    // The names of a location in id order; empty for a location outside 0-4.
    static const std::vector<std::string>& NamesOf(int locationId);
    static int IdOf(int locationId, int position) { return 10 * locationId + position; }
    static int LocationOf(int ingredientId) { return ingredientId / 10; }
    static int PositionOf(int ingredientId) { return ingredientId % 10; }
    // The name of an id, or "" when no such ingredient exists.
    static std::string NameOf(int ingredientId);
    // Per-location level from which the ingredient at each position is available.
    static const std::vector<int>& LevelToUnclockIngredient();
    // How many ingredients of a location a per-location level unlocks.
    static int UnlockedCountAtLevel(int level);
};

}  // namespace sc
