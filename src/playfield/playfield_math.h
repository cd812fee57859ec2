#pragma once
// Angle helpers for motions that turn objects about Z (degrees, counter-clockwise).
#include <cmath>

#include "platform/core/geometry.h"
#include "platform/core/mathf.h"

namespace sc::playfield_math {

// An angle in [0, 360).
inline float Normalize360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360.0f : a;
}
// An angle in [0, 360) seen from the nearer side of upright: 350 becomes 10.
inline float FoldAngle(float degrees) {
    float z = Normalize360(degrees);
    return z > 180.0f ? 360.0f - z : z;
}
// The shortest signed turn from a to b, in (-180, 180].
inline float DeltaAngle(float a, float b) {
    float d = Normalize360(b - a);
    return d > 180.0f ? d - 360.0f : d;
}
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Mathf::Clamp01(t); }
inline float MoveTowardsAngle(float a, float b, float maxDelta) {
    const float d = DeltaAngle(a, b);
    if (std::fabs(d) <= maxDelta) return a + d;
    return a + (d > 0 ? maxDelta : -maxDelta);
}
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, Mathf::Clamp01(t)); }
// Turns a towards b about the origin while its length moves towards b's (positions far from
// the origin move along a gentle arc).
inline Vector3 Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    const float la = a.magnitude(), lb = b.magnitude();
    if (la < 1e-6f || lb < 1e-6f) return Vector3::Lerp(a, b, t);
    const Vector3 ua = a / la, ub = b / lb;
    const float dot = Mathf::Clamp(ua.x * ub.x + ua.y * ub.y + ua.z * ub.z, -1.0f, 1.0f);
    const float theta = std::acos(dot) * t;
    Vector3 rel = ub - ua * dot;
    const float lr = rel.magnitude();
    if (lr < 1e-6f) return Vector3::Lerp(a, b, t);
    rel = rel / lr;
    const Vector3 dir = ua * std::cos(theta) + rel * std::sin(theta);
    return dir * Mathf::LerpUnclamped(la, lb, t);
}

}  // namespace sc::playfield_math
