#pragma once
// Takes out of a finished frame what would be blended for nothing, before a backend that pays for
// every pixel it fills draws it (the accelerated renderer is a software rasteriser under Xvfb):
//   - triangles whose corners are all fully transparent, and parts outside the target or clip;
//   - the fully transparent cells of textured quads (a scenery layer is a screen-sized picture
//     that is mostly empty), found on a coarse grid of each texture page;
//   - the cells of quads that opaque cells drawn later cover wholly (the sky behind the houses,
//     the land behind the button panel), found on a grid of screen tiles.
// What is left of an opaque quad's opaque cells goes into batches marked opaque, which a backend
// may fill without blending.
// A quad here is two neighbouring triangles of one flat colour that share a diagonal and map the
// texture affinely (sprites, interface images, skeleton regions). Its kept cells are drawn with
// the same texture mapping, so every pixel that still gets drawn gets the same value; the pixels
// left out would have come out unchanged (transparent) or been painted over (covered).
#include <cstdint>
#include <vector>

#include "platform/render/draw_list.h"

namespace sc {

class DrawCuller {
public:
    // Texels per side of a texture cell; screen pixels per side of an occlusion tile.
    static constexpr int kCell = 16;
    static constexpr int kTile = 16;
    // Quads smaller than this on the target (in pixels) are kept or dropped whole.
    static constexpr float kMinCutArea = 128.0f * 128.0f;

    struct Stats {
        std::uint32_t trianglesIn = 0, trianglesOut = 0;
        std::uint32_t quads = 0;
        std::uint32_t cellsEmpty = 0, cellsCovered = 0, cellsKept = 0;
        double pixelsIn = 0, pixelsOut = 0;  // triangle area, clipped to the target (overdraw)
    };

    // Culls `list` (after Finish) for a target of width x height pixels. The result is valid
    // until the next call; its buffers are reused from frame to frame.
    void Cull(const DrawList& list, int width, int height);
    const std::vector<DrawVertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    const std::vector<DrawBatch>& Batches() const { return _batches; }
    const Stats& LastStats() const { return _stats; }
    // Whether opaque draws of the last culled frame paint every pixel of [x0, x1) x [y0, y1):
    // what was there before the frame (the clear colour) shows nowhere in it.
    bool HidesWhatIsUnder(float x0, float y0, float x1, float y1) const {
        return !_covered.empty() && Covered({x0, y0, x1, y1});
    }
    // Counting the filled area costs time: off unless asked for (benchmarks, tests).
    void SetMeasureArea(bool on) { _measureArea = on; }

    // What a texture page's cell holds, its one-texel rim included (bilinear sampling reads it).
    enum class Cell : std::uint8_t { Empty = 0, Opaque = 1, Mixed = 2 };
    // The cells of a page, recomputed when the page's pixels change (tests look at them).
    struct PageCells {
        std::uint64_t version = 0;
        int width = 0, height = 0, cols = 0, rows = 0;
        bool valid = false;
        std::vector<Cell> cells;
        Cell At(int col, int row) const { return cells[static_cast<std::size_t>(row) * cols + col]; }
    };
    const PageCells* CellsOf(std::uint32_t page);

private:
    struct Prim {
        std::uint32_t batch;
        bool quad;
        std::uint32_t v[4];  // a triangle's three corners, or a quad's by texture corner: 00, 10, 11, 01
    };
    struct Piece {
        std::uint32_t batch;
        std::uint32_t first;  // into _pieceVertices (cut quads) or _prims (the others)
        bool quad;            // four corners in _pieceVertices
        bool wholeQuad;       // a quad prim kept as it came
        bool opaque;          // every pixel it fills comes out opaque
    };
    struct Rect {
        float x0, y0, x1, y1;
    };
    struct Run {
        int i0, i1, j0;  // columns [i0, i1) from row j0 on
        bool opaque;     // of opaque cells only
    };

    void FindPrims(const DrawList& list);
    void CullQuad(const DrawList& list, const Prim& p, const ClipRect& clip);
    bool Covered(const Rect& r) const;
    void MarkCovered(const Rect& r);
    void MarkOpaque(Rect r, const ClipRect& clip);
    void EmitQuad(const Prim& p, const DrawVertex& base, const float (&x)[4], const float (&y)[4],
                  const float (&u)[4], const float (&v)[4], bool opaque);
    Rect Visible(Rect r, const ClipRect& clip) const;
    void Emit(const DrawList& list);

    int _width = 0, _height = 0, _tilesX = 0, _tilesY = 0;
    bool _measureArea = false;
    std::vector<PageCells> _pageCells;
    // Per screen tile, the pixel rows (one bit each) that opaque draws cover across its whole
    // width: pieces of one picture cut at its cell rows add up to whole tiles.
    std::vector<std::uint16_t> _covered;
    std::vector<Prim> _prims;
    std::vector<Piece> _pieces;
    std::vector<DrawVertex> _pieceVertices;
    std::vector<float> _gridS, _gridT, _gridU, _gridV, _lineS, _lineT;
    std::vector<int> _cellCol, _cellRow;
    std::vector<Run> _runs, _open, _nextOpen;
    std::vector<DrawVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<DrawBatch> _batches;
    Stats _stats;
};

}  // namespace sc
