#pragma once
// The game as the start-up leaves it, headless in a 540 x 960 window with a fresh data folder:
// frames, taps where the player sees a widget, the music track, the cues and the popup on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/bootstrap/game_bootstrap.h"
#include "app/scene_builders/game_start.h"
#include "app/scene_builders/scene_registry.h"
#include "audio/haptic_and_sound_manager.h"
#include "audio/music_manager.h"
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
#include "progression/additional_quest_data.h"
#include "screens/day/result_paper_controller.h"
#include "screens/day/result_popup.h"
#include "screens/day/session_results.h"
#include "screens/home/home_screen_controller.h"
#include "screens/popups/fail_popup.h"
#include "screens/popups/message_popup.h"
#include "screens/popups/new_ingredient_popup.h"
#include "screens/popups/new_level_popup.h"
#include "screens/popups/pause_panel_controller.h"
#include "screens/popups/pause_popup.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/settings_popup.h"
#include "screens/popups/small_paper_controller.h"
#include "screens/shell/transition_controller.h"
#include "screens/top_bar/level_progress_bar.h"
#include "screens/top_bar/top_labels_controller.h"
#include "widgets/animated_button.h"
#include "widgets/counter_label.h"
#include "widgets/text_button.h"

namespace sc {

namespace fs = std::filesystem;

class ScreensFixture : public ::testing::Test {
public:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("stackchef-screens-" + std::string(info->test_suite_name()) + "-" +
                                           std::string(info->name()) + "-" + std::to_string(::getpid()));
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
        GlobalSettings::SetScreenSize(1080, 1920);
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
    // A key press as the keyboard or a controller sends it (down and up, a frame each).
    static void PressKey(Key k) {
        for (auto e : {InputEvent::KeyDown(k), InputEvent::KeyUp(k)}) {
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
    std::string MusicTrack() const {
        MusicManager* m = MusicManager::Instance();
        if (!m) return "";
        if (m->bossfightMusicPlayer.IsPlaying() && m->bossfightMusicPlayer.clip)
            return m->bossfightMusicPlayer.clip->name;
        return m->mainMusicPlayer.IsPlaying() && m->mainMusicPlayer.clip ? m->mainMusicPlayer.clip->name : "";
    }
    int Count(const std::string& cue) const {
        return static_cast<int>(std::count(cues.begin(), cues.end(), cue));
    }
    // Which popup is showing now (its game object is active), by the manager's fields.
    std::string Showing() const {
        PopupManager* m = PopupManager::Instance();
        const std::pair<Popup*, const char*> all[] = {{m->resultPopup, "result"},
                                                      {m->newLevelPopup, "new_level"},
                                                      {m->newIngredientPopup, "new_ingredient"},
                                                      {m->failPopup, "fail"},
                                                      {m->messagePopup, "message"},
                                                      {m->settingsPopup, "settings"}};
        for (auto [p, name] : all)
            if (p && p->gameObject()->activeSelf()) return name;
        return "";
    }
    // Presses through every popup of a day's end and records their order.
    std::vector<std::string> PressThrough() {
        std::vector<std::string> order;
        for (int guard = 0; guard < 12 && SceneManager::GetActiveScene()->name() != "HomeScreen"; ++guard) {
            Wait(5.5);  // the 0.5 s request, the 4 s delay and the fly-in
            const std::string now = Showing();
            if (now.empty()) continue;
            order.push_back(now);
            PopupManager* m = PopupManager::Instance();
            if (now == "result") {
                Tap(m->resultPopup->resultPaperController->okButton);  // skip the counting
                Wait(1.5);
                Tap(m->resultPopup->resultPaperController->okButton);
            } else {
                SmallPaperController* paper = now == "new_level" ? m->newLevelPopup->smallPaperController
                                              : now == "fail"    ? m->failPopup->smallPaperController
                                                              : m->newIngredientPopup->smallPaperController;
                Tap(paper->button);
                if (now == "new_level") {
                    Wait(1.5);
                    Tap(paper->button);
                }
            }
            Wait(1.2);
        }
        return order;
    }
    // Straight into a screen, without the start-up's wait.
    void Open(const std::string& scene) {
        SceneManager::LoadScene(scene);
        Frames(2);
    }
    // The home screen after a start-up from nothing.
    void StartToHome() {
        SceneManager::LoadScene("Startup");
        ASSERT_TRUE(WaitForScene("HomeScreen"));
        Wait(1.0);
    }
    // Ends a day the way the play screen does: report it, then the popups and home.
    // From the play button: the day's music as the play screen starts and ends it, the report to
    // the account, then the popups. `trackDuringDay` is what plays while the day runs.
    void FinishDay(const ResultData& result, std::string* trackDuringDay = nullptr) {
        Account& a = TheAccount();
        // A stand-in for the play screen: its camera, nothing else.
        SceneManager::Register("GameScreen",
                               [] { GameObject::Create("Main Camera")->AddComponent<Camera>(); });
        Tap(HomeScreenController::Instance()->playButton);
        ASSERT_TRUE(WaitForScene("GameScreen"));
        MusicManager::GameScreenEntrance(result.sessionType);
        Wait(6);
        if (trackDuringDay) *trackDuringDay = MusicTrack();
        MusicManager::GameScreenEnd();
        const RewardData reward(result, a.Level());
        a.NewSessionPlayed(result.sessionType, result.bonusType, result, reward, AdditionalQuestData());
        SessionResults::Show(result, reward, a.PreviousAccountState, a.LastUnlockedIngredient,
                             a.LocationId());
    }

    fs::path dir;
    std::vector<std::string> cues;
};

}  // namespace sc
