#pragma once
// A developer capture tool. Z keeps a 256 x 256 capture of the camera's view in `textures`;
// F12 writes what the window shows as a PNG into the data folder's "screenshots" folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/game_object.h"

namespace sc {

class ScreenshotHandler : public Behaviour {
public:
    struct Capture {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgb;  // 24-bit, rows top to bottom
    };

    // The one on screen, or nullptr.
    static ScreenshotHandler* Instance() { return _instance; }
    std::vector<Capture> textures;

    void TakeScreenshot(int width, int height);
    // Moves the camera over a world point and captures 360 x 360 there.
    static void TakeScreenshot(Vector2 point);
    // Writes the window-sized view into the screenshots folder; the file's path, or "" after
    // one error line.
    std::filesystem::path SaveScreenshot();

    static std::filesystem::path ScreenshotsFolder();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    static inline ScreenshotHandler* _instance = nullptr;
    void OnCameraRendered();
    static std::vector<std::uint8_t> RenderView(int width, int height);
    bool _takeScreenshotOnNextFrame = false;
    int _width = 0, _height = 0;
    int _hook = 0;
};

}  // namespace sc
