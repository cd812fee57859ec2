/*
 * Compares EvaluateEase, which works in float, with separate formulas in double at nine points of
 * each curve. The helpers hold the curve families with a free power, overshoot, amplitude or
 * period, and the table in the main test ties each Ease value to one formula and its parameters.
 * The ends 0 and 1 are checked apart and exactly, because some formulas only come near them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/tween/ease.h"

namespace sc {
namespace {

// Reference curves written the other way round (out from in, closed forms), in double.
constexpr double kPi = 3.14159265358979323846;

double PowIn(double t, int n) { return std::pow(t, n); }
double PowOut(double t, int n) { return 1 - std::pow(1 - t, n); }
// Two half-size curves that meet at (0.5, 0.5). With n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and
// t = 0.75 gives 1 - 0.25 / 2 = 0.875.
double PowInOut(double t, int n) { return t < 0.5 ? std::pow(2, n - 1) * std::pow(t, n) : 1 - std::pow(-2 * t + 2, n) / 2; }
// Four parabolas of equal steepness, the later ones with their lowest points at 0.75, 0.9375 and
// 0.984375. Since 7.5625 is 2.75 squared, each arc reaches exactly 1 where the next one begins.
// For example t = 0.5 falls in the second arc: 7.5625 * (0.5 - 0.5455)^2 + 0.75 = 0.765625.
double BounceOut(double t) {
    const double n1 = 7.5625, d1 = 2.75;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) return n1 * std::pow(t - 1.5 / d1, 2) + 0.75;
    if (t < 2.5 / d1) return n1 * std::pow(t - 2.25 / d1, 2) + 0.9375;
    return n1 * std::pow(t - 2.625 / d1, 2) + 0.984375;
}
// Dips below 0 while t is less than c1 / (c1 + 1); with c1 = 3 that is up to t = 0.75.
double BackIn(double t, double c1) { return (c1 + 1) * t * t * t - c1 * t * t; }
// The same curve turned round, equal to 1 - BackIn(1 - t, c1), so it rises above 1 before it
// settles.
double BackOut(double t, double c1) { return 1 + (c1 + 1) * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2); }
double BackInOut(double t, double c1) {
    // Each half is a Back curve at half height, which would also halve the overshoot; the larger
    // factor makes up for part of that.
    double c2 = c1 * 1.525;
    return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                   : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
}
// Elastic with amplitude a and period p (share of the duration).
double ElasticOut(double t, double a, double p) {
    // The phase s makes the curve start at 0: at t = 0 the sine is -1 / a, and a * (-1 / a) + 1 =
    // 0. Below amplitude 1 the arcsine would have no value, so a quarter period is used, which is
    // also what the formula gives at exactly 1.
    double s = a < 1 ? p / 4 : p / (2 * kPi) * std::asin(1 / std::max(a, 1.0));
    a = std::max(a, 1.0);
    return a * std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}
// Not simply 1 - ElasticOut(1 - t): the phase keeps its sign, so the two agree only for amplitudes
// up to 1. At t = 1 the sine is -1 / a, and -a times that gives 1.
double ElasticIn(double t, double a, double p) {
    double s = a < 1 ? p / 4 : p / (2 * kPi) * std::asin(1 / std::max(a, 1.0));
    a = std::max(a, 1.0);
    return -a * std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - s) * 2 * kPi / p);
}

// One row of the table. The third field serves as overshoot for Back curves and as amplitude for
// Elastic ones, and rows that leave it or the period out also test the default constants.
struct Case {
    Ease ease;
    std::function<double(double)> reference;
    float overshootOrAmplitude = kDefaultOvershoot;
    float period = kDefaultPeriod;
};

TEST(Ease, EveryCurveMatchesItsFormula) {
    const double o = kDefaultOvershoot;
    // Rows that leave the period out are compared with formulas using 0.3, so changing
    // kDefaultPeriod makes them fail. The textbook elastic rows agree with that: a period of 0.3
    // has a quarter of 0.075, which is the 0.75 once time is multiplied by 10.
    const Case cases[] = {
        {Ease::Linear, [](double t) { return t; }},
        {Ease::InSine, [](double t) { return 1 - std::cos(t * kPi / 2); }},
        {Ease::OutSine, [](double t) { return std::sin(t * kPi / 2); }},
        {Ease::InOutSine, [](double t) { return -(std::cos(kPi * t) - 1) / 2; }},
        {Ease::InQuad, [](double t) { return PowIn(t, 2); }},
        {Ease::OutQuad, [](double t) { return PowOut(t, 2); }},
        {Ease::InOutQuad, [](double t) { return PowInOut(t, 2); }},
        {Ease::InCubic, [](double t) { return PowIn(t, 3); }},
        {Ease::OutCubic, [](double t) { return PowOut(t, 3); }},
        {Ease::InOutCubic, [](double t) { return PowInOut(t, 3); }},
        {Ease::InQuart, [](double t) { return PowIn(t, 4); }},
        {Ease::OutQuart, [](double t) { return PowOut(t, 4); }},
        {Ease::InOutQuart, [](double t) { return PowInOut(t, 4); }},
        {Ease::InQuint, [](double t) { return PowIn(t, 5); }},
        {Ease::OutQuint, [](double t) { return PowOut(t, 5); }},
        {Ease::InOutQuint, [](double t) { return PowInOut(t, 5); }},
        {Ease::InExpo, [](double t) { return std::pow(2, 10 * t - 10); }},
        {Ease::OutExpo, [](double t) { return 1 - std::pow(2, -10 * t); }},
        {Ease::InOutExpo,
         [](double t) { return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2; }},
        {Ease::InCirc, [](double t) { return 1 - std::sqrt(1 - t * t); }},
        {Ease::OutCirc, [](double t) { return std::sqrt(1 - std::pow(t - 1, 2)); }},
        {Ease::InOutCirc,
         [](double t) {
             return t < 0.5 ? (1 - std::sqrt(1 - std::pow(2 * t, 2))) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
         }},
        {Ease::InBack, [o](double t) { return BackIn(t, o); }},
        {Ease::OutBack, [o](double t) { return BackOut(t, o); }},
        {Ease::InOutBack, [o](double t) { return BackInOut(t, o); }},
        {Ease::OutBack, [](double t) { return BackOut(t, 3.0); }, 3.0f},
        {Ease::InBack, [](double t) { return BackIn(t, 1.2); }, 1.2f},
        // Amplitude 1: the textbook curve with a quarter-period phase.
        {Ease::OutElastic,
         [](double t) { return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * kPi) / 3) + 1; }, 1.0f},
        {Ease::InElastic,
         [](double t) { return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * kPi) / 3); }, 1.0f},
        {Ease::InOutElastic,
         [](double t) {
             // The in-out curve swings more slowly than its one-way relatives: 4.5 / 20 is a
             // period of 0.225 of the whole, or 0.45 of each half, against 0.3. The 11.125 is 10
             // plus a quarter of 4.5.
             double c5 = (2 * kPi) / 4.5;
             return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                            : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5)) / 2 + 1;
         },
         1.0f},
        {Ease::OutElastic, [o](double t) { return ElasticOut(t, o, 0.3); }},
        {Ease::OutElastic, [](double t) { return ElasticOut(t, 1.3, 0.3); }, 1.3f},
        {Ease::OutElastic, [](double t) { return ElasticOut(t, 1.5, 0.5); }, 1.5f, 0.5f},
        {Ease::InElastic, [](double t) { return ElasticIn(t, 1.25, 0.3); }, 1.25f},
        // Below 1 the amplitude acts as 1.
        {Ease::OutElastic, [](double t) { return ElasticOut(t, 0.33, 0.3); }, 0.33f},
        {Ease::InBounce, [](double t) { return 1 - BounceOut(1 - t); }},
        {Ease::OutBounce, [](double t) { return BounceOut(t); }},
        {Ease::InOutBounce,
         [](double t) { return t < 0.5 ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2; }},
    };
    for (const Case& c : cases) {
        // Exact equality is meant here. The InExpo formula gives 2^-10, about 0.001, at t = 0, so
        // the function has to return the end values themselves or a tween would start or stop
        // slightly off its target.
        EXPECT_EQ(EvaluateEase(c.ease, 0.0f, c.overshootOrAmplitude, c.period), 0.0f) << EaseName(c.ease);
        EXPECT_EQ(EvaluateEase(c.ease, 1.0f, c.overshootOrAmplitude, c.period), 1.0f) << EaseName(c.ease);
        // The samples lie on both sides of 0.5 and include it, so both halves of the in-out curves
        // and the point where they meet are covered.
        for (double t : {0.05, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 0.97}) {
            EXPECT_NEAR(EvaluateEase(c.ease, static_cast<float>(t), c.overshootOrAmplitude, c.period),
                        c.reference(t), 2e-5)
                << EaseName(c.ease) << " a/o=" << c.overshootOrAmplitude << " p=" << c.period << " t=" << t;
        }
    }
}

// Uses curves that leave the 0 to 1 range in mid-flight: time outside the range must still give
// the plain end value, not a continuation of the formula.
TEST(Ease, OutsideTheUnitRangeClamps) {
    EXPECT_EQ(EvaluateEase(Ease::OutBack, -0.5f), 0.0f);
    EXPECT_EQ(EvaluateEase(Ease::OutElastic, 3.0f), 1.0f);
}

}  // namespace
}  // namespace sc
