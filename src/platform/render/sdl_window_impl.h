#pragma once
// The desktop window's insides, shared by its files (sdl_window.cpp: opening, events, drawing;
// sdl_window_partial.cpp: partial redraws). Not for use elsewhere.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_culler.h"
#include "platform/render/texture_store.h"
#include "platform/render/window.h"

namespace sc {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool fullscreen = false;
    WindowGeometry windowed;  // kept while full screen
    struct PageTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int w = 0, h = 0;
    };
    std::unordered_map<std::uint32_t, PageTexture> textures;
    std::vector<SDL_GameController*> controllers;
    // Left stick as navigation keys: the direction each axis is held in (-1, 0, 1).
    int stickX = 0, stickY = 0;
    bool leftTrigger = false, rightTrigger = false;
    struct GpuVertex {
        float x, y;
        SDL_Color color;
        float u, v;
    };
    std::vector<GpuVertex> vertices;
    // The rasteriser behind the renderer may be the processor itself (Mesa under Xvfb): what
    // would not change a pixel is not sent.
    DrawCuller culler;
    bool cull = true;

    // Partial redraws (DrawChanged): the kept picture and a hash per tile of what the last
    // frame drew there.
    static constexpr int kTile = 64;
    SDL_Texture* kept = nullptr;
    int keptW = 0, keptH = 0;
    bool keptValid = false;
    bool softwareRenderer = false;
    // Whether the window's back buffer keeps its pixels from one present to the next, so only
    // the redrawn rectangles need copying to it: known of the processor-run GL rasterisers on
    // an X11 display, which present by copying the back buffer out. Other drivers may hand
    // back any older buffer (or none), so they get the whole picture every frame.
    bool backBufferKept = false;
    bool backBufferCurrent = false;  // it holds the last picture copied whole or in part
    std::vector<std::uint64_t> tileHash, newTileHash;
    struct Bounds {
        float x0, y0, x1, y1;
    };
    std::vector<Bounds> batchBounds;
    float redrawnShare = 0;

    ~Impl() {
        if (kept) SDL_DestroyTexture(kept);
        for (auto& [_, t] : textures)
            if (t.texture) SDL_DestroyTexture(t.texture);
        for (auto* c : controllers) SDL_GameControllerClose(c);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }

    SDL_Texture* Texture(std::uint32_t pageId) {
        TextureStore& store = TextureStore::Instance();
        const TexturePage* page = store.Page(pageId);
        if (!page) page = store.Page(0);
        PageTexture& t = textures[pageId];
        if (t.texture && (t.w != page->width || t.h != page->height)) {
            SDL_DestroyTexture(t.texture);
            t.texture = nullptr;
        }
        if (!t.texture) {
            SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, page->linear ? "linear" : "nearest");
            t.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          page->width, page->height);
            if (!t.texture) return nullptr;
            SDL_SetTextureBlendMode(t.texture, blend);
            t.w = page->width;
            t.h = page->height;
            t.version = 0;
        }
        if (t.version != page->version) Bring(t, pageId, *page);
        // The texture holds the page now: the store may let its own pixels go.
        store.Uploaded(pageId, t.version);
        return t.texture;
    }

    // Brings a texture up to its page's version.
    void Bring(PageTexture& t, std::uint32_t pageId, const TexturePage& page) {
        // An atlas page grows a picture at a time: send only what changed.
        int x0, y0, x1, y1;
        if (t.version != 0 && !page.rgba.empty() && page.ChangedSince(t.version, x0, y0, x1, y1)) {
            if (x1 > x0 && y1 > y0) {
                const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
                Upload(t.texture, &r, page.rgba.data() + (static_cast<size_t>(y0) * page.width + x0) * 4,
                       page.width * 4, x1 - x0, y1 - y0);
            }
        } else if (t.version != 0 && page.rgba.empty() && page.PiecesSince(t.version)) {
            // The page's pixels went after the last upload: the pictures added since come as pieces.
            for (const TexturePage::Piece& p : page.pieces) {
                if (p.version <= t.version) continue;
                const SDL_Rect r{p.x, p.y, p.w, p.h};
                Upload(t.texture, &r, p.rgba.data(), p.w * 4, p.w, p.h);
            }
        } else {
            const TexturePage* whole = TextureStore::Instance().PageWithPixels(pageId);
            if (!whole) whole = &page;
            Upload(t.texture, nullptr, whole->rgba.data(), whole->width * 4, whole->width, whole->height);
        }
        t.version = page.version;
    }

    // The renderer lost its textures (a device reset): every page is sent again when next drawn.
    void ForgetTextures() {
        for (auto& [_, t] : textures)
            if (t.texture) SDL_DestroyTexture(t.texture);
        textures.clear();
        if (kept) SDL_DestroyTexture(kept);
        kept = nullptr;
        keptValid = false;
    }

    // Pictures go to the renderer with premultiplied alpha and are blended as such: bilinear
    // filtering then no longer mixes in the colour of transparent texels (dark rims on every
    // picture's edge; the software renderer weights by alpha, and now both agree), and the
    // rasteriser has less to do. Straight alpha where the renderer cannot blend that way.
    bool premultiply = false;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::vector<std::uint8_t> scratch;

    void ChooseBlending() {
        const SDL_BlendMode over = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        SDL_Texture* probe =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        premultiply = probe && SDL_SetTextureBlendMode(probe, over) == 0 &&
                      SDL_SetRenderDrawBlendMode(renderer, over) == 0;
        if (probe) SDL_DestroyTexture(probe);
        blend = premultiply ? over : SDL_BLENDMODE_BLEND;
        SDL_SetRenderDrawBlendMode(renderer, blend);
    }

    // The rectangle (all of the texture when r is null) from straight-alpha pixels, a band of
    // rows at a time: a whole page premultiplied at once would be another page's worth.
    void Upload(SDL_Texture* tex, const SDL_Rect* r, const std::uint8_t* px, int pitch, int w, int h) {
        if (!premultiply) {
            SDL_UpdateTexture(tex, r, px, pitch);
            return;
        }
        const SDL_Rect all{0, 0, w, h};
        const SDL_Rect& area = r ? *r : all;
        const int band = std::max(1, static_cast<int>(kUploadBandBytes / (static_cast<size_t>(w) * 4)));
        scratch.resize(static_cast<size_t>(w) * std::min(band, h) * 4);
        for (int y0 = 0; y0 < h; y0 += band) {
            const int rows = std::min(band, h - y0);
            for (int y = 0; y < rows; ++y) {
                const std::uint8_t* s = px + static_cast<size_t>(y0 + y) * pitch;
                std::uint8_t* d = scratch.data() + static_cast<size_t>(y) * w * 4;
                for (int x = 0; x < w * 4; x += 4) {
                    const unsigned a = s[x + 3];
                    d[x] = static_cast<std::uint8_t>((s[x] * a + 127) / 255);
                    d[x + 1] = static_cast<std::uint8_t>((s[x + 1] * a + 127) / 255);
                    d[x + 2] = static_cast<std::uint8_t>((s[x + 2] * a + 127) / 255);
                    d[x + 3] = static_cast<std::uint8_t>(a);
                }
            }
            const SDL_Rect part{area.x, area.y + y0, w, rows};
            SDL_UpdateTexture(tex, &part, scratch.data(), w * 4);
        }
    }
    static constexpr std::size_t kUploadBandBytes = 256 * 1024;

    // Opens the controller at a device index unless it is open already.
    void OpenController(int deviceIndex) {
        if (!SDL_IsGameController(deviceIndex)) return;
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
        for (auto* c : controllers)
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return;
        if (auto* c = SDL_GameControllerOpen(deviceIndex)) controllers.push_back(c);
    }

    // Window coordinates to drawing pixels (they differ on high-DPI screens).
    void ToPixels(float& x, float& y) const {
        int ww = 1, wh = 1, pw = 1, ph = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &pw, &ph);
        x *= static_cast<float>(pw) / std::max(1, ww);
        y *= static_cast<float>(ph) / std::max(1, wh);
    }
};

}  // namespace sc
