/*
 * Turns a calendar date into a repeatable rule set. A date becomes both a day number, which picks
 * the place and the weekday's kind of day, and a hashed seed, which picks the levels and the
 * feature scheme. The seed then gives a separate random state, and InitializeSettings draws the
 * settings from it by lending that stream to the global generator. The global generator and the
 * tutorial flags are shared state, changed only for the length of that call and then put back.
 */
#include "session/daily_challenge.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "persistence/global_settings.h"
#include "persistence/ingredient_name_table.h"

namespace sc {

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysIn(int y, int m) {
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[static_cast<size_t>(m - 1)];
}

// Scatters close inputs over all 64 bits. The arithmetic is unsigned, so overflow wraps by
// definition and gives the same result on every platform.
std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    // Read as unsigned, so a byte above 127 is not sign-extended into the hash.
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    return h;
}

// The bonus days take the five bonus kinds in turn, week by week.
constexpr std::array<GameSettings::BonusType, 5> kBonusTurns{
    GameSettings::BonusType::HugeBurger, GameSettings::BonusType::ShuffledButtons,
    GameSettings::BonusType::OneButton, GameSettings::BonusType::TwoButtons,
    GameSettings::BonusType::IngredientDay};

}  // namespace

std::optional<DailyDate> DailyDate::Parse(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // With the length and digits checked first, the std::stoi calls below cannot throw.
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    DailyDate d;
    d.year = std::stoi(text.substr(0, 4));
    d.month = std::stoi(text.substr(5, 2));
    d.day = std::stoi(text.substr(8, 2));
    // The month is tested before DaysIn, which uses it as an array index.
    if (d.year < 2000 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysIn(d.year, d.month))
        return std::nullopt;
    return d;
}

// Civil-from-days and back, after H. Hinnant's well-known formulas.
std::int64_t DailyDate::DayNumber() const {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day comes last, where it shifts no other month.
    const int y = month <= 2 ? year - 1 : year;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned m = static_cast<unsigned>(month);
    // The month term gives the days before a month counted from March: 0 for March, (153 + 2) / 5
    // = 31 for April.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + static_cast<unsigned>(day) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, 146097 days. For 1970-01-01 y is 1969, era 4, yoe 369, doy 306 and doe
    // 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

DailyDate DailyDate::FromDayNumber(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Taking out the leap days before dividing by 365 keeps the last day of a leap year from
    // spilling into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    DailyDate d;
    d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    d.year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (d.month <= 2 ? 1 : 0));
    return d;
}

DailyDate DailyDate::FromUnixSeconds(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    // Division rounds toward zero, so moments before 1970 need a step down: -1 second gives 0,
    // then -1, which is 1969-12-31.
    if (seconds % 86400 < 0) --days;
    return FromDayNumber(days);
}

// The second modulo lifts a negative remainder: day -5 gives -1, then 6, a Saturday.
int DailyDate::Weekday() const {
    // 1970-01-01 was a Thursday.
    return static_cast<int>(((DayNumber() + 4) % 7 + 7) % 7);
}

std::string DailyDate::ToString() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

DailyRules DailyRules::For(const DailyDate& date) {
    DailyRules r;
    r.date = date;
    // The seed hangs on this exact text; a change to the prefix or to the date format changes
    // every day's challenge.
    r.seed = SplitMix(Fnv1a("stackchef-daily-" + date.ToString()));
    const std::int64_t n = date.DayNumber();
    r.locationId = static_cast<int>(n % IngredientNameTable::LOCATION_COUNT);
    // The ranges are 1 to 9 for the level, 0 to 7 for the global level and 0 to 15 for the scheme,
    // the last two from higher bits of the seed.
    r.level = 1 + static_cast<int>(r.seed % 9);
    r.globalLevel = static_cast<int>((r.seed >> 16) % 8);
    r.featureSchemeIndex = static_cast<int>((r.seed >> 32) % 16);
    const int weekday = date.Weekday();
    if (weekday == 0) {
        r.sessionType = GameSettings::Type::Boss;
        r.bonusType = GameSettings::BonusType::MovingButtons;
    } else if (weekday == 3 || weekday == 6) {
        r.sessionType = GameSettings::Type::Bonus;
        // Adding 4 makes weeks start on Sunday, and each week holds two turns, Wednesday's even
        // and Saturday's odd. Day 6 gives turn 2 (OneButton), day 9 turn 3 (TwoButtons), day 13
        // turn 4 (IngredientDay), and day 16 turn 5, back to HugeBurger.
        const std::int64_t turn = 2 * ((n + 4) / 7) + (weekday == 6 ? 1 : 0);
        r.bonusType = kBonusTurns[static_cast<size_t>(turn % static_cast<std::int64_t>(kBonusTurns.size()))];
    }
    return r;
}

RandomGenerator::State DailyRules::RandomState() const {
    // The seed is altered and mixed again, so the stream does not start from the number that
    // already chose the levels.
    RandomGenerator g(SplitMix(seed ^ 0xDA11D5EEDull));
    return g.GetState();
}

void DailyRules::InitializeSettings(GameSettings& settings, RandomGenerator::State& stream) const {
    // Must come before the settings are made, because making them already draws random numbers.
    RandomStreamScope scope(stream);
    // Afresh: a new rule set shuffles its own queues, from the stream too.
    settings = GameSettings();
    auto& shown = GlobalSettings::IS_TUTORIAL_SHOWN;
    // The flags are global and belong to the player, so they are copied here and put back once
    // Initialize has read them.
    const auto saved = shown;
    std::fill(shown.begin(), shown.end(), true);
    settings.Initialize(sessionType, bonusType, level, levelProgress, globalLevel, globalLevelProgress,
                        locationId, featureSchemeIndex);
    shown = saved;
}

std::vector<int> DailyRules::UnlockedIngredients() const {
    // As the account opens them: position i once the level reaches its unlock level.
    std::vector<int> ids;
    const auto& unlockAt = IngredientNameTable::LevelToUnclockIngredient();
    // Positions beyond the end of the unlock table count as locked.
    for (int i = 0; i < IngredientNameTable::INGREDIENTS_PER_LOCATION; ++i)
        if (static_cast<size_t>(i) < unlockAt.size() && unlockAt[static_cast<size_t>(i)] <= level)
            ids.push_back(IngredientNameTable::IdOf(locationId, i));
    return ids;
}

// The global state is saved in the initializer list, before the body overwrites it. The caller's
// stream is held by reference and must outlive the scope; nested scopes must end in reverse order.
RandomStreamScope::RandomStreamScope(RandomGenerator::State& stream)
    : _stream(stream), _saved(Random::Generator().GetState()) {
    Random::Generator().SetState(stream);
}

RandomStreamScope::~RandomStreamScope() {
    // The position reached is read out before the old state goes back, or the stream's progress
    // would be lost.
    _stream = Random::Generator().GetState();
    Random::Generator().SetState(_saved);
}

}  // namespace sc
