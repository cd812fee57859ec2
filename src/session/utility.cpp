/*
 * Builds stepped integer ranges and rounds halves to even: 2.5 gives 2, 3.5 gives 4.
 */
#include "session/utility.h"

namespace sc {

std::vector<int> Utility::CreateIntList(int min, int max, int step) {
    std::vector<int> list;
    if (step <= 0 || min > max) return list;
    // The wide counter can't overflow when max is near the int limit.
    for (long long v = min; v <= max; v += step) list.push_back(static_cast<int>(v));
    return list;
}

int Utility::RoundHalfEven(double v) {
    const double f = std::floor(v);
    const double diff = v - f;
    double r = f;
    if (diff > 0.5) {
        r = f + 1.0;
    } else if (diff == 0.5) {
        r = std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
    }
    return static_cast<int>(r);
}

}  // namespace sc
