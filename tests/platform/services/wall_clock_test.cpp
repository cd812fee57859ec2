/*
 * Runs a table of date texts through the UTC parser and compares each result with one base time,
 * so the expected values are plain second offsets, then checks the leap day in three different
 * years.
 */
#include "platform/services/wall_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace sc {
namespace {

// --now and the console's clock: only times the calendar has, and the zone applied, not
// silently dropped (30 February used to become 2 March, and +99:00 was ignored).
TEST(WallClockParse, TakesOnlyRealTimesAndAppliesTheirZone) {
    const std::int64_t tick = WallClock::TICKS_PER_SECOND;
    std::int64_t base = 0;
    ASSERT_TRUE(WallClock::ParseUtc("2026-12-23T10:00:00Z", base));
    struct Case {
        const char* text;
        std::optional<std::int64_t> secondsFromBase;  // nothing: refused
    };
    // The zone is subtracted to reach UTC: 11:30 at +01:30 and 05:00 at -05:00 are both 10:00, the
    // base. Near the ends of the calendar this can push a valid date out of range, as 0001-01-01
    // at +01:00 falls an hour before the start.
    const Case cases[] = {
        {"2026-12-23T10:00:00Z", 0},
        {"2026-12-23 10:00:00Z", 0},
        {"2026-12-23T10:00Z", 0},
        {"2026-12-23T10:00:00", 0},
        {"2026-12-23T11:30:00+01:30", 0},
        {"2026-12-23T05:00:00-05:00", 0},
        {"2026-12-24T10:00:00Z", 86400},
        {"2026-02-30T10:00:00Z", std::nullopt},
        {"2026-04-31T10:00:00Z", std::nullopt},
        {"2026-02-29T10:00:00Z", std::nullopt},
        {"2026-12-23T10:00:00+99:00", std::nullopt},
        {"2026-12-23T10:00:00+01:60", std::nullopt},
        {"2026-12-23T10:00:00+0100", std::nullopt},
        {"2026-12-23T10:00:00Zjunk", std::nullopt},
        {"2026-12-23T24:00:00Z", std::nullopt},
        {"2026-13-01T10:00:00Z", std::nullopt},
        {"2026-00-10T10:00:00Z", std::nullopt},
        {"0000-01-01T00:00:00Z", std::nullopt},
        {"0001-01-01T00:00:00+01:00", std::nullopt},  // before the first tick
        {"9999-12-31T23:59:59-01:00", std::nullopt},  // past the last
        {"26-12-23T10:00:00Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A marker no accepted row gives, to show that a refused text leaves the caller's value
        // untouched.
        std::int64_t ticks = -7;
        const bool parsed = WallClock::ParseUtc(c.text, ticks);
        ASSERT_EQ(parsed, c.secondsFromBase.has_value());
        if (parsed) {
            EXPECT_EQ(ticks - base, *c.secondsFromBase * tick);
        } else {
            EXPECT_EQ(ticks, -7);
        }
    }
    // 2028 divides by 4 and 2000 by 400, so both have the day; 1900 divides by 100 but not by 400,
    // so it has none.
    std::int64_t leap = 0;
    EXPECT_TRUE(WallClock::ParseUtc("2028-02-29T00:00:00Z", leap));
    EXPECT_TRUE(WallClock::ParseUtc("2000-02-29T00:00:00Z", leap));
    EXPECT_FALSE(WallClock::ParseUtc("1900-02-29T00:00:00Z", leap));
}

}  // namespace
}  // namespace sc
