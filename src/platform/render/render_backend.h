#pragma once
// What draws a finished DrawList into pixels: the accelerated window renderer or the offscreen
// software one.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"

namespace sc {

struct ClearColor {
    float r = 0, g = 0, b = 0, a = 1;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Size of the drawing target in pixels.
    virtual int TargetWidth() const = 0;
    virtual int TargetHeight() const = 0;
    virtual void BeginFrame(const ClearColor& clear) = 0;
    virtual void Draw(const DrawList& list) = 0;
    virtual void EndFrame() = 0;
    // The last finished frame as RGBA rows (top first); empty when the backend cannot read back.
    virtual std::vector<std::uint8_t> ReadPixels() = 0;
};

// Writes RGBA pixels as a PNG file; false (and an error line) when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
// Reads a PNG file into straight-alpha RGBA rows; false when it is missing or not a PNG.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba);

}  // namespace sc
