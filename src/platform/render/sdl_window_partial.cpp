// Partial redraws: the window keeps its picture in a render target and draws again only the
// tiles whose draws changed (see Window::DrawChanged).
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/render/sdl_window_impl.h"

namespace sc {

namespace {

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdULL;
}

std::uint64_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace

// Every rectangle to redraw costs a pass over the batches that reach it: pieces are merged,
// the pair that adds the fewest pixels first, while that costs less than a pass would (about
// two tiles' worth of pixels) or while there are too many.
static void MergeRects(std::vector<SDL_Rect>& rects) {
    constexpr std::size_t kMostRects = 8;
    constexpr long long kPassPixels = 2 * 64 * 64;
    auto area = [](const SDL_Rect& a) { return static_cast<long long>(a.w) * a.h; };
    while (rects.size() > 1) {
        long long best = -1;
        std::size_t bi = 0, bj = 0;
        SDL_Rect bu{};
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                SDL_Rect u;
                SDL_UnionRect(&rects[i], &rects[j], &u);
                const long long added = area(u) - area(rects[i]) - area(rects[j]);
                if (best < 0 || added < best) best = added, bi = i, bj = j, bu = u;
            }
        if (best > kPassPixels && rects.size() <= kMostRects) break;
        rects[bi] = bu;
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
        // What the merged rectangle now holds wholly needs no pass of its own.
        for (std::size_t k = rects.size(); k-- > 0;) {
            if (k == bi) continue;
            SDL_Rect in;
            if (SDL_IntersectRect(&rects[k], &bu, &in) && area(in) == area(rects[k])) {
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(k));
                if (k < bi) --bi;
            }
        }
    }
}

// Whether the renderer is SDL's GL one over a processor-run rasteriser on an X11 display (see
// Impl::backBufferKept).
static bool BackBufferKeptAcrossPresents(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strcmp(info.name, "opengl") != 0)
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const std::string renderer(reinterpret_cast<const char*>(name));
    return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos;
}

void Window::ForgetKept() {
    _impl->keptValid = false;
    _impl->backBufferCurrent = false;
}

float Window::LastRedrawnShare() const { return _impl->redrawnShare; }

bool Window::DrawChanged(const ClearColor& clear, const DrawList& list) {
    Impl& m = *_impl;
    SDL_Renderer* r = m.renderer;
    const int w = TargetWidth(), h = TargetHeight();
    if (w <= 0 || h <= 0) return false;
    if (!m.kept || m.keptW != w || m.keptH != h) {
        if (m.kept) SDL_DestroyTexture(m.kept);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        m.kept = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
        m.keptW = w;
        m.keptH = h;
        m.keptValid = false;
        m.softwareRenderer = RendererName() == "software";
        m.backBufferKept = BackBufferKeptAcrossPresents(r);
        m.backBufferCurrent = false;
        if (!m.kept) {
            // No render targets here: draw everything every frame.
            BeginFrame(clear);
            Draw(list);
            m.redrawnShare = 1;
            return true;
        }
        SDL_SetTextureBlendMode(m.kept, SDL_BLENDMODE_NONE);
    }
    const int tx = (w + Impl::kTile - 1) / Impl::kTile, ty = (h + Impl::kTile - 1) / Impl::kTile;
    const std::size_t tiles = static_cast<std::size_t>(tx) * ty;

    // What each tile will show: the clear colour, then every triangle over it, in order, with
    // its page (and the page's version), blending and clip.
    if (m.cull) m.culler.Cull(list, w, h);
    const auto& src = m.cull ? m.culler.Vertices() : list.Vertices();
    const auto& idx = m.cull ? m.culler.Indices() : list.Indices();
    const auto& batches = m.cull ? m.culler.Batches() : list.Batches();
    const std::uint64_t seed =
        Mix(Mix(Mix(Mix(1, Bits(clear.r)), Bits(clear.g)), Bits(clear.b)), Bits(clear.a));
    m.newTileHash.assign(tiles, seed);
    for (const DrawBatch& b : batches) {
        const TexturePage* page = TextureStore::Instance().Page(b.page);
        std::uint64_t state = Mix(Mix(Mix(b.page, page ? page->version : 0), b.opaque), b.clip.enabled);
        float cx0 = 0, cy0 = 0, cx1 = static_cast<float>(w), cy1 = static_cast<float>(h);
        if (b.clip.enabled) {
            state =
                Mix(Mix(Mix(Mix(state, Bits(b.clip.x0)), Bits(b.clip.y0)), Bits(b.clip.x1)), Bits(b.clip.y1));
            cx0 = std::max(cx0, b.clip.x0), cy0 = std::max(cy0, b.clip.y0);
            cx1 = std::min(cx1, b.clip.x1), cy1 = std::min(cy1, b.clip.y1);
        }
        if (cx1 <= cx0 || cy1 <= cy0) continue;
        const std::size_t end = std::min<std::size_t>(std::size_t(b.firstIndex) + b.indexCount, idx.size());
        for (std::size_t i = b.firstIndex; i + 3 <= end; i += 3) {
            std::uint64_t th = state;
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (int k = 0; k < 3; ++k) {
                const DrawVertex& v = src[idx[i + k]];
                th = Mix(Mix(Mix(Mix(th, Bits(v.x)), Bits(v.y)), Mix(Bits(v.u), Bits(v.v))),
                         Mix(Mix(Bits(v.r), Bits(v.g)), Mix(Bits(v.b), Bits(v.a))));
                x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x),
                y1 = std::max(y1, v.y);
            }
            // A pixel is drawn when its centre is inside: one pixel of margin covers rounding.
            x0 = std::max(x0 - 1, cx0), y0 = std::max(y0 - 1, cy0), x1 = std::min(x1 + 1, cx1),
            y1 = std::min(y1 + 1, cy1);
            if (x1 <= x0 || y1 <= y0) continue;
            const int c0 = std::clamp(static_cast<int>(x0) / Impl::kTile, 0, tx - 1);
            const int c1 = std::clamp(static_cast<int>(x1) / Impl::kTile, 0, tx - 1);
            const int r0 = std::clamp(static_cast<int>(y0) / Impl::kTile, 0, ty - 1);
            const int r1 = std::clamp(static_cast<int>(y1) / Impl::kTile, 0, ty - 1);
            for (int ry = r0; ry <= r1; ++ry)
                for (int rx = c0; rx <= c1; ++rx) {
                    std::uint64_t& t = m.newTileHash[static_cast<std::size_t>(ry) * tx + rx];
                    t = Mix(t, th);
                }
        }
    }
    // The changed tiles, as rectangles: runs along each row of tiles.
    std::vector<SDL_Rect> rects;
    std::size_t changed = 0;
    const bool all = !m.keptValid || m.tileHash.size() != tiles;
    for (int ry = 0; ry < ty; ++ry) {
        int run = -1;
        for (int rx = 0; rx <= tx; ++rx) {
            const std::size_t t = static_cast<std::size_t>(ry) * tx + rx;
            const bool dirty = rx < tx && (all || m.newTileHash[t] != m.tileHash[t]);
            if (dirty) ++changed;
            if (dirty && run < 0) run = rx;
            if (!dirty && run >= 0) {
                SDL_Rect rect{run * Impl::kTile, ry * Impl::kTile, (rx - run) * Impl::kTile, Impl::kTile};
                rect.w = std::min(rect.w, w - rect.x);
                rect.h = std::min(rect.h, h - rect.y);
                // A run under the same run of the row above makes that rectangle taller.
                if (!rects.empty() && rects.back().x == rect.x && rects.back().w == rect.w &&
                    rects.back().y + rects.back().h == rect.y)
                    rects.back().h += rect.h;
                else
                    rects.push_back(rect);
                run = -1;
            }
        }
    }
    m.tileHash.swap(m.newTileHash);
    m.keptValid = true;
    if (rects.empty()) {
        m.redrawnShare = 0;
        return false;
    }
    // SDL's software renderer rasterises a clipped triangle from the clip's corner, so a tile's
    // pixels would depend on where the redrawn rectangle starts: it redraws the whole frame.
    if (m.softwareRenderer) {
        rects.assign(1, SDL_Rect{0, 0, w, h});
        changed = tiles;
    }
    m.redrawnShare = tiles ? static_cast<float>(changed) / static_cast<float>(tiles) : 0;
    MergeRects(rects);

    SDL_SetRenderTarget(r, m.kept);
    auto q = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    auto& gv = m.vertices;
    gv.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) {
        const DrawVertex& v = src[i];
        const float k = m.premultiply ? v.a : 1.0f;
        gv[i] = {v.x, v.y, SDL_Color{q(v.r * k), q(v.g * k), q(v.b * k), q(v.a)}, v.u, v.v};
    }
    // Each batch's bounds, so a rectangle's pass leaves out the batches that miss it.
    auto& bounds = m.batchBounds;
    bounds.clear();
    for (const DrawBatch& b : batches) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        const std::size_t end = std::min<std::size_t>(std::size_t(b.firstIndex) + b.indexCount, idx.size());
        for (std::size_t i = b.firstIndex; i < end; ++i) {
            const DrawVertex& v = src[idx[i]];
            x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
        }
        // A pixel of margin, as for the tiles.
        bounds.push_back({x0 - 1, y0 - 1, x1 + 1, y1 + 1});
    }
    for (const SDL_Rect& rect : rects) {
        SDL_RenderSetClipRect(r, &rect);
        // Where opaque pictures paint every pixel (the sky), the clear colour would be filled for nothing.
        const bool hidden =
            m.cull && m.culler.HidesWhatIsUnder(static_cast<float>(rect.x), static_cast<float>(rect.y),
                                                static_cast<float>(rect.x + rect.w),
                                                static_cast<float>(rect.y + rect.h));
        if (!hidden) {
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, q(clear.r), q(clear.g), q(clear.b), q(clear.a));
            SDL_RenderFillRect(r, &rect);
        }
        if (gv.empty()) continue;
        for (std::size_t k = 0; k < batches.size(); ++k) {
            const DrawBatch& b = batches[k];
            const Impl::Bounds& bb = bounds[k];
            if (bb.x1 <= rect.x || bb.y1 <= rect.y || bb.x0 >= rect.x + rect.w || bb.y0 >= rect.y + rect.h)
                continue;
            SDL_Rect clip = rect;
            if (b.clip.enabled) {
                const SDL_Rect bc{static_cast<int>(b.clip.x0), static_cast<int>(b.clip.y0),
                                  std::max(0, static_cast<int>(b.clip.x1 - b.clip.x0)),
                                  std::max(0, static_cast<int>(b.clip.y1 - b.clip.y0))};
                if (!SDL_IntersectRect(&rect, &bc, &clip)) continue;
            }
            SDL_Texture* tex = b.page == 0 ? nullptr : m.Texture(b.page);
            const SDL_BlendMode mode = b.opaque ? SDL_BLENDMODE_NONE : m.blend;
            if (tex)
                SDL_SetTextureBlendMode(tex, mode);
            else
                SDL_SetRenderDrawBlendMode(r, mode);
            SDL_RenderSetClipRect(r, &clip);
            const int stride = sizeof(Impl::GpuVertex);
            SDL_RenderGeometryRaw(r, tex, &gv[0].x, stride, &gv[0].color, stride, &gv[0].u, stride,
                                  static_cast<int>(gv.size()), idx.data() + b.firstIndex,
                                  static_cast<int>(b.indexCount), 4);
        }
    }
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, m.blend);
    if (m.backBufferKept && m.backBufferCurrent && !all) {
        for (const SDL_Rect& rect : rects) SDL_RenderCopy(r, m.kept, &rect, &rect);
    } else {
        SDL_RenderCopy(r, m.kept, nullptr, nullptr);
        m.backBufferCurrent = true;
    }
    return true;
}

}  // namespace sc
