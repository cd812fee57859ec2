#pragma once
// A trail left behind by a moving object: a point is added whenever the object has moved
// minVertexDistance since the last one, each point lives `time` seconds, and the strip is
// coloured by the gradient from the newest point (0) to the oldest (1) and narrows with the
// width from start to end.
#include <vector>

#include "platform/render/gradient.h"
#include "platform/render/renderer.h"

namespace sc {

class TrailRenderer : public Renderer {
public:
    float time = 1.0f;
    float startWidth = 0.2f, endWidth = 0.0f;
    float widthMultiplier = 1.0f;
    float minVertexDistance = 0.05f;
    bool emitting = true;
    // How much of each half of the width fades out towards the edge: 0 draws a hard-edged
    // band, 1 fades from the middle line out. A soft edge reads as a streak, not a sheet.
    float softEdge = 0.0f;
    Gradient colorGradient;

    void Clear() { _points.clear(); }
    int positionCount() const { return static_cast<int>(_points.size()); }

    void Draw(RenderContext& ctx) override;
    Bounds LocalBounds() const override;

protected:
    void LateUpdate() override;
    void OnDisable() override { _points.clear(); }

private:
    struct Point {
        Vector3 position;
        float born;
    };
    std::vector<Point> _points;  // oldest first
};

}  // namespace sc
