#pragma once
// A polyline with a width (closed when `loop` is set), coloured from start to end. Points are
// in world space by default, or in the object's local space.
#include <vector>

#include "platform/render/gradient.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace sc {

class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions;
    bool loop = false;
    bool useWorldSpace = true;
    float startWidth = 0.1f, endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white(), endColor = Color::white();
    Sprite sprite;  // stretched along the line; empty draws flat colour
    // Texture offset and tiling along the line (animated by texture scrollers).
    Vector2 textureOffset{0, 0}, textureScale{1, 1};

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositions(std::vector<Vector3> p) { positions = std::move(p); }
    void SetPosition(int index, Vector3 p);

    void Draw(RenderContext& ctx) override;
    Bounds LocalBounds() const override;
};

// Builds the triangles of a wide polyline in the given space: two vertices per point, mitred
// joins (capped so sharp turns do not spike). Widths and colours per point.
void BuildStrip(const std::vector<Vector3>& points, bool closed, const std::vector<float>& widths,
                const std::vector<Color>& colors, std::vector<DrawVertex>& verts,
                std::vector<std::uint32_t>& idx, Vector2 uvOffset = {0, 0}, Vector2 uvScale = {1, 1});

}  // namespace sc
