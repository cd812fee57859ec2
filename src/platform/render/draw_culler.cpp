#include "platform/render/draw_culler.h"

#include <algorithm>
#include <cmath>

#include "platform/render/texture_store.h"

namespace sc {

namespace {

// Exact at both ends (0 gives a, 1 gives b), so cells on a quad's edge keep the quad's corners.
inline float Lerp(float a, float b, float t) { return (1.0f - t) * a + t * b; }

// Exact equality is wanted: EmitQuad copies one corner's colour to all the vertices of a piece, so
// a quad with even a faint gradient must not pass as flat.
inline bool SameColour(const DrawVertex& a, const DrawVertex& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Half the cross product of two edges; fabs makes the winding irrelevant. Used for the area
// statistics.
double TriangleArea(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
}

}  // namespace

const DrawCuller::PageCells* DrawCuller::CellsOf(std::uint32_t pageId) {
    static_assert(kCell == TexturePage::kMaskCell, "cells are the texture store's mask cells");
    // From the page's coarse mask, which stays when the pixels go to the renderer.
    const TexturePage* page = TextureStore::Instance().Page(pageId);
    if (!page || page->width <= 0 || page->height <= 0 || page->maskCols <= 0 || page->maskRows <= 0)
        return nullptr;
    if (_pageCells.size() <= pageId) _pageCells.resize(pageId + 1);
    PageCells& pc = _pageCells[pageId];
    if (pc.valid && pc.width == page->width && pc.height == page->height && pc.version == page->version)
        return &pc;
    pc.version = page->version;
    pc.width = page->width;
    pc.height = page->height;
    pc.cols = page->maskCols;
    pc.rows = page->maskRows;
    pc.cells.resize(static_cast<std::size_t>(pc.cols) * pc.rows);
    for (int r = 0; r < pc.rows; ++r)
        for (int c = 0; c < pc.cols; ++c)
            pc.cells[static_cast<std::size_t>(r) * pc.cols + c] = static_cast<Cell>(page->CellCover(c, r));
    pc.valid = true;
    return &pc;
}

// Splits each batch into quads and single triangles, in draw order, which Cull's backward walk
// relies on. Two triangles in a row become a quad when they share a diagonal, have one colour,
// form a parallelogram and show an upright texture rectangle (or flat colour from page 0). A
// textured quad's corners are stored as (umin, vmin), (umax, vmin), (umax, vmax), (umin, vmax).
// Triangles are not paired across batches, and one or two leftover indices are ignored.
void DrawCuller::FindPrims(const DrawList& list) {
    _prims.clear();
    const auto& idx = list.Indices();
    const auto& vs = list.Vertices();
    const auto& batches = list.Batches();
    for (std::uint32_t bi = 0; bi < batches.size(); ++bi) {
        const DrawBatch& b = batches[bi];
        std::uint32_t i = b.firstIndex;
        const std::uint32_t end = b.firstIndex + b.indexCount;
        while (i + 3 <= end) {
            Prim p{bi, false, {idx[i], idx[i + 1], idx[i + 2], 0}};
            if (i + 6 <= end) {
                // Two triangles sharing exactly two corners: the shared pair is the diagonal.
                const std::uint32_t* a = &idx[i];
                const std::uint32_t* c = &idx[i + 3];
                std::uint32_t shared[2], onlyA = 0, onlyB = 0;
                int nShared = 0, nA = 0, nB = 0;
                // For indices 0 1 2 and 0 2 3 this finds the shared corners 0 and 2, with 1 left
                // over in the first triangle and 3 in the second.
                for (int k = 0; k < 3; ++k) {
                    const bool inB = a[k] == c[0] || a[k] == c[1] || a[k] == c[2];
                    if (inB) {
                        if (nShared < 2) shared[nShared] = a[k];
                        ++nShared;
                    } else {
                        onlyA = a[k];
                        ++nA;
                    }
                }
                for (int k = 0; k < 3; ++k)
                    if (c[k] != a[0] && c[k] != a[1] && c[k] != a[2]) onlyB = c[k], ++nB;
                const bool distinct = a[0] != a[1] && a[1] != a[2] && a[0] != a[2] && c[0] != c[1] &&
                                      c[1] != c[2] && c[0] != c[2];
                if (distinct && nShared == 2 && nA == 1 && nB == 1) {
                    // The ends of the diagonal come first: the test further down takes positions 0
                    // and 1 in this array to mean the shared edge.
                    const std::uint32_t four[4] = {shared[0], shared[1], onlyA, onlyB};
                    const DrawVertex& v0 = vs[four[0]];
                    float umin = v0.u, umax = v0.u, vmin = v0.v, vmax = v0.v;
                    bool flat = true;
                    for (std::uint32_t k : four) {
                        const DrawVertex& v = vs[k];
                        flat = flat && SameColour(v, v0);
                        umin = std::min(umin, v.u), umax = std::max(umax, v.u);
                        vmin = std::min(vmin, v.v), vmax = std::max(vmax, v.v);
                    }
                    // Each corner at one corner of the texture rectangle, all four different.
                    int slot[4] = {-1, -1, -1, -1};
                    bool rect = flat && umin < umax && vmin < vmax;
                    for (int k = 0; k < 4 && rect; ++k) {
                        const DrawVertex& v = vs[four[k]];
                        const int su = v.u == umin ? 0 : v.u == umax ? 1 : -1;
                        const int sv = v.v == vmin ? 0 : v.v == vmax ? 1 : -1;
                        if (su < 0 || sv < 0) {
                            rect = false;
                            break;
                        }
                        // 00, 10, 11, 01 around the rectangle.
                        const int s = sv == 0 ? su : 3 - su;
                        // A slot filled twice means two corners use the same texture corner, so
                        // the picture is no plain rectangle. Corner (umax, vmin) goes to slot 1
                        // and (umin, vmax) to slot 3.
                        if (slot[s] >= 0) rect = false;
                        slot[s] = k;
                    }
                    if (!rect && flat && b.page == 0) {
                        // Flat colour: the texture coordinates do not matter, the corners go
                        // around the diagonal.
                        rect = true;
                        // With 0 1 2 and 0 2 3 the array holds 0, 2, 1, 3, and these slots bring
                        // it back to the walk 0, 1, 2, 3.
                        slot[0] = 0, slot[1] = 2, slot[2] = 1, slot[3] = 3;
                    }
                    if (rect) {
                        const std::uint32_t c00 = four[slot[0]], c10 = four[slot[1]], c11 = four[slot[2]],
                                            c01 = four[slot[3]];
                        // The shared edge is a diagonal, and the corners make a parallelogram, so
                        // both triangles map the texture by the same affine map.
                        const bool diagonal =
                            (slot[0] <= 1 && slot[2] <= 1) || (slot[1] <= 1 && slot[3] <= 1);
                        const DrawVertex &p00 = vs[c00], &p10 = vs[c10], &p11 = vs[c11], &p01 = vs[c01];
                        // The diagonals of a parallelogram share their midpoint, so the sums of
                        // opposite corners agree. The tolerance of 0.01 pixels absorbs float
                        // rounding.
                        const bool parallelogram = std::fabs(p00.x + p11.x - p10.x - p01.x) <= 0.01f &&
                                                   std::fabs(p00.y + p11.y - p10.y - p01.y) <= 0.01f;
                        if (diagonal && parallelogram) {
                            p = Prim{bi, true, {c00, c10, c11, c01}};
                            _prims.push_back(p);
                            i += 6;
                            continue;
                        }
                    }
                }
            }
            // One triangle is taken, not two, so the second can still pair up with the one after
            // it.
            _prims.push_back(p);
            i += 3;
        }
    }
}

// Cuts a rectangle to the target and the batch's clip. The result can come out empty or inverted,
// so callers compare its edges or clamp its sides before using its area.
DrawCuller::Rect DrawCuller::Visible(Rect r, const ClipRect& clip) const {
    r.x0 = std::max(r.x0, 0.0f), r.y0 = std::max(r.y0, 0.0f);
    r.x1 = std::min(r.x1, static_cast<float>(_width)), r.y1 = std::min(r.y1, static_cast<float>(_height));
    if (clip.enabled) {
        // A pixel of slack: backends round the clip their own way.
        r.x0 = std::max(r.x0, clip.x0 - 1), r.y0 = std::max(r.y0, clip.y0 - 1);
        r.x1 = std::min(r.x1, clip.x1 + 1), r.y1 = std::min(r.y1, clip.y1 + 1);
    }
    return r;
}

bool DrawCuller::Covered(const Rect& r) const {
    if (r.x1 <= r.x0 || r.y1 <= r.y0) return true;  // nothing of it is on the target
    const int tx0 = std::max(0, static_cast<int>(std::floor(r.x0 / kTile)));
    const int ty0 = std::max(0, static_cast<int>(std::floor(r.y0 / kTile)));
    const int tx1 = std::min(_tilesX - 1, static_cast<int>(std::ceil(r.x1 / kTile)) - 1);
    const int ty1 = std::min(_tilesY - 1, static_cast<int>(std::ceil(r.y1 / kTile)) - 1);
    for (int ty = ty0; ty <= ty1; ++ty) {
        const std::uint16_t* row = &_covered[static_cast<std::size_t>(ty) * _tilesX];
        for (int tx = tx0; tx <= tx1; ++tx)
            if (row[tx] != 0xFFFF) return false;
    }
    return true;
}

void DrawCuller::MarkCovered(const Rect& r) {
    // Across: only tiles wholly inside the rectangle (the target's edge ends the last ones).
    // Down: the whole pixel rows inside it.
    const int tx0 = std::max(0, static_cast<int>(std::ceil(r.x0 / kTile)));
    const int py0 = std::max(0, static_cast<int>(std::ceil(r.y0)));
    const int py1 = std::min(_height, static_cast<int>(std::floor(r.y1)));  // rows [py0, py1)
    for (int ty = py0 / kTile; ty < _tilesY && ty * kTile < py1; ++ty) {
        const int a = std::max(py0 - ty * kTile, 0), b = std::min(py1 - ty * kTile, kTile);
        if (b <= a) continue;
        const std::uint16_t bits = static_cast<std::uint16_t>(((1u << b) - 1) & ~((1u << a) - 1));
        std::uint16_t* row = &_covered[static_cast<std::size_t>(ty) * _tilesX];
        for (int tx = tx0; tx < _tilesX; ++tx) {
            if (static_cast<float>(std::min((tx + 1) * kTile, _width)) > r.x1) break;
            row[tx] |= bits;
        }
    }
}

// Adds a cut piece with four vertices of its own. Everything but position and texture coordinates
// comes from base, and the corners must go around the piece, because Emit joins them as 0 1 2 and
// 0 2 3.
void DrawCuller::EmitQuad(const Prim& p, const DrawVertex& base, const float (&x)[4], const float (&y)[4],
                          const float (&u)[4], const float (&v)[4], bool opaque) {
    const std::uint32_t first = static_cast<std::uint32_t>(_pieceVertices.size());
    for (int k = 0; k < 4; ++k) {
        DrawVertex d = base;
        d.x = x[k], d.y = y[k], d.u = u[k], d.v = v[k];
        _pieceVertices.push_back(d);
    }
    // In a cut piece, first points into _pieceVertices; in whole quads and triangles it is an
    // index into _prims.
    _pieces.push_back({p.batch, first, true, false, opaque});
}

void DrawCuller::CullQuad(const DrawList& list, const Prim& p, const ClipRect& clip) {
    const auto& vs = list.Vertices();
    const DrawVertex& c00 = vs[p.v[0]];
    const DrawVertex& c10 = vs[p.v[1]];
    const DrawVertex& c11 = vs[p.v[2]];
    const DrawVertex& c01 = vs[p.v[3]];
    ++_stats.quads;
    if (c00.a <= 0) return;  // wholly transparent
    const Rect box{std::min({c00.x, c10.x, c11.x, c01.x}), std::min({c00.y, c10.y, c11.y, c01.y}),
                   std::max({c00.x, c10.x, c11.x, c01.x}), std::max({c00.y, c10.y, c11.y, c01.y})};
    const Rect shown = Visible(box, clip);
    if (Covered(shown)) return;
    const DrawBatch& b = list.Batches()[p.batch];
    const PageCells* pc = CellsOf(b.page);
    auto whole = [&] {
        // A one-cell opaque picture (the white page: flat colour) in an opaque colour is opaque.
        const bool opaque = c00.a >= 1.0f && pc && pc->cols * pc->rows == 1 && pc->cells[0] == Cell::Opaque;
        _pieces.push_back({p.batch, static_cast<std::uint32_t>(&p - _prims.data()), false, true, opaque});
        if (_measureArea)
            _stats.pixelsOut += std::max(0.0f, shown.x1 - shown.x0) * std::max(0.0f, shown.y1 - shown.y0);
    };
    // Cutting a small picture into cells would save little filling and cost more than it saves.
    const bool small = (shown.x1 - shown.x0) * (shown.y1 - shown.y0) < kMinCutArea;
    const bool xByS = c00.x == c01.x && c10.x == c11.x, xByT = c00.x == c10.x && c01.x == c11.x;
    const bool yByS = c00.y == c01.y && c10.y == c11.y, yByT = c00.y == c10.y && c01.y == c11.y;
    // Upright (unrotated, maybe mirrored or turned a quarter): each screen axis follows one
    // texture axis, so cells meet on exactly straight lines and can be merged.
    const bool upright = (xByS && yByT) || (xByT && yByS);
    if (!pc || !upright) {
        whole();
        return;
    }
    const float umin = c00.u, umax = c10.u, vmin = c00.v, vmax = c01.v;
    if (small) {
        // Whole, but it may still hide what lies under it.
        whole();
        if (c00.a >= 1.0f && pc->cols * pc->rows == 1 && pc->cells[0] == Cell::Opaque)
            MarkOpaque(shown, clip);
        return;
    }

    // The grid: the quad's texture rectangle cut at the page's cell lines. Along each line, the
    // parameter (0 at the quad's first edge, 1 at its last), the texture coordinate and the cell.
    auto cut = [](std::vector<float>& params, std::vector<float>& coords, std::vector<int>& cells, float lo,
                  float hi, int size, int count) {
        params.clear(), coords.clear(), cells.clear();
        params.push_back(0.0f);
        coords.push_back(lo);
        const float x0 = lo * size, x1 = hi * size;
        for (int k = static_cast<int>(std::floor(x0 / kCell)) + 1; static_cast<float>(k * kCell) < x1; ++k) {
            const float x = static_cast<float>(k * kCell);
            if (x <= x0) continue;
            params.push_back((x - x0) / (x1 - x0));
            coords.push_back(x / static_cast<float>(size));
        }
        params.push_back(1.0f);
        coords.push_back(hi);
        for (std::size_t i = 0; i + 1 < coords.size(); ++i)
            cells.push_back(std::clamp(static_cast<int>((coords[i] + coords[i + 1]) * 0.5f * size / kCell), 0,
                                       count - 1));
    };
    cut(_gridS, _gridU, _cellCol, umin, umax, pc->width, pc->cols);
    cut(_gridT, _gridV, _cellRow, vmin, vmax, pc->height, pc->rows);
    const int cols = static_cast<int>(_cellCol.size()), rows = static_cast<int>(_cellRow.size());
    // Screen lines of the grid: with x following s, the columns are x lines and the rows y lines;
    // a quarter turn swaps them.
    _lineS.resize(_gridS.size());
    _lineT.resize(_gridT.size());
    for (std::size_t i = 0; i < _gridS.size(); ++i)
        _lineS[i] = xByS ? Lerp(c00.x, c10.x, _gridS[i]) : Lerp(c00.y, c10.y, _gridS[i]);
    for (std::size_t j = 0; j < _gridT.size(); ++j)
        _lineT[j] = xByS ? Lerp(c00.y, c01.y, _gridT[j]) : Lerp(c00.x, c01.x, _gridT[j]);
    auto rectOf = [&](int i0, int i1, int j0, int j1) {
        const float s0 = std::min(_lineS[i0], _lineS[i1]), s1 = std::max(_lineS[i0], _lineS[i1]);
        const float t0 = std::min(_lineT[j0], _lineT[j1]), t1 = std::max(_lineT[j0], _lineT[j1]);
        return xByS ? Rect{s0, t0, s1, t1} : Rect{t0, s0, t1, s1};
    };
    auto emit = [&](int i0, int i1, int j0, int j1, bool opaque) {
        float x[4], y[4], u[4], v[4];
        const int is[4] = {i0, i1, i1, i0}, js[4] = {j0, j0, j1, j1};
        for (int k = 0; k < 4; ++k) {
            x[k] = xByS ? _lineS[is[k]] : _lineT[js[k]];
            y[k] = xByS ? _lineT[js[k]] : _lineS[is[k]];
            u[k] = _gridU[is[k]];
            v[k] = _gridV[js[k]];
        }
        EmitQuad(p, c00, x, y, u, v, opaque);
        if (_measureArea) {
            const Rect r = Visible(rectOf(i0, i1, j0, j1), clip);
            if (r.x1 > r.x0 && r.y1 > r.y0) _stats.pixelsOut += (r.x1 - r.x0) * (r.y1 - r.y0);
        }
    };

    // Kept cells side by side make one run; runs that repeat in the rows below grow into one
    // rectangle. Opaque cells of an opaque quad and the others make runs of their own.
    const bool opaqueColour = c00.a >= 1.0f;
    _open.clear();
    for (int j = 0; j < rows; ++j) {
        _runs.clear();
        const Cell* cellRow = &pc->cells[static_cast<std::size_t>(_cellRow[j]) * pc->cols];
        for (int i = 0; i < cols;) {
            bool keep = false;
            if (cellRow[_cellCol[i]] == Cell::Empty) {
                ++_stats.cellsEmpty;
            } else if (Covered(Visible(rectOf(i, i + 1, j, j + 1), clip))) {
                ++_stats.cellsCovered;
            } else {
                ++_stats.cellsKept;
                keep = true;
            }
            if (!keep) {
                ++i;
                continue;
            }
            const bool opaque = opaqueColour && cellRow[_cellCol[i]] == Cell::Opaque;
            if (!_runs.empty() && _runs.back().i1 == i && _runs.back().opaque == opaque) {
                _runs.back().i1 = i + 1;
            } else {
                _runs.push_back({i, i + 1, j, opaque});
            }
            ++i;
        }
        // Open rectangles that this row continues exactly grow; the others are finished.
        std::size_t o = 0, r = 0;
        _nextOpen.clear();
        while (o < _open.size() || r < _runs.size()) {
            if (r < _runs.size() && o < _open.size() && _open[o].i0 == _runs[r].i0 &&
                _open[o].i1 == _runs[r].i1 && _open[o].opaque == _runs[r].opaque) {
                _nextOpen.push_back(_open[o]);
                ++o, ++r;
            } else if (r < _runs.size() && (o >= _open.size() || _runs[r].i0 < _open[o].i0 ||
                                            (_runs[r].i0 == _open[o].i0 && _runs[r].i1 < _open[o].i1))) {
                _nextOpen.push_back(_runs[r++]);
            } else {
                emit(_open[o].i0, _open[o].i1, _open[o].j0, j, _open[o].opaque);
                ++o;
            }
        }
        _open.swap(_nextOpen);
    }
    for (const Run& run : _open) emit(run.i0, run.i1, run.j0, rows, run.opaque);

    // What this quad paints over for good hides what was drawn before it.
    if (c00.a >= 1.0f) {
        for (int j = 0; j < rows; ++j) {
            const Cell* cellRow = &pc->cells[static_cast<std::size_t>(_cellRow[j]) * pc->cols];
            for (int i = 0; i < cols;) {
                if (cellRow[_cellCol[i]] != Cell::Opaque) {
                    ++i;
                    continue;
                }
                int e = i + 1;
                while (e < cols && cellRow[_cellCol[e]] == Cell::Opaque) ++e;
                // Down as far as the rows below are opaque all along the run: a cell row's edge
                // seldom falls on a screen tile's, and one rectangle covers the tiles it crosses.
                int end = j + 1;
                for (; end < rows; ++end) {
                    const Cell* below = &pc->cells[static_cast<std::size_t>(_cellRow[end]) * pc->cols];
                    bool opaque = true;
                    for (int k = i; k < e && opaque; ++k) opaque = below[_cellCol[k]] == Cell::Opaque;
                    if (!opaque) break;
                }
                MarkOpaque(Visible(rectOf(i, e, j, end), clip), clip);
                i = e;
            }
        }
    }
}

// Shrinks by a pixel where Visible widens by one, so both err towards drawing too much. For a clip
// from 10 to 50, Visible keeps 9 to 51, while only 11 to 49 counts as painted.
void DrawCuller::MarkOpaque(Rect r, const ClipRect& clip) {
    if (clip.enabled) {
        // Inside the clip by a pixel, whatever the backend's rounding.
        r.x0 = std::max(r.x0, clip.x0 + 1), r.y0 = std::max(r.y0, clip.y0 + 1);
        r.x1 = std::min(r.x1, clip.x1 - 1), r.y1 = std::min(r.y1, clip.y1 - 1);
    }
    if (r.x1 > r.x0 && r.y1 > r.y0) MarkCovered(r);
}

void DrawCuller::Cull(const DrawList& list, int width, int height) {
    _stats = {};
    _width = std::max(1, width);
    _height = std::max(1, height);
    _tilesX = (_width + kTile - 1) / kTile;
    _tilesY = (_height + kTile - 1) / kTile;
    _covered.assign(static_cast<std::size_t>(_tilesX) * _tilesY, 0);
    // Rows of the last tiles below the target's edge count as covered.
    if (const int rest = _height % kTile; rest != 0)
        for (int tx = 0; tx < _tilesX; ++tx)
            _covered[static_cast<std::size_t>(_tilesY - 1) * _tilesX + tx] =
                static_cast<std::uint16_t>(0xFFFF & ~((1u << rest) - 1));
    _pieces.clear();
    _pieceVertices.clear();
    FindPrims(list);

    const auto& vs = list.Vertices();
    const auto& batches = list.Batches();
    // From the last drawn to the first: what is drawn later is known when an earlier draw is looked at.
    for (std::size_t k = _prims.size(); k-- > 0;) {
        const Prim& p = _prims[k];
        const ClipRect& clip = batches[p.batch].clip;
        if (_measureArea) {
            const int n = p.quad ? 2 : 1;
            const DrawVertex& a = vs[p.v[0]];
            for (int t = 0; t < n; ++t) {
                const DrawVertex& b = vs[p.v[t + 1]];
                const DrawVertex& c = vs[p.quad ? p.v[t + 2] : p.v[2]];
                Rect box{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
                         std::max({a.y, b.y, c.y})};
                const Rect vis = Visible(box, clip);
                const double full = std::max(1e-6, static_cast<double>(box.x1 - box.x0) * (box.y1 - box.y0));
                if (vis.x1 > vis.x0 && vis.y1 > vis.y0)
                    _stats.pixelsIn += TriangleArea(a, b, c) * (vis.x1 - vis.x0) * (vis.y1 - vis.y0) / full;
            }
        }
        _stats.trianglesIn += p.quad ? 2 : 1;
        if (p.quad) {
            CullQuad(list, p, clip);
            continue;
        }
        const DrawVertex &a = vs[p.v[0]], &b = vs[p.v[1]], &c = vs[p.v[2]];
        if (a.a <= 0 && b.a <= 0 && c.a <= 0) continue;
        const Rect box{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
                       std::max({a.y, b.y, c.y})};
        if (Covered(Visible(box, clip))) continue;
        _pieces.push_back({p.batch, static_cast<std::uint32_t>(k), false, false, false});
        if (_measureArea) {
            const Rect vis = Visible(box, clip);
            const double full = std::max(1e-6, static_cast<double>(box.x1 - box.x0) * (box.y1 - box.y0));
            _stats.pixelsOut += TriangleArea(a, b, c) * (vis.x1 - vis.x0) * (vis.y1 - vis.y0) / full;
        }
    }
    Emit(list);
}

// Builds the output lists from the pieces. Pieces cut from one quad come out in reverse as well,
// which does no harm because they do not overlap.
void DrawCuller::Emit(const DrawList& list) {
    const auto& vs = list.Vertices();
    const auto& batches = list.Batches();
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    std::uint32_t current = UINT32_MAX;
    bool currentOpaque = false;
    // The pieces were found from the last draw back: emit them the other way round.
    for (std::size_t k = _pieces.size(); k-- > 0;) {
        const Piece& piece = _pieces[k];
        // A new batch starts when the source batch or the opaque flag changes, so two opaque
        // pieces and then a mixed one from the same batch give two batches. A source batch with no
        // pieces left gives none.
        if (piece.batch != current || piece.opaque != currentOpaque || _batches.empty()) {
            const DrawBatch& b = batches[piece.batch];
            _batches.push_back(
                {b.page, b.clip, static_cast<std::uint32_t>(_indices.size()), 0, piece.opaque});
            current = piece.batch;
            currentOpaque = piece.opaque;
        }
        // Each piece gets its own copies of its vertices, so its indices count from here and not
        // from the source list.
        const std::uint32_t base = static_cast<std::uint32_t>(_vertices.size());
        if (piece.quad) {
            for (int i = 0; i < 4; ++i) _vertices.push_back(_pieceVertices[piece.first + i]);
            for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) _indices.push_back(base + i);
            _batches.back().indexCount += 6;
        } else if (piece.wholeQuad) {
            const Prim& p = _prims[piece.first];
            // The quad may now be split along its other diagonal. With one colour and a
            // parallelogram's shape, both splits draw the same picture.
            for (int i = 0; i < 4; ++i) _vertices.push_back(vs[p.v[i]]);
            for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) _indices.push_back(base + i);
            _batches.back().indexCount += 6;
        } else {
            const Prim& p = _prims[piece.first];
            for (int i = 0; i < 3; ++i) {
                _vertices.push_back(vs[p.v[i]]);
                _indices.push_back(base + static_cast<std::uint32_t>(i));
            }
            _batches.back().indexCount += 3;
        }
    }
    _stats.trianglesOut = static_cast<std::uint32_t>(_indices.size() / 3);
}

}  // namespace sc
