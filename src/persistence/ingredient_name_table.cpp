/*
 * Holds the fixed name lists and the unlock levels, and maps ids back to names by splitting them
 * into location and position. Reordering a list changes the ids of its ingredients.
 */
#include "persistence/ingredient_name_table.h"

namespace sc {

const std::vector<std::string>& IngredientNameTable::NamesOf(int locationId) {
    static const std::vector<std::vector<std::string>> names{
        {"0_bun", "0_top_bun", "0_beef_patty", "0_lettuce", "0_tomato", "0_cheese", "0_fried_egg",
         "0_cod_fillet", "0_pickles", "0_bacon"},
        {"1_bread", "1_salami", "1_cucumber", "1_cheese", "1_onion", "1_boiled_egg", "1_aragula",
         "1_carrot", "1_paprika", "1_ham"},
        {"2_pizza", "2_pepperoni", "2_oregano", "2_cheese", "2_chilli", "2_olives", "2_mushrooms",
         "2_basil", "2_anchovy", "2_pineapple"},
        {"3_tortilla", "3_ground_beef", "3_lettuce", "3_onion", "3_cheese", "3_chicken", "3_tomato",
         "3_jalapeno", "3_beans", "3_corn"},
        {"4_rice", "4_salmon", "4_crab_stick", "4_avocado", "4_omelette", "4_surf_clam", "4_tuna",
         "4_asparagus", "4_octopus", "4_shrimp"},
    };
    static const std::vector<std::string> none;
    // Checked before the cast, where a negative id would become a huge index.
    if (locationId < 0 || locationId >= LOCATION_COUNT) return none;
    return names[static_cast<size_t>(locationId)];
}

std::string IngredientNameTable::NameOf(int ingredientId) {
    // Needed because -1 / 10 is 0, which would pass as location 0 with position -1. For 23 the
    // result is "2_cheese".
    if (ingredientId < 0) return "";
    const auto& list = NamesOf(LocationOf(ingredientId));
    const int pos = PositionOf(ingredientId);
    if (pos >= static_cast<int>(list.size())) return "";
    return list[static_cast<size_t>(pos)];
}

const std::vector<int>& IngredientNameTable::LevelToUnclockIngredient() {
    static const std::vector<int> levels{0, 0, 0, 0, 1, 3, 5, 7, 8, 9};
    return levels;
}

int IngredientNameTable::UnlockedCountAtLevel(int level) {
    // Level 0 counts the four zeros; level 5 counts 7.
    int n = 0;
    for (int l : LevelToUnclockIngredient())
        if (l <= level) ++n;
    return n;
}

}  // namespace sc
