/*
 * Builds, combines and inverts the matrices behind transforms, treating the plane and the depth as
 * two separate parts.
 */
#include "platform/core/geometry.h"

namespace sc {

// Scale acts first, then rotation, then translation. With 90 degrees and scale (2, 1), point (1,
// 0) becomes (2, 0) and lands at (0, 2) plus the position.
Affine2D Affine2D::TRS(Vector3 position, float rotationDegrees, Vector3 scale) {
    Affine2D m;
    float cs = 1.0f, sn = 0.0f;
    if (rotationDegrees != 0.0f) {
        float r = rotationDegrees * kDeg2Rad;
        cs = std::cos(r);
        sn = std::sin(r);
    }
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.tx = position.x;
    m.ty = position.y;
    m.sz = scale.z;
    m.tz = position.z;
    return m;
}

// The product applies `o` first, then this matrix.
Affine2D Affine2D::operator*(const Affine2D& o) const {
    Affine2D m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    m.sz = sz * o.sz;
    m.tz = sz * o.tz + tz;
    return m;
}

Affine2D Affine2D::Inverse() const {
    Affine2D m;
    float det = Determinant();
    if (std::fabs(det) < 1e-12f) {
        m.a = m.b = m.c = m.d = 0.0f;
        m.tx = m.ty = 0.0f;
    } else {
        float inv = 1.0f / det;
        m.a = d * inv;
        m.b = -b * inv;
        m.c = -c * inv;
        m.d = a * inv;
        // Uses the inverted terms just computed: scale 2 with tx 6 gives a = 0.5 and tx = -3.
        m.tx = -(m.a * tx + m.c * ty);
        m.ty = -(m.b * tx + m.d * ty);
    }
    if (std::fabs(sz) < 1e-12f) {
        m.sz = 0.0f;
        m.tz = 0.0f;
    } else {
        m.sz = 1.0f / sz;
        m.tz = -tz / sz;
    }
    return m;
}

}  // namespace sc
