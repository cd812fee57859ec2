/*
 * Gives the time in ticks, either from the system clock or from a fixed value that callers set and
 * advance, and turns date texts into the same ticks. The fixed flag and its value are shared by
 * the whole process.
 */
#include "platform/services/wall_clock.h"

#include <chrono>
#include <cmath>

namespace sc {
namespace {
bool g_fixed = false;
std::int64_t g_ticks = 0;
// Days from 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day comes last; January and February belong to the
    // year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Subtracting 399 makes the division round down for
    // negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: for 1 April the month term is (153 * 1 + 2) / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 has era 4 and day 135080 within it: 584388 + 135080 - 719468 = 0.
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
    // The limit is tested in floating point, before the conversion, so a huge step cannot overflow
    // the integer. Advance(1.5) adds 15,000,000 ticks.
    g_ticks = step >= room ? MAX_TICKS : g_ticks + static_cast<std::int64_t>(std::llround(step));
}

void WallClock::UseSystemClock() { g_fixed = false; }
bool WallClock::IsFixed() { return g_fixed; }

bool WallClock::ParseUtc(const char* text, std::int64_t& ticks) {
    if (!text) return false;
    const char* p = text;
    // A fixed number of digits, or nothing.
    auto number = [&p](int digits, int& value) {
        value = 0;
        for (int k = 0; k < digits; ++k, ++p) {
            // The closing zero is not a digit either, so a short text stops here and is not read
            // past its end.
            if (*p < '0' || *p > '9') return false;
            value = value * 10 + (*p - '0');
        }
        return true;
    };
    auto expect = [&p](char c) { return *p == c ? (++p, true) : false; };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!number(4, y) || !expect('-') || !number(2, mo) || !expect('-') || !number(2, d)) return false;
    if (*p != 'T' && *p != ' ') return false;
    ++p;
    if (!number(2, h) || !expect(':') || !number(2, mi)) return false;
    if (expect(':') && !number(2, s)) return false;
    // The zone: Z, an offset +HH:MM or -HH:MM (at most 23:59), or none (UTC).
    std::int64_t offset = 0;
    if (*p == 'Z') {
        ++p;
    } else if (*p == '+' || *p == '-') {
        const int sign = *p++ == '+' ? 1 : -1;
        int oh = 0, om = 0;
        if (!number(2, oh) || !expect(':') || !number(2, om) || oh > 23 || om > 59) return false;
        offset = sign * (oh * 3600 + om * 60);
    }
    if (*p != '\0') return false;
    // Only dates the calendar has: no 30 February, no 31 April.
    static const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // Second 60 is let through for leap seconds and counts as the first second of the next minute.
    if (y < 1 || mo < 1 || mo > 12 || h > 23 || mi > 59 || s > 60) return false;
    if (d < 1 || d > monthDays[mo - 1] + (mo == 2 && leap ? 1 : 0)) return false;
    const std::int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    // The offset is taken away to reach UTC: 10:00+01:00 is 09:00.
    const std::int64_t secs = days * 86400 + h * 3600 + mi * 60 + s - offset;
    const std::int64_t result = UNIX_EPOCH_TICKS + secs * TICKS_PER_SECOND;
    // An offset can push a valid date out of range, as 0001-01-01T00:00+01:00 does. The caller's
    // value is written only after this test.
    if (result < 0 || result > MAX_TICKS) return false;
    ticks = result;
    return true;
}

}  // namespace sc
