#pragma once
// A 1080 x 1920 screen (one canvas unit per pixel, canvas (0, 0) at the centre) with a camera,
// a canvas and an event system; input is fed through whole frames as from the window, and the
// cues the widgets raise are recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/haptic_and_sound_manager.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/skeleton/interface_skeleton.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"

namespace sc {

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        Input::Reset();
        Input::SetScreenSize(1080, 1920);
        Camera::SetTargetSize(1080, 1920);
        cues.clear();
        HapticAndSoundManager::SetCueListener([this](const std::string& cue) { cues.push_back(cue); });
        GameObject* cam = GameObject::Create("Camera");
        camera = cam->AddComponent<Camera>();
        canvas = Canvas::Create("Canvas", camera);
        events = EventSystem::Create();
    }
    void TearDown() override {
        HapticAndSoundManager::SetCueListener(nullptr);
        Engine::ResetForTests();
        Input::Reset();
        Camera::SetTargetSize(0, 0);
    }

    GameObject* Box(const std::string& name, Vector2 pos, Vector2 size, Transform* parent = nullptr) {
        GameObject* go = CreateUIObject(name, parent ? parent : canvas->transform());
        auto* rt = go->transformAs<RectTransform>();
        rt->SetSize(size);
        rt->SetAnchoredPosition(pos);
        return go;
    }
    // Canvas position to window pixels (y down).
    static InputEvent At(InputEvent e, Vector2 c) {
        e.x = 540 + c.x;
        e.y = 960 - c.y;
        return e;
    }
    void Move(Vector2 c) { Send(At(InputEvent::PointerMove(0, 0), c)); }
    void Down(Vector2 c) { Send(At(InputEvent::PointerDown(0, 0), c)); }
    void Up(Vector2 c) { Send(At(InputEvent::PointerUp(0, 0), c)); }
    void Tap(Vector2 c) {
        Down(c);
        Up(c);
    }
    void Key(sc::Key k) {
        Send(InputEvent::KeyDown(k));
        Send(InputEvent::KeyUp(k));
    }
    // A frame as the window runs it: this frame's key and button flags start fresh.
    void Send(const InputEvent& e) {
        Input::BeginFrame();
        Input::Feed(e);
        Engine::Frame(kFrame);
    }
    // Whole frames of 1/60 s for about this long.
    static void Wait(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) {
            Input::BeginFrame();
            Engine::Frame(kFrame);
        }
    }
    int CueCount(const std::string& cue) const {
        int n = 0;
        for (const auto& c : cues) n += c == cue;
        return n;
    }

    static constexpr float kFrame = 1.0f / 60;
    std::vector<std::string> cues;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

}  // namespace sc
