#pragma once
// One quest task: its kind, how far it is and what it is bound to.
#include <algorithm>
#include <array>
#include <cstdint>

namespace sc {

class QuestData {
public:
    static constexpr std::int32_t NON_INITIALIZED_ID = -999;
    // Every task kind the game draws (QuestManager names them); a save names no other.
    static constexpr std::array<std::int32_t, 10> KINDS{0, 1, 2, 3, 4, 5, 6, 7, 100, 102};
    static constexpr bool IsKnownKind(std::int32_t kind) {
        return std::find(KINDS.begin(), KINDS.end(), kind) != KINDS.end();
    }

    std::int32_t id = NON_INITIALIZED_ID;  // the task kind
    std::int32_t progress = 0;
    std::int32_t goal = 0;
    std::int32_t locationId = NON_INITIALIZED_ID;    // whose sessions count; unset for purchases
    std::int32_t ingredientId = NON_INITIALIZED_ID;  // only for the ingredient task

    QuestData() = default;
    QuestData(std::int32_t id_, std::int32_t progress_, std::int32_t goal_,
              std::int32_t location, std::int32_t ingredient)
        : id(id_), progress(progress_), goal(goal_), locationId(location), ingredientId(ingredient) {}

    bool IsCompleted() const { return progress >= goal; }
    bool operator==(const QuestData&) const = default;
};

}  // namespace sc
