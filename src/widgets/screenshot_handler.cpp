/*
 * Captures the camera's view in two ways that share RenderView. TakeScreenshot only stores a size
 * and raises a flag; the hook that OnEnable adds to the draw phase later takes the capture and
 * appends it to the list in memory. SaveScreenshot renders at once and writes a PNG.
 */
#include "widgets/screenshot_handler.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/software_renderer.h"
#include "platform/resources/resources.h"

namespace sc {

void ScreenshotHandler::Awake() { _instance = this; }

void ScreenshotHandler::OnDestroy() {
    // A newer handler may have taken the slot in Awake; destroying the older one must not clear
    // it.
    if (_instance == this) _instance = nullptr;
}

void ScreenshotHandler::OnEnable() {
    // The hook holds a handle, not a bare pointer, and looks the handler up on each call.
    Handle<ScreenshotHandler> self(this);
    // After the frame has been drawn.
    _hook = Engine::AddSystem(
        FramePhase::Draw,
        [self] {
            if (ScreenshotHandler* s = self.Get()) s->OnCameraRendered();
        },
        100);
}

void ScreenshotHandler::OnDisable() {
    if (_hook) Engine::RemoveSystem(_hook);
    // Zero means no hook, so a repeated disable removes nothing.
    _hook = 0;
}

void ScreenshotHandler::Update() {
    if (Input::GetKeyDown(Key::Z)) TakeScreenshot(256, 256);
    if (Input::GetKeyDown(Key::F12)) SaveScreenshot();
}

void ScreenshotHandler::TakeScreenshot(int width, int height) {
    if (width <= 0 || height <= 0) return;
    // One request is held at a time: a second one before the next draw replaces the size and still
    // yields a single capture.
    _width = width;
    _height = height;
    _takeScreenshotOnNextFrame = true;
}

void ScreenshotHandler::TakeScreenshot(Vector2 point) {
    // Tested first so that the camera does not move when nobody can take the capture.
    if (!_instance) return;
    if (Camera* cam = Camera::main()) cam->transform()->SetPosition({point.x, point.y, -1});
    Instance()->TakeScreenshot(360, 360);
}

std::vector<std::uint8_t> ScreenshotHandler::RenderView(int width, int height) {
    // The view is drawn offscreen at the asked size; the cameras then go back to the window's.
    Camera* cam = Camera::main();
    const int keepW = cam ? cam->pixelWidth() : 0, keepH = cam ? cam->pixelHeight() : 0;
    SoftwareRenderer renderer(width, height);
    DrawList list;
    FrameRenderer::Render(renderer, list);
    if (keepW > 0 && keepH > 0) Camera::SetTargetSize(keepW, keepH);
    return renderer.Pixels();
}

void ScreenshotHandler::OnCameraRendered() {
    if (!_takeScreenshotOnNextFrame) return;
    // Lowered before rendering, so one request gives one capture.
    _takeScreenshotOnNextFrame = false;
    std::vector<std::uint8_t> rgba = RenderView(_width, _height);
    Capture c;
    c.width = _width;
    c.height = _height;
    // The cast makes the product a size_t from the first factor on; 256 x 256 reserves 196608
    // bytes.
    c.rgb.reserve(static_cast<size_t>(_width) * _height * 3);
    // Four bytes are read per pixel and the fourth, alpha, is dropped.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        c.rgb.insert(c.rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    textures.push_back(std::move(c));
}

std::filesystem::path ScreenshotHandler::ScreenshotsFolder() {
    return Resources::PersistentDataFolder() / "screenshots";
}

std::filesystem::path ScreenshotHandler::SaveScreenshot() {
    Camera* cam = Camera::main();
    const int w = cam ? cam->pixelWidth() : Input::ScreenWidth();
    const int h = cam ? cam->pixelHeight() : Input::ScreenHeight();
    if (w <= 0 || h <= 0) return {};
    std::error_code ec;
    const std::filesystem::path folder = ScreenshotsFolder();
    std::filesystem::create_directories(folder, ec);
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::filesystem::path file = folder / (std::string("stackchef-") + stamp + ".png");
    // The stamp is only exact to the second, so further files within one second get "-2", "-3" and
    // so on. If the lookup itself fails, exists returns false, the loop ends and ec carries the
    // error to the test below.
    for (int n = 2; std::filesystem::exists(file, ec); ++n)
        file = folder / (std::string("stackchef-") + stamp + "-" + std::to_string(n) + ".png");
    if (ec || !WritePng(file.string(), w, h, RenderView(w, h))) {
        Log::Error("Screenshot could not be written to " + folder.string());
        return {};
    }
    Log::Info("Screenshot saved: " + file.string());
    return file;
}

}  // namespace sc
