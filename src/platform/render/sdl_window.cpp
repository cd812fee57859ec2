/*
 * Opens a desktop window through SDL 2, turns its event queue into InputEvents and paints
 * DrawLists with SDL's renderer. Open sets up the process, then makes the window and its renderer,
 * and later calls share the Impl it filled. PollEvents changes that state as well: it switches
 * fullscreen, opens and closes controllers and drops lost textures. A frame goes through
 * BeginFrame, Draw and EndFrame and is shown by Present. Target sizes are in pixels, while the
 * remembered window geometry stays in SDL's window units.
 */
#include "platform/render/window.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/draw_culler.h"
#include "platform/render/sdl_window_impl.h"
#include "platform/render/texture_store.h"

namespace sc {

namespace {

// Whether a good part of the rectangle (its top strip, where the title bar is) lies on a display.
bool OnSomeDisplay(int x, int y, int w, int h) {
    // Only the top 48 units count, and at least 64 by 16 of them must lie on one display (less for
    // a smaller window). An 800 wide window at x = 1900 on a single 1920 wide display overlaps by
    // 20 and is refused. Sides are at least 1 because SDL finds no overlap with an empty
    // rectangle.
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
// Defaulted here and not in the header, because unique_ptr needs the complete Impl type to delete
// it.
Window::~Window() = default;

bool Window::IsWindowSystemUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

namespace {

// Pictures of a quarter megabyte or more come and go with the screens, in the game and in the
// GL driver alike. Each is mapped on its own, so what is freed goes back to the system at once,
// instead of glibc raising its threshold after the first big free and leaving later ones as
// holes in the heap.
void BigBuffersMappedOnTheirOwn() {
#ifdef __GLIBC__
    // Setting the threshold by hand also switches off glibc's own adjusting, so it stays at 262144
    // bytes.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

// A processor-run GL rasteriser starts a thread per core and wakes them all for every flush;
// the game's frames are small, and a few threads fill them in time for far less waking (a
// player's own setting stays).
void FewRasteriserThreads() { setenv("LP_NUM_THREADS", "4", 0); }

}  // namespace

// Returns null on failure, with the reason in `error` when the caller passed one. The allocator,
// environment and hint settings come first because they are read when the video system and the
// renderer start up; set later, they would miss this window.
std::unique_ptr<Window> Window::Open(const WindowOptions& o, std::string* error) {
    BigBuffersMappedOnTheirOwn();
    FewRasteriserThreads();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Touches already arrive as the primary pointer; the extra finger events are not used.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // "0" asks the X11 window manager to leave its compositor running; SDL by default requests the
    // bypass.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        if (error) *error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    // With high-DPI allowed, the drawing target can have more pixels than the window has units.
    // That is why target sizes are asked of the renderer and pointer positions are converted
    // before they are reported.
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (o.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                   (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    // A remembered place is used only while it can still be seen; after a display was unplugged
    // the window opens centred instead.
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
    // The second try drops every demand, so SDL may pick a software renderer, and vsync is not
    // asked for.
    if (!w->_impl->renderer) w->_impl->renderer = SDL_CreateRenderer(w->_impl->window, -1, 0);
    if (!w->_impl->renderer) {
        if (error) *error = std::string("renderer could not be made: ") + SDL_GetError();
        return nullptr;
    }
    w->_impl->ChooseBlending();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) w->_impl->OpenController(i);
    return w;
}

// In window units, fit to be passed to Open again. While fullscreen, SDL would report the
// fullscreen window, so the geometry saved by SetFullscreen is returned.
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

// In pixels: an 800 unit wide window on a display scaled by two gives 1600. PollEvents reports the
// same measure when the size changes.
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
    // Saved before the switch, while the flag is still false, so WindowedGeometry reads the live
    // window. Calling with true a second time must not overwrite it with the fullscreen size.
    if (on && !_impl->fullscreen) _impl->windowed = WindowedGeometry();
    // The flag follows only a switch SDL accepted, so a refused one leaves the old state. Desktop
    // fullscreen keeps the display's own mode.
    if (SDL_SetWindowFullscreen(_impl->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) _impl->fullscreen = on;
}

namespace {

// Works on SDL key codes, which follow the keyboard layout and not the key's place. The ranges
// need Key to list A to Y and Digit0 to Digit9 without gaps: SDLK_c is 2 past SDLK_a and becomes
// Key::A + 2. Z has its own case, so it need not follow Y.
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
            // SDL numbers the keypad 1 to 9 and then 0, so zero cannot join this range: keypad 5
            // becomes Digit1 + 4, and 0 is handled below.
            if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
                return static_cast<Key>(static_cast<int>(Key::Digit1) + (k - SDLK_KP_1));
            if (k == SDLK_KP_0) return Key::Digit0;
            return Key::Other;
    }
}

// Gives a pad the keyboard's meaning where there is one, so code that knows only keys can be
// steered with it. PollEvents puts this next to MapPadButton's answer in the same event.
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

// SDL counts left, middle, right as 1, 2, 3; here left is 0, right 1 and middle 2. Further buttons
// share 3 and cannot be told apart.
int MapMouseButton(Uint8 b) {
    if (b == SDL_BUTTON_LEFT) return 0;
    if (b == SDL_BUTTON_RIGHT) return 1;
    if (b == SDL_BUTTON_MIDDLE) return 2;
    return 3;
}

}  // namespace

// Empties SDL's queue and keeps its order. One SDL event can give no InputEvent, one, or two, as
// when a stick swings from one side to the other.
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
                    // Sent for changes by the user and by the program alike. The event's own
                    // numbers are window units, so the renderer is asked for pixels.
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
                // SDL gives the position in window units; the conversion changes both coordinates
                // in place.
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
                // The position is taken from the current mouse state, so it is where the pointer
                // is when the event is read.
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
                // Repeats are left out, or holding the key would flip the window back and forth.
                // The key press is still reported afterwards, so Alt+Enter also reaches the caller
                // as Enter with alt set.
                if (e.type == InputEventType::KeyDown && !e.repeat &&
                    (e.key == Key::F11 || (e.key == Key::Enter && e.alt)))
                    SetFullscreen(!_impl->fullscreen);
                out.push_back(e);
                break;
            }
            case SDL_RENDER_DEVICE_RESET:
                // The renderer's textures are gone: they are made again from the store.
                _impl->ForgetTextures();
                // Reported as an exposure because the picture is lost: a loop that leaves out
                // unchanged frames has to draw again.
                out.push_back(InputEvent::Of(InputEventType::Exposed));
                break;
            // Here the textures survive but what was drawn into target textures is gone, so only
            // the kept picture is marked invalid.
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
                    // On removal `which` is an instance id, while on arrival it is a device index,
                    // so the pad is found by comparing ids. The loop stops after erase, which
                    // makes the iterator unusable.
                    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != ev.cdevice.which) continue;
                    SDL_GameControllerClose(*it);
                    cs.erase(it);
                    break;
                }
                // A direction held on a stick that went away is let go, or it would stay pressed.
                if (cs.empty()) {
                    // The held direction is shared by all pads, so it is let go only when the last
                    // one has left.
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
                    // Two thresholds keep a trembling trigger from firing again and again: from
                    // rest, 21000 presses, 15000 then changes nothing, and 7000 releases.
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
                // Starts from the held direction, so values between the two thresholds keep it.
                // From rest, 12000 does nothing; after 25000 has pressed Right, 12000 keeps it and
                // 3000 releases it.
                int now = held;
                if (v > 20000) now = 1;
                else if (v < -20000) now = -1;
                else if (v > -8000 && v < 8000) now = 0;
                // The axis reports many small movements; only a change of direction goes on to
                // send keys.
                if (now == held) break;
                auto keyOf = [&](int dir) {
                    if (horizontal) return dir > 0 ? Key::Right : Key::Left;
                    return dir > 0 ? Key::Down : Key::Up;  // the stick's y grows downwards
                };
                // The old direction is released before the new one is pressed, so a jump from
                // 25000 to -25000 gives Right up and then Left down, never both held.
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
                // One event carries both meanings: A arrives as Key::Enter with PadButton::A, X as
                // Key::None with PadButton::X. A button neither table knows, such as the guide
                // button, is dropped.
                if (e.key != Key::None || e.pad != PadButton::None) out.push_back(e);
                break;
            default:
                break;
        }
    }
    return out;
}

void Window::BeginFrame(const ClearColor& c) {
    // Clamps and then rounds to the nearest byte: 0.5 becomes 128, and 1.7 becomes 255 instead of
    // wrapping round.
    auto q = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    _impl->backBufferCurrent = false;  // drawn straight into, no longer the kept picture
    SDL_RenderSetClipRect(_impl->renderer, nullptr);
    SDL_SetRenderDrawColor(_impl->renderer, q(c.r), q(c.g), q(c.b), q(c.a));
    SDL_RenderClear(_impl->renderer);
}

// Frees textures of dead pages, picks the culled or the plain list, converts its vertices to SDL's
// layout and then sends one geometry call per batch in list order, which keeps the sorting.
void Window::Draw(const DrawList& list) {
    // The copies of released pictures go with them (a label's text page, a closed popup's art).
    for (auto it = _impl->textures.begin(); it != _impl->textures.end();) {
        const TexturePage* page = TextureStore::Instance().Page(it->first);
        // Page 0 is exempt, whatever the store says of it. erase already returns the next entry,
        // so only the other branch advances.
        if (it->first != 0 && (!page || !page->alive)) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _impl->textures.erase(it);
        } else {
            ++it;
        }
    }
    DrawCuller& culler = _impl->culler;
    // The culler's vertices, indices and batches belong together, so all three below are taken
    // from the same side; mixing them would point indices at the wrong vertices.
    if (_impl->cull) culler.Cull(list, TargetWidth(), TargetHeight());
    const auto& src = _impl->cull ? culler.Vertices() : list.Vertices();
    const auto& idx = _impl->cull ? culler.Indices() : list.Indices();
    const auto& batches = _impl->cull ? culler.Batches() : list.Batches();
    auto& gv = _impl->vertices;
    // Nothing to draw, and &gv[0] below needs at least one vertex. The texture clean-up above has
    // already run.
    if (src.empty()) return;
    gv.resize(src.size());
    auto q = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (size_t i = 0; i < src.size(); ++i) {
        const DrawVertex& v = src[i];
        // When premultiplying, colour is scaled by alpha and alpha itself is left alone: red 1 at
        // alpha 0.5 is stored as 128 with alpha 128.
        const float k = _impl->premultiply ? v.a : 1.0f;
        gv[i] = {v.x, v.y, SDL_Color{q(v.r * k), q(v.g * k), q(v.b * k), q(v.a)}, v.u, v.v};
    }
    SDL_Renderer* r = _impl->renderer;
    for (const DrawBatch& b : batches) {
        // Flat colour needs no texture: the white page times the colour is the colour, and the
        // rasteriser skips the sampling. Opaque batches are written without blending.
        SDL_Texture* tex = b.page == 0 ? nullptr : _impl->Texture(b.page);
        const SDL_BlendMode mode = b.opaque ? SDL_BLENDMODE_NONE : _impl->blend;
        // SDL takes the blend mode from the texture when there is one and from the renderer
        // otherwise, so it is set on whichever this batch uses. It is set for every batch, as the
        // previous one may have left another mode.
        if (tex)
            SDL_SetTextureBlendMode(tex, mode);
        else
            SDL_SetRenderDrawBlendMode(r, mode);

        if (b.clip.enabled) {
            // The corners are cut to whole pixels, and an inverted clip gets size 0 instead of a
            // negative one.
            SDL_Rect clip{static_cast<int>(b.clip.x0), static_cast<int>(b.clip.y0),
                          std::max(0, static_cast<int>(b.clip.x1 - b.clip.x0)),
                          std::max(0, static_cast<int>(b.clip.y1 - b.clip.y0))};
            SDL_RenderSetClipRect(r, &clip);
        } else {
            SDL_RenderSetClipRect(r, nullptr);
        }
        const int stride = sizeof(Impl::GpuVertex);
        // Position, colour and texture place sit in one struct, so the three pointers share a
        // stride. Indices count from the start of the whole vertex array, which is why each batch
        // passes all vertices and only its own slice of indices. The final 4 is the size of one
        // index in bytes.
        SDL_RenderGeometryRaw(r, tex, &gv[0].x, stride, &gv[0].color, stride, &gv[0].u, stride,
                              static_cast<int>(gv.size()), idx.data() + b.firstIndex,
                              static_cast<int>(b.indexCount), 4);
    }
    // Leaves the renderer with the usual blending and no clip, so the last batch's settings do not
    // leak into later drawing.
    SDL_SetRenderDrawBlendMode(r, _impl->blend);
    SDL_RenderSetClipRect(r, nullptr);
}

void Window::SetCulling(bool on) { _impl->cull = on; }

std::size_t Window::TextureCount() const { return _impl->textures.size(); }

// Null while culling is off, because the culler would then still hold the results of an earlier
// frame.
const DrawCuller* Window::Culler() const { return _impl->cull ? &_impl->culler : nullptr; }

// Nothing is left to finish here; showing the frame is a separate step, so it can still be read
// back first.
void Window::EndFrame() {}

// SDL treats the back buffer's content as undefined after this, so the next frame must not count
// on finding the old picture there.
void Window::Present() { SDL_RenderPresent(_impl->renderer); }

// Reads the current target, so it belongs after Draw and before Present. RGBA32 means the bytes
// lie in R, G, B, A order on any processor, with rows packed at w * 4 bytes. A failed read gives
// an empty vector.
std::vector<std::uint8_t> Window::ReadPixels() {
    int w = TargetWidth(), h = TargetHeight();
    std::vector<std::uint8_t> px(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(_impl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) != 0) return {};
    return px;
}

}  // namespace sc
