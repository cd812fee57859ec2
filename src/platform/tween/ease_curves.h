/*
 * Computes eased progress from linear progress, without any state. Evaluate settles both ends
 * first and then switches on the curve; the bounce cases are built from OutBounce, and the elastic
 * ones get amplitude and phase from ElasticShape. Results may leave the range 0 to 1 between the
 * ends, as the back and elastic curves do.
 */
#pragma once
// Inside the tween library: the curves themselves, inline so the frame update can evaluate them
// without a call. Game code calls EvaluateEase (ease.h).
#include <cmath>

#include "platform/tween/ease.h"

namespace sc {
namespace ease_curves {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kHalfPi = kPi * 0.5f;
inline constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas of equal steepness that meet at height 1. 7.5625 is 2.75 squared, so the first
// arc reaches 1 at t = 1/2.75. The later arcs dip to 0.75, 0.9375 and 0.984375 at their centres,
// which are subtracted from t.
inline float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Amplitude below 1 cannot reach the target; the curve then uses 1 and a quarter period.
inline void ElasticShape(float& a, float p, float& s) {
    if (a < 1.0f) {
        a = 1.0f;
        s = p / 4.0f;
    } else {
        // This phase makes a * sin(s * 2pi / p) equal 1, so the out curve starts at 1 - 1 = 0. An
        // amplitude below 1 would put asin outside its domain, hence the branch above.
        s = p / kTwoPi * std::asin(1.0f / a);
    }
}

#if defined(__GNUC__)
[[gnu::always_inline]]
#endif
inline float Evaluate(Ease ease, float t, float o, float period) {
    // The early returns make the ends exact, which some formulas miss: InExpo at 0 would give
    // 2^-10, about 0.001, and OutExpo at 1 about 0.999.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2.0f);
        // The in-out cases double t and join two half-height curves at 0.5. Here t = 0.75 becomes
        // 1.5, then 0.5, and yields 0.875.
        case Ease::InOutQuad:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t;
            t -= 1.0f;
            return -0.5f * (t * (t - 2.0f) - 1.0f);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: t -= 1.0f; return t * t * t + 1.0f;
        case Ease::InOutCubic:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t * t;
            t -= 2.0f;
            return 0.5f * (t * t * t + 2.0f);
        case Ease::InQuart: return t * t * t * t;
        // An even power loses the sign of t - 1, so the term is negated; the odd powers of
        // OutCubic and OutQuint keep it.
        case Ease::OutQuart: t -= 1.0f; return -(t * t * t * t - 1.0f);
        case Ease::InOutQuart:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t * t * t;
            t -= 2.0f;
            return -0.5f * (t * t * t * t - 2.0f);
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: t -= 1.0f; return t * t * t * t * t + 1.0f;
        case Ease::InOutQuint:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t * t * t * t;
            t -= 2.0f;
            return 0.5f * (t * t * t * t * t + 2.0f);
        case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo: return -std::pow(2.0f, -10.0f * t) + 1.0f;
        case Ease::InOutExpo:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
            return 0.5f * (-std::pow(2.0f, -10.0f * (t - 1.0f)) + 2.0f);
        case Ease::InCirc: return -(std::sqrt(1.0f - t * t) - 1.0f);
        case Ease::OutCirc: t -= 1.0f; return std::sqrt(1.0f - t * t);
        case Ease::InOutCirc:
            t *= 2.0f;
            if (t < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
            t -= 2.0f;
            return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
        // Negative while t < o / (o + 1), up to about 0.63 with the default overshoot. OutBack
        // mirrors this above 1.
        case Ease::InBack: return t * t * ((o + 1.0f) * t - o);
        case Ease::OutBack: t -= 1.0f; return t * t * ((o + 1.0f) * t + o) + 1.0f;
        case Ease::InOutBack: {
            float s = o * 1.525f;
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
            t -= 2.0f;
            return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
        }
        // `a` is a copy of `o` because ElasticShape may raise it. Shifting t to run from -1 to 0
        // makes the swing grow towards the end.
        case Ease::InElastic: {
            float p = period > 0.0f ? period : 0.3f;
            float a = o, s;
            ElasticShape(a, p, s);
            t -= 1.0f;
            return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            float p = period > 0.0f ? period : 0.3f;
            float a = o, s;
            ElasticShape(a, p, s);
            return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
        }
        case Ease::InOutElastic: {
            float p = period > 0.0f ? period : 0.45f;
            float a = o, s;
            ElasticShape(a, p, s);
            // t now runs from -1 to 1, so the period is measured on this doubled scale. Both
            // halves give 0.5 at t = 0.
            t = t * 2.0f - 1.0f;
            if (t < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / p));
            return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1.0f;
        }
        // The out curve turned around in both time and value; InOutBounce uses it at half scale
        // for its first half.
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return (1.0f - OutBounce(1.0f - t * 2.0f)) * 0.5f;
            return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
    }
    // Reached only by a value that is not an enumerator; it acts as Linear.
    return t;
}

}  // namespace ease_curves
}  // namespace sc
