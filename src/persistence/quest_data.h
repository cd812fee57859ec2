#pragma once
// One quest task: its kind, how far it is and what it is bound to.
#include <cstdint>

namespace sc {

class QuestData {
public:
    static constexpr std::int32_t NON_INITIALIZED_ID = -999;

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
