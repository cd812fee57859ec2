#pragma once
// What a drawn frame showed: its draw list's vertices, indices and batches, the versions of the
// picture pages it used, the clear colour and the target size. The windowed loop keeps the last
// presented frame's snapshot and leaves drawing and presenting out when the next frame would
// show exactly the same, so a screen where nothing moves costs the renderer nothing.
#include <cstdint>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/render_backend.h"

namespace sc {

class FrameSnapshot {
public:
    // Whether a frame of `list` would give the pixels of the frame taken last.
    bool Matches(const DrawList& list, const ClearColor& clear, int width, int height) const;
    void Take(const DrawList& list, const ClearColor& clear, int width, int height);
    // The next Matches is false (the window lost its pixels: shown again, exposed, resized).
    void Forget() { _valid = false; }

private:
    struct Page {
        std::uint32_t page;
        std::uint64_t version;
        bool operator==(const Page&) const = default;
    };
    static void PagesOf(const DrawList& list, std::vector<Page>& out);

    bool _valid = false;
    ClearColor _clear{};
    int _width = 0, _height = 0;
    std::vector<DrawVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<DrawBatch> _batches;
    std::vector<Page> _pages;
    mutable std::vector<Page> _scratch;
};

}  // namespace sc
