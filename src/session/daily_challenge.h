#pragma once
// The daily challenge: one day a date, the same for every player whatever their progress. Its
// place, level, global level, kind and recipes follow from the UTC date alone (the rule is in
// docs/daily.md), never from an account or a data folder.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "session/game_settings.h"

namespace sc {

struct DailyDate {
    int year = 1970, month = 1, day = 1;

    // "YYYY-MM-DD" of a real date between 2000 and 9999; nothing for anything else.
    static std::optional<DailyDate> Parse(const std::string& text);
    // The UTC date of a moment, in seconds since 1970-01-01.
    static DailyDate FromUnixSeconds(std::int64_t seconds);
    // Days since 1970-01-01, and back.
    std::int64_t DayNumber() const;
    static DailyDate FromDayNumber(std::int64_t days);
    // 0 is Sunday.
    int Weekday() const;
    std::string ToString() const;
    bool operator==(const DailyDate&) const = default;
};

// The rule set of a date's day.
struct DailyRules {
    DailyDate date;
    std::uint64_t seed = 0;
    int locationId = 0;
    int level = 1;        // as the account counts it (0 is the first)
    int globalLevel = 0;  // likewise
    float levelProgress = 0.5f;
    float globalLevelProgress = 0.5f;
    int featureSchemeIndex = 0;
    GameSettings::Type sessionType = GameSettings::Type::Usual;
    GameSettings::BonusType bonusType = GameSettings::BonusType::None;

    static DailyRules For(const DailyDate& date);

    // The random stream the day's rule set and recipes are drawn from.
    RandomGenerator::State RandomState() const;
    // The rule set, made afresh in `settings` and drawn from `stream` (which moves on). A boss day has every feature its
    // global level allows, as if all the tutorials had been seen, whatever this player saw.
    void InitializeSettings(GameSettings& settings, RandomGenerator::State& stream) const;
    // The ingredients of the day's place open at its level.
    std::vector<int> UnlockedIngredients() const;
};

// While it lives, the global random source draws from `stream`; afterwards `stream` holds
// where it got to and the global source is as it was.
class RandomStreamScope {
public:
    explicit RandomStreamScope(RandomGenerator::State& stream);
    ~RandomStreamScope();
    RandomStreamScope(const RandomStreamScope&) = delete;
    RandomStreamScope& operator=(const RandomStreamScope&) = delete;

private:
    RandomGenerator::State& _stream;
    RandomGenerator::State _saved;
};

}  // namespace sc
