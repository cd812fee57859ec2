#pragma once
// The wall clock that timed quests read. Injectable, so the console, tests and the simulator
// can start it at a chosen moment and move it forward.
#include <cstdint>

namespace sc {

class WallClock {
public:
    // 100-nanosecond units since 0001-01-01 00:00 UTC.
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
    // The last tick of 9999-12-31, the latest moment a save file's time can name.
    static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;

    static std::int64_t UtcNowTicks();
    // Freezes the clock at a moment; it then moves only through Advance.
    static void SetFixed(std::int64_t ticks);
    // Moves a fixed clock forward; it stops at MAX_TICKS rather than wrap.
    static void Advance(double seconds);
    // Back to the machine's clock.
    static void UseSystemClock();
    static bool IsFixed();

    // Parses "2026-12-23T10:00:00Z" (also with a blank instead of T, seconds optional, an
    // offset such as +01:00 instead of Z, or no zone at all for UTC). Dates the calendar does
    // not have and offsets beyond 23:59 are refused.
    static bool ParseUtc(const char* text, std::int64_t& ticks);
};

}  // namespace sc
