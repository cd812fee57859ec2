#pragma once
// The current quest set: three tasks with one deadline and one reward chest. The drawn chest is
// kept beside the quests file (chest.json), so a restart shows the same one.
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "persistence/quest_data.h"

namespace sc {

class QuestMetaData {
public:
    bool isRewardClaimed = false;
    std::int64_t questsCreationTime = 0;  // UTC ticks: 100 ns since 0001-01-01 00:00 UTC
    std::vector<QuestData> questDataList;

    // Ticks per second of the creation time.
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;

    // Now as UTC ticks. The clock can be replaced (tests, tools); an empty function restores
    // the system clock.
    static std::int64_t NowTicks();
    static void SetClock(std::function<std::int64_t()> nowTicks);
    // Ticks of a Unix time in seconds.
    static std::int64_t TicksFromUnixSeconds(double seconds);

    // Seconds from fromTicks to now (with fractions); negative when the clock was set back.
    static double GetTimeSpan(std::int64_t fromTicks);
    // At least QUEST_TIME_LIMIT seconds have passed since fromTicks.
    static bool IsTimeGone(std::int64_t fromTicks);

    // Every task is completed (true for an empty list).
    bool IsCompleted() const;
    void UpdateQuestsCreationTime() { questsCreationTime = NowTicks(); }
    // Time left to the deadline as "hh:mm:ss", "00:00:00" when none is left.
    std::string GetFormattedTimeLeft() const;

    // The reward chest of this set, kept here by the quests (QuestManager::Reward draws it on
    // the first read). It travels with the set; a new set draws a new one. Untyped because the
    // rules of rewards live above the saved records.
    mutable std::any chest;
    // What the drawn chest holds, as saved beside the quests file and read back with the set.
    struct DrawnChest {
        std::int32_t coins = 0;
        std::int32_t gems = 0;
        bool operator==(const DrawnChest& o) const { return coins == o.coins && gems == o.gems; }
    };
    mutable std::optional<DrawnChest> drawnChest;

    bool operator==(const QuestMetaData& o) const {
        return isRewardClaimed == o.isRewardClaimed && questsCreationTime == o.questsCreationTime &&
               questDataList == o.questDataList;
    }
};

}  // namespace sc
