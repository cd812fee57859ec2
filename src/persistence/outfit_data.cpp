/*
 * Builds the table of plates, looked up by id. It is one shared object handed out by mutable
 * reference, so a change to a record, such as its lock flag, is seen by everyone who holds a
 * pointer to it.
 */
#include "persistence/outfit_data.h"

namespace sc {

std::map<std::int32_t, OutfitData>& OutfitData::DATA_DICTIONARY() {
    // The lambda runs once, on the first call, and later calls return the same map. Map nodes stay
    // put when others are added, so a pointer to a record holds until that entry is erased.
    static std::map<std::int32_t, OutfitData> plates = [] {
        std::map<std::int32_t, OutfitData> m;
        auto add = [&m](std::int32_t id, const char* skeleton, const char* sprite, bool flip) {
            // emplace keeps the first record when an id comes twice, so a repeated id would
            // silently drop the later plate.
            m.emplace(id, OutfitData(id, skeleton, sprite, flip));
        };
        // The id follows the skeleton name, group times ten plus position minus one: plate_12_3 is
        // 120 + 3 - 1 = 122.
        add(10, "plate_1_1", "old_plate-1", false);
        add(11, "plate_1_2", "old_plate-2", false);
        add(12, "plate_1_3", "old_plate-3", false);
        add(13, "plate_1_4", "old_plate-4", false);
        add(20, "plate_2_1", "wooden_plate", false);
        add(21, "plate_2_2", "stone_plate", false);
        add(22, "plate_2_3", "bamboo_plate", false);
        add(23, "plate_2_4", "steel_plate", false);
        add(30, "plate_3_1", "button-1", false);
        add(31, "plate_3_2", "button-2", false);
        add(32, "plate_3_3", "button-3", false);
        add(33, "plate_3_4", "button-4", false);
        add(40, "plate_4_1", "clock-1", true);
        add(41, "plate_4_2", "clock-2", true);
        add(42, "plate_4_3", "clock-3", true);
        add(50, "plate_5_1", "vinyl-plate", false);
        add(51, "plate_5_2", "cd-disk", false);
        add(52, "plate_5_3", "floppy-disk", false);
        // The flip flag is set per plate, not per group: here only the first and third have it.
        add(60, "plate_6_1", "sign_1", true);
        add(61, "plate_6_2", "sign_2", false);
        add(62, "plate_6_3", "sign_3", true);
        add(63, "plate_6_4", "sign_4", false);
        add(70, "plate_7_1", "poker-chip-1", false);
        add(71, "plate_7_2", "poker-chip-2", false);
        add(72, "plate_7_3", "poker-chip-3", false);
        add(80, "plate_8_1", "lego-1", false);
        add(81, "plate_8_2", "lego-2", false);
        add(82, "plate_8_3", "lego-3", false);
        add(83, "plate_8_4", "lego-4", false);
        add(90, "plate_9_1", "box-1", false);
        add(91, "plate_9_2", "box-2", false);
        add(92, "plate_9_3", "box-3", false);
        add(100, "plate_10_1", "coin-1", true);
        add(101, "plate_10_2", "coin-2", true);
        add(102, "plate_10_3", "coin-3", true);
        add(103, "plate_10_4", "coin-4", true);
        add(110, "plate_11_1", "leaf-1", true);
        add(111, "plate_11_2", "leaf-2", true);
        add(112, "plate_11_3", "leaf-3", true);
        add(120, "plate_12_1", "target", false);
        add(121, "plate_12_2", "target-2", false);
        add(122, "plate_12_3", "dartboard", false);
        return m;
    }();
    return plates;
}

}  // namespace sc
