#pragma once
// Draws a DrawList into an RGBA buffer on the processor: textured triangles with vertex
// colours, bilinear sampling, straight-alpha "over" blending and clip rectangles. Used for
// screenshots, tests and headless runs; no display needed.
#include "platform/render/render_backend.h"

namespace sc {

class SoftwareRenderer : public RenderBackend {
public:
    SoftwareRenderer(int width, int height);
    void Resize(int width, int height);
    int TargetWidth() const override { return _width; }
    int TargetHeight() const override { return _height; }
    void BeginFrame(const ClearColor& clear) override;
    void Draw(const DrawList& list) override;
    // Batched triangles as a draw list holds them (what DrawCuller leaves of one, for instance).
    void DrawGeometry(const std::vector<DrawVertex>& vertices, const std::vector<std::uint32_t>& indices,
                      const std::vector<DrawBatch>& batches);
    void EndFrame() override {}
    std::vector<std::uint8_t> ReadPixels() override { return _pixels; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    // RGBA of one pixel (tests).
    std::uint32_t PixelAt(int x, int y) const;

private:
    void Triangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                  const struct TexturePage* page, int cx0, int cy0, int cx1, int cy1, bool replace);
    int _width, _height;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace sc
