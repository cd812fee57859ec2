#pragma once
// The current quest set: three tasks with one deadline and one reward chest. The reward is not
// stored; it is drawn again after a restart.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "progression/quest_data.h"
#include "session/reward_data.h"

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

    // The chest of this set: drawn on the first read from the account's global level, the same
    // object on later reads. It belongs to this set only and is not saved, so a new set or a
    // restart draws a new one.
    RewardData& Reward() const;

    bool operator==(const QuestMetaData& o) const {
        return isRewardClaimed == o.isRewardClaimed && questsCreationTime == o.questsCreationTime &&
               questDataList == o.questDataList;
    }

private:
    mutable std::optional<RewardData> _reward;
};

}  // namespace sc
