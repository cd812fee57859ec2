/*
 * Supplies UTC time in ticks, from the system clock or from a fixed value that callers set and
 * advance, and converts date text to the same ticks. The fixed state is global to the process.
 */
#include "platform/services/wall_clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace sc {
namespace {
bool g_fixed = false;
std::int64_t g_ticks = 0;
// Days from 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so the leap day falls at the end and January and February
    // belong to the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days. For 1970-01-01 the era is 4 and doe is 135080, so 584388 +
    // 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
}  // namespace

std::int64_t WallClock::UtcNowTicks() {
    if (g_fixed) return g_ticks;
    using namespace std::chrono;
    const auto ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return UNIX_EPOCH_TICKS + ns / 100;
}

void WallClock::SetFixed(std::int64_t ticks) {
    g_fixed = true;
    g_ticks = ticks;
}

void WallClock::Advance(double seconds) {
    // Advancing a running clock first freezes it at the present moment.
    if (!g_fixed) SetFixed(UtcNowTicks());
    const double room = static_cast<double>(MAX_TICKS - g_ticks);
    const double step = seconds * TICKS_PER_SECOND;
    // The comparison is made in floating point before rounding, so a huge step cannot overflow the
    // integer.
    g_ticks = step >= room ? MAX_TICKS : g_ticks + static_cast<std::int64_t>(std::llround(step));
}

void WallClock::UseSystemClock() { g_fixed = false; }
bool WallClock::IsFixed() { return g_fixed; }

bool WallClock::ParseUtc(const char* text, std::int64_t& ticks) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep = 0;
    int n = std::sscanf(text, "%4d-%2d-%2d%c%2d:%2d:%2d", &y, &mo, &d, &sep, &h, &mi, &s);
    // Six fields reach as far as the minutes; the seconds then stay 0. On failure ticks is left
    // untouched.
    if (n < 6 || (sep != 'T' && sep != ' ')) return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || y < 1) return false;
    const std::int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    const std::int64_t secs = days * 86400 + h * 3600 + mi * 60 + s;
    ticks = UNIX_EPOCH_TICKS + secs * TICKS_PER_SECOND;
    return true;
}

}  // namespace sc
