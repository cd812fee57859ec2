#pragma once
// Plain values shared by everything that submits geometry for drawing: vertices, texture
// handles, clip rectangles and the sort key that orders draws.
//
// Positions reach the draw list in target pixels (x right, y down) once the list's current
// transform has been applied; submitters normally give world coordinates and let the camera's
// transform (DrawList::SetTransform) turn them into pixels.
#include <array>
#include <cstdint>

namespace sc {

// One corner of a triangle: position, texture coordinate (0..1 across the texture handle, not
// across its atlas page) and a straight-alpha colour that multiplies the texel.
struct DrawVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    float r = 1, g = 1, b = 1, a = 1;
};

// A texture as drawing sees it: a page (one GPU texture / one pixel buffer) and the rectangle
// of that page it occupies. Page 0 is a single white texel, so a default handle draws flat colour.
struct TextureHandle {
    std::uint32_t page = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    int width = 1, height = 1;  // pixel size of the image the handle shows

    bool IsWhite() const { return page == 0; }
    bool operator==(const TextureHandle&) const = default;
};

// Axis-aligned clip in target pixels; disabled means the whole target.
struct ClipRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool enabled = false;

    static ClipRect None() { return {}; }
    static ClipRect Of(float x0, float y0, float x1, float y1) { return {x0, y0, x1, y1, true}; }
    // The overlap of two clips (an empty rectangle when they do not meet).
    ClipRect Intersect(const ClipRect& o) const;
    bool IsEmpty() const { return enabled && (x1 <= x0 || y1 <= y0); }
    bool operator==(const ClipRect&) const = default;
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct DrawTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    void Apply(float& x, float& y) const {
        float nx = a * x + c * y + tx;
        float ny = b * x + d * y + ty;
        x = nx;
        y = ny;
    }
    DrawTransform operator*(const DrawTransform& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    bool IsIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
};

// Where a draw falls in the frame. Each level is (sorting layer value, sorting order, sequence):
// a plain renderer has one level; a renderer inside a sorting group (or a canvas) gets the
// group's level first and its own after it, so the group draws as one unit. The sequence keeps
// equal keys in a stable order (the order the scene walk met them).
struct SortKey {
    static constexpr int kMaxLevels = 6;
    struct Level {
        int layer = 0;
        int order = 0;
        std::uint32_t seq = 0;
    };
    std::array<Level, kMaxLevels> levels{};
    int count = 0;

    void Push(int layer, int order, std::uint32_t seq) {
        if (count < kMaxLevels) levels[count++] = {layer, order, seq};
    }
    static SortKey Of(int layer, int order, std::uint32_t seq = 0) {
        SortKey k;
        k.Push(layer, order, seq);
        return k;
    }
    // Strict weak order; equal keys keep submission order (the draw list sorts stably).
    bool operator<(const SortKey& o) const;
};

}  // namespace sc
