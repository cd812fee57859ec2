#pragma once
// The game started headless in a 540 x 960 window with a fresh data folder, for the quest,
// outfit, map and achievement screens: frames, taps where the player sees a widget, the cues.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_bootstrap.h"
#include "app/scene_registry.h"
#include "app/screens/screen_builders.h"
#include "audio/haptic_and_sound_manager.h"
#include "persistence/data_manager.h"
#include "persistence/global_settings.h"
#include "persistence/quest_meta_data.h"
#include "platform/core/engine.h"
#include "platform/core/object_world.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/services/wall_clock.h"
#include "platform/ui/canvas.h"
#include "progression/account.h"

namespace sc {

namespace fs = std::filesystem;

class ProgressionScreens : public ::testing::Test {
public:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("stackchef-prog-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        Paths::SetDataDirOverride(dir);
        WallClock::SetFixed(QuestMetaData::TicksFromUnixSeconds(1'800'000'000.0));
        Random::Seed(7);
        Engine::ResetForTests();
        GlobalSettings::ResetToStartValues();
        Account::IS_BOSSFIGHT_WON_RIGHT_NOW = false;
        Input::Reset();
        Input::SetScreenSize(540, 960);
        Camera::SetTargetSize(540, 960);
        GlobalSettings::SetScreenSize(540, 960);
        HapticAndSoundManager::SetCueListener([this](const std::string& cue) { cues.push_back(cue); });
        ForgetGameStartedForTests();
        RegisterScenes();
    }
    void TearDown() override {
        HapticAndSoundManager::SetCueListener(nullptr);
        Engine::ResetForTests();
        StopManagers();
        Input::Reset();
        Camera::SetTargetSize(0, 0);
        WallClock::UseSystemClock();
        fs::remove_all(dir);
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::BeginFrame();
            Engine::Frame(1.0f / 60);
        }
    }
    static void Wait(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    static bool WaitForScene(const std::string& name, double limit = 5) {
        for (int i = 0; i < limit * 60; ++i) {
            Frames(1);
            if (SceneManager::GetActiveScene()->name() == name) return true;
        }
        return false;
    }
    // The screen position of an element's middle, in window pixels (origin top left).
    static Vector2 ScreenPoint(Component* element) {
        Canvas::UpdateAll();
        auto* rt = element->gameObject()->transformAs<RectTransform>();
        Vector3 c[4];
        rt->GetWorldCorners(c);
        const Vector3 mid{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0};
        const Vector3 px = Camera::main()->WorldToScreenPoint(mid);
        return {px.x, static_cast<float>(Camera::main()->pixelHeight()) - px.y};
    }
    // A tap where the player sees the element (the press, the release, a frame each).
    static void Tap(Component* element) {
        const Vector2 p = ScreenPoint(element);
        for (auto e :
             {InputEvent::PointerMove(0, 0), InputEvent::PointerDown(0, 0), InputEvent::PointerUp(0, 0)}) {
            e.x = p.x;
            e.y = p.y;
            Input::BeginFrame();
            Input::Feed(e);
            Engine::Frame(1.0f / 60);
        }
    }
    // The first component of a kind in the loaded scenes (inactive objects too).
    template <class T>
    static T* Find() {
        for (GameObject* root : ObjectWorld::Roots()) {
            if (root->IsDestroyRequested()) continue;
            if (T* t = root->GetComponentInChildren<T>(true)) return t;
        }
        return nullptr;
    }
    int Count(const std::string& cue) const {
        return static_cast<int>(std::count(cues.begin(), cues.end(), cue));
    }
    // The game as the start-up leaves it, then straight into a screen.
    void Open(const std::string& scene) {
        SceneManager::LoadScene(scene);
        Frames(2);
    }
    // A screen reached the way the player reaches it, after the start-up and home.
    void StartToHome() {
        SceneManager::LoadScene("Startup");
        ASSERT_TRUE(WaitForScene("HomeScreen"));
        Wait(1.0);
    }

    fs::path dir;
    std::vector<std::string> cues;
};

}  // namespace sc
