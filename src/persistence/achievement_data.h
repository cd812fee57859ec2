#pragma once
// Progress of one achievement towards its goal.
#include <cstdint>

#include "persistence/quest_data.h"

namespace sc {

class AchievementData {
public:
    static constexpr std::int32_t NON_INITIALIZED_ID = -999;

    std::int32_t id = NON_INITIALIZED_ID;
    std::int32_t progress = 0;
    std::int32_t goal = 0;

    AchievementData() = default;
    AchievementData(std::int32_t id_, std::int32_t goal_, std::int32_t progress_)
        : id(id_), progress(progress_), goal(goal_) {}
    // Takes a task's id and goal, starting from no progress.
    explicit AchievementData(const QuestData& quest) : id(quest.id), progress(0), goal(quest.goal) {}

    double ProgresPercent() const { return static_cast<double>(progress) / goal; }
    bool IsCompleted() const { return progress >= goal; }
    bool operator==(const AchievementData&) const = default;
};

}  // namespace sc
