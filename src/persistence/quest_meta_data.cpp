/*
 * Keeps quest time in ticks and derives from it whether the set has expired and how long it has
 * left. Expiry and countdown both go through GetTimeSpan and NowTicks, so a clock set with
 * SetClock moves them together.
 */
#include "persistence/quest_meta_data.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "persistence/global_settings.h"

namespace sc {
namespace {
// Ticks between 0001-01-01 and 1970-01-01.
constexpr std::int64_t UNIX_EPOCH_TICKS = 621355968000000000LL;

// A function-local static, so the clock is constructed before its first use even while other
// globals are still being initialized.
std::function<std::int64_t()>& Clock() {
    static std::function<std::int64_t()> clock;
    return clock;
}
}  // namespace

std::int64_t QuestMetaData::TicksFromUnixSeconds(double seconds) {
    // Rounds to the nearest tick: 1.5 seconds adds 15,000,000.
    return UNIX_EPOCH_TICKS + static_cast<std::int64_t>(std::llround(seconds * TICKS_PER_SECOND));
}

std::int64_t QuestMetaData::NowTicks() {
    if (Clock()) return Clock()();
    using namespace std::chrono;
    const auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // One microsecond is ten ticks of 100 ns.
    return UNIX_EPOCH_TICKS + static_cast<std::int64_t>(since) * 10;
}

void QuestMetaData::SetClock(std::function<std::int64_t()> nowTicks) { Clock() = std::move(nowTicks); }

double QuestMetaData::GetTimeSpan(std::int64_t fromTicks) {
    // In floating point: a stored time can be anything and must not overflow the difference.
    return (static_cast<double>(NowTicks()) - static_cast<double>(fromTicks)) / TICKS_PER_SECOND;
}

bool QuestMetaData::IsTimeGone(std::int64_t fromTicks) {
    return GetTimeSpan(fromTicks) >= GlobalSettings::QUEST_TIME_LIMIT;
}

bool QuestMetaData::IsCompleted() const {
    for (const auto& q : questDataList)
        if (!q.IsCompleted()) return false;
    return true;
}

std::string QuestMetaData::GetFormattedTimeLeft() const {
    const double left = GlobalSettings::QUEST_TIME_LIMIT - GetTimeSpan(questsCreationTime);
    // Negated so that a NaN also ends here, before the cast to an integer.
    if (!(left > 0)) return "00:00:00";
    // Whole seconds, rounded down like a time span's fields; at most the limit itself.
    const long long total = static_cast<long long>(std::floor(std::min<double>(left, 1e9)));
    char text[32];
    // A total of 3725 seconds gives 01:02:05.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", (total / 3600) % 24, (total / 60) % 60, total % 60);
    return text;
}

}  // namespace sc
