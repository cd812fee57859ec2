#include "platform/render/window.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/draw_culler.h"
#include "platform/render/texture_store.h"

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
            t.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, page->width,
                                          page->height);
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
        const SDL_BlendMode over =
            SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                       SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        premultiply = probe && SDL_SetTextureBlendMode(probe, over) == 0 && SDL_SetRenderDrawBlendMode(renderer, over) == 0;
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

namespace {

// Whether a good part of the rectangle (its top strip, where the title bar is) lies on a display.
bool OnSomeDisplay(int x, int y, int w, int h) {
    const SDL_Rect wanted{x, y, std::max(1, w), std::min(std::max(1, h), 48)};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{}, overlap{};
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        if (SDL_IntersectRect(&wanted, &bounds, &overlap) && overlap.w >= std::min(64, wanted.w) &&
            overlap.h >= std::min(16, wanted.h))
            return true;
    }
    return false;
}

}  // namespace

Window::Window() : _impl(std::make_unique<Impl>()) {}
Window::~Window() = default;

bool Window::IsWindowSystemUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

namespace {

// Pictures of a quarter megabyte or more come and go with the screens, in the game and in the
// GL driver alike. Each is mapped on its own, so what is freed goes back to the system at once,
// instead of glibc raising its threshold after the first big free and leaving later ones as
// holes in the heap.
void BigBuffersMappedOnTheirOwn() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& o, std::string* error) {
    BigBuffersMappedOnTheirOwn();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Touches already arrive as the primary pointer; the extra finger events are not used.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        if (error) *error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (o.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                   (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (o.placed && OnSomeDisplay(o.x, o.y, o.width, o.height)) {
        x = o.x;
        y = o.y;
    }
    w->_impl->window = SDL_CreateWindow(o.title.c_str(), x, y, o.width, o.height, flags);
    if (!w->_impl->window) {
        if (error) *error = std::string("window could not be opened: ") + SDL_GetError();
        return nullptr;
    }
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    w->_impl->renderer = SDL_CreateRenderer(w->_impl->window, -1, rflags);
    if (!w->_impl->renderer) w->_impl->renderer = SDL_CreateRenderer(w->_impl->window, -1, 0);
    if (!w->_impl->renderer) {
        if (error) *error = std::string("renderer could not be made: ") + SDL_GetError();
        return nullptr;
    }
    w->_impl->ChooseBlending();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) w->_impl->OpenController(i);
    return w;
}

WindowGeometry Window::WindowedGeometry() const {
    if (_impl->fullscreen) return _impl->windowed;
    WindowGeometry g;
    SDL_GetWindowPosition(_impl->window, &g.x, &g.y);
    SDL_GetWindowSize(_impl->window, &g.width, &g.height);
    return g;
}

int Window::ControllerCount() const { return static_cast<int>(_impl->controllers.size()); }

std::string Window::RendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_impl->renderer, &info) != 0) return "unknown";
    return info.name ? info.name : "unknown";
}

int Window::TargetWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_impl->renderer, &w, &h);
    return w;
}

int Window::TargetHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_impl->renderer, &w, &h);
    return h;
}

bool Window::IsFullscreen() const { return _impl->fullscreen; }

void Window::SetFullscreen(bool on) {
    if (on && !_impl->fullscreen) _impl->windowed = WindowedGeometry();
    if (SDL_SetWindowFullscreen(_impl->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) _impl->fullscreen = on;
}

namespace {

Key MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_F1: return Key::F1;
        case SDLK_F11: return Key::F11;
        case SDLK_F12: return Key::F12;
        case SDLK_z: return Key::Z;
        default:
            if (k >= SDLK_a && k < SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
            if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
            if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
                return static_cast<Key>(static_cast<int>(Key::Digit1) + (k - SDLK_KP_1));
            if (k == SDLK_KP_0) return Key::Digit0;
            return Key::Other;
    }
}

Key MapButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
        case SDL_CONTROLLER_BUTTON_A: return Key::Enter;
        case SDL_CONTROLLER_BUTTON_B: return Key::Escape;
        default: return Key::None;
    }
}

PadButton MapPadButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPadRight;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
        default: return PadButton::None;
    }
}

int MapMouseButton(Uint8 b) {
    if (b == SDL_BUTTON_LEFT) return 0;
    if (b == SDL_BUTTON_RIGHT) return 1;
    if (b == SDL_BUTTON_MIDDLE) return 2;
    return 3;
}

}  // namespace

std::vector<InputEvent> Window::PollEvents() {
    std::vector<InputEvent> out;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        InputEvent e;
        switch (ev.type) {
            case SDL_QUIT:
                out.push_back(InputEvent::Of(InputEventType::Quit));
                break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back(InputEvent::Of(InputEventType::FocusLost)); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back(InputEvent::Of(InputEventType::FocusGained)); break;
                    case SDL_WINDOWEVENT_MINIMIZED: out.push_back(InputEvent::Of(InputEventType::Minimized)); break;
                    case SDL_WINDOWEVENT_RESTORED: out.push_back(InputEvent::Of(InputEventType::Restored)); break;
                    case SDL_WINDOWEVENT_HIDDEN: out.push_back(InputEvent::Of(InputEventType::Hidden)); break;
                    case SDL_WINDOWEVENT_SHOWN: out.push_back(InputEvent::Of(InputEventType::Shown)); break;
                    case SDL_WINDOWEVENT_EXPOSED: out.push_back(InputEvent::Of(InputEventType::Exposed)); break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        e.type = InputEventType::Resized;
                        e.width = TargetWidth();
                        e.height = TargetHeight();
                        out.push_back(e);
                        break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                e.type = ev.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
                e.x = static_cast<float>(ev.button.x);
                e.y = static_cast<float>(ev.button.y);
                _impl->ToPixels(e.x, e.y);
                e.button = MapMouseButton(ev.button.button);
                out.push_back(e);
                break;
            case SDL_MOUSEMOTION:
                e.type = InputEventType::PointerMove;
                e.x = static_cast<float>(ev.motion.x);
                e.y = static_cast<float>(ev.motion.y);
                _impl->ToPixels(e.x, e.y);
                out.push_back(e);
                break;
            case SDL_MOUSEWHEEL: {
                e.type = InputEventType::Wheel;
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                e.x = static_cast<float>(mx);
                e.y = static_cast<float>(my);
                _impl->ToPixels(e.x, e.y);
                e.wheelX = ev.wheel.preciseX;
                e.wheelY = ev.wheel.preciseY;
                out.push_back(e);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                e.type = ev.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
                e.key = MapKey(ev.key.keysym.sym);
                e.alt = (ev.key.keysym.mod & KMOD_ALT) != 0;
                e.shift = (ev.key.keysym.mod & KMOD_SHIFT) != 0;
                e.ctrl = (ev.key.keysym.mod & KMOD_CTRL) != 0;
                e.repeat = ev.key.repeat != 0;
                if (e.type == InputEventType::KeyDown && !e.repeat &&
                    (e.key == Key::F11 || (e.key == Key::Enter && e.alt)))
                    SetFullscreen(!_impl->fullscreen);
                out.push_back(e);
                break;
            }
            case SDL_RENDER_DEVICE_RESET:
                // The renderer's textures are gone: they are made again from the store.
                _impl->ForgetTextures();
                out.push_back(InputEvent::Of(InputEventType::Exposed));
                break;
            case SDL_RENDER_TARGETS_RESET:
                _impl->keptValid = false;
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // Also sent at start-up for the controllers opened already: those stay as they are.
                _impl->OpenController(ev.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED: {
                auto& cs = _impl->controllers;
                for (auto it = cs.begin(); it != cs.end(); ++it) {
                    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != ev.cdevice.which) continue;
                    SDL_GameControllerClose(*it);
                    cs.erase(it);
                    break;
                }
                // A direction held on a stick that went away is let go, or it would stay pressed.
                if (cs.empty()) {
                    if (_impl->stickX != 0) out.push_back(InputEvent::KeyUp(_impl->stickX > 0 ? Key::Right : Key::Left));
                    if (_impl->stickY != 0) out.push_back(InputEvent::KeyUp(_impl->stickY > 0 ? Key::Down : Key::Up));
                    _impl->stickX = _impl->stickY = 0;
                }
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                // Pushing the stick past most of its travel presses a direction once; letting
                // it come back near the middle releases it.
                if (ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
                    ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
                    // A trigger pulled most of the way is a button press; let go, a release.
                    const bool left = ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
                    bool& pulled = left ? _impl->leftTrigger : _impl->rightTrigger;
                    const PadButton b = left ? PadButton::LeftTrigger : PadButton::RightTrigger;
                    if (!pulled && ev.caxis.value > 20000) {
                        pulled = true;
                        out.push_back(InputEvent::PadDown(b));
                    } else if (pulled && ev.caxis.value < 8000) {
                        pulled = false;
                        out.push_back(InputEvent::PadUp(b));
                    }
                    break;
                }
                const bool horizontal = ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
                if (!horizontal && ev.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
                int& held = horizontal ? _impl->stickX : _impl->stickY;
                const int v = ev.caxis.value;
                int now = held;
                if (v > 20000) now = 1;
                else if (v < -20000) now = -1;
                else if (v > -8000 && v < 8000) now = 0;
                if (now == held) break;
                auto keyOf = [&](int dir) {
                    if (horizontal) return dir > 0 ? Key::Right : Key::Left;
                    return dir > 0 ? Key::Down : Key::Up;  // the stick's y grows downwards
                };
                if (held != 0) out.push_back(InputEvent::KeyUp(keyOf(held)));
                if (now != 0) out.push_back(InputEvent::KeyDown(keyOf(now)));
                held = now;
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                e.type = ev.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
                e.key = MapButton(ev.cbutton.button);
                e.pad = MapPadButton(ev.cbutton.button);
                if (e.key != Key::None || e.pad != PadButton::None) out.push_back(e);
                break;
            default:
                break;
        }
    }
    return out;
}

void Window::BeginFrame(const ClearColor& c) {
    auto q = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    _impl->backBufferCurrent = false;  // drawn straight into, no longer the kept picture
    SDL_RenderSetClipRect(_impl->renderer, nullptr);
    SDL_SetRenderDrawColor(_impl->renderer, q(c.r), q(c.g), q(c.b), q(c.a));
    SDL_RenderClear(_impl->renderer);
}

void Window::Draw(const DrawList& list) {
    // The copies of released pictures go with them (a label's text page, a closed popup's art).
    for (auto it = _impl->textures.begin(); it != _impl->textures.end();) {
        const TexturePage* page = TextureStore::Instance().Page(it->first);
        if (it->first != 0 && (!page || !page->alive)) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _impl->textures.erase(it);
        } else {
            ++it;
        }
    }
    DrawCuller& culler = _impl->culler;
    if (_impl->cull) culler.Cull(list, TargetWidth(), TargetHeight());
    const auto& src = _impl->cull ? culler.Vertices() : list.Vertices();
    const auto& idx = _impl->cull ? culler.Indices() : list.Indices();
    const auto& batches = _impl->cull ? culler.Batches() : list.Batches();
    auto& gv = _impl->vertices;
    if (src.empty()) return;
    gv.resize(src.size());
    auto q = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (size_t i = 0; i < src.size(); ++i) {
        const DrawVertex& v = src[i];
        const float k = _impl->premultiply ? v.a : 1.0f;
        gv[i] = {v.x, v.y, SDL_Color{q(v.r * k), q(v.g * k), q(v.b * k), q(v.a)}, v.u, v.v};
    }
    SDL_Renderer* r = _impl->renderer;
    for (const DrawBatch& b : batches) {
        // Flat colour needs no texture: the white page times the colour is the colour, and the
        // rasteriser skips the sampling. Opaque batches are written without blending.
        SDL_Texture* tex = b.page == 0 ? nullptr : _impl->Texture(b.page);
        const SDL_BlendMode mode = b.opaque ? SDL_BLENDMODE_NONE : _impl->blend;
        if (tex)
            SDL_SetTextureBlendMode(tex, mode);
        else
            SDL_SetRenderDrawBlendMode(r, mode);

        if (b.clip.enabled) {
            SDL_Rect clip{static_cast<int>(b.clip.x0), static_cast<int>(b.clip.y0),
                          std::max(0, static_cast<int>(b.clip.x1 - b.clip.x0)),
                          std::max(0, static_cast<int>(b.clip.y1 - b.clip.y0))};
            SDL_RenderSetClipRect(r, &clip);
        } else {
            SDL_RenderSetClipRect(r, nullptr);
        }
        const int stride = sizeof(Impl::GpuVertex);
        SDL_RenderGeometryRaw(r, tex, &gv[0].x, stride, &gv[0].color, stride, &gv[0].u, stride,
                              static_cast<int>(gv.size()), idx.data() + b.firstIndex,
                              static_cast<int>(b.indexCount), 4);
    }
    SDL_SetRenderDrawBlendMode(r, _impl->blend);
    SDL_RenderSetClipRect(r, nullptr);
}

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
            state = Mix(Mix(Mix(Mix(state, Bits(b.clip.x0)), Bits(b.clip.y0)), Bits(b.clip.x1)), Bits(b.clip.y1));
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
                x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
            }
            // A pixel is drawn when its centre is inside: one pixel of margin covers rounding.
            x0 = std::max(x0 - 1, cx0), y0 = std::max(y0 - 1, cy0), x1 = std::min(x1 + 1, cx1), y1 = std::min(y1 + 1, cy1);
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
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, q(clear.r), q(clear.g), q(clear.b), q(clear.a));
        SDL_RenderFillRect(r, &rect);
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

void Window::SetCulling(bool on) { _impl->cull = on; }

std::size_t Window::TextureCount() const { return _impl->textures.size(); }

const DrawCuller* Window::Culler() const { return _impl->cull ? &_impl->culler : nullptr; }

void Window::EndFrame() {}

void Window::Present() { SDL_RenderPresent(_impl->renderer); }

std::vector<std::uint8_t> Window::ReadPixels() {
    int w = TargetWidth(), h = TargetHeight();
    std::vector<std::uint8_t> px(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(_impl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) != 0) return {};
    return px;
}

}  // namespace sc
