#include "app/bootstrap/game_bootstrap.h"
#include "app/scene_builders/game_start.h"
#include "app/scene_builders/screen_builders.h"
#include "app/scene_builders/ui_kit.h"
#include "audio/audio_managers.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "persistence/data_manager.h"
#include "persistence/global_settings.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas_group.h"
#include "progression/account.h"
#include "screens/popups/popup_manager.h"
#include "screens/shell/screen_match_switcher.h"
#include "screens/shell/startup_manager.h"
#include "screens/shell/transition_controller.h"

namespace sc {

using namespace ui;

namespace {
bool g_openAudioDevices = false;
bool g_started = false;
}  // namespace

void SetOpenAudioDevices(bool open) { g_openAudioDevices = open; }

void AddGameAudio() {
    GameObject* managers = PersistentManagersObject();
    if (!managers) return;
    AudioManagerOptions options;
    options.dayNumber = [] { return Account::Instance() ? Account::Instance()->DayNumber() : 0; };
    options.openDevices = g_openAudioDevices;
    AddAudioManagers(managers, options);
}

void BuildStartupScene() {
    CreateManagers();
    BuildPersistentLayer();
    DataManager::Instance()->SetUpdateIngredientSkinList([] {
        if (TransitionController::Instance()) TransitionController::Instance()->UpdateIngredientSkinList();
    });

    Canvas* canvas = ScreenCanvas("StartupCanvas", MainCamera(Color{0.98f, 0.83f, 0.55f, 1}));
    // A warm glow behind the icon that darkens towards the corners, so the loading screen is
    // lit from its middle rather than a flat field of one colour.
    auto* glow = GameObject::Create("Glow")->AddComponent<MeshRenderer>();
    glow->sortingOrder = -100;
    auto mesh = std::make_shared<Mesh>();
    constexpr float kReach = 24;  // just past every window shape's view
    mesh->vertices = {
        {0, 2.5f, 0}, {-kReach, kReach, 0}, {kReach, kReach, 0}, {kReach, -kReach, 0}, {-kReach, -kReach, 0}};
    const Color middle{1.0f, 0.92f, 0.70f, 1}, edge{0.66f, 0.44f, 0.26f, 1};
    mesh->colors = {middle, edge, edge, edge, edge};
    mesh->triangles = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1};
    glow->mesh = mesh;
    // The game's picture while the data loads.
    Picture("Icon", canvas->transform(), "icon/stackchef", {0, 480}, {420, 420});

    auto* startup = GameObject::Create("Startup")->AddComponent<StartupManager>();
    startup->hooks = GameStartupHooks();
    startup->hooks.audio = [] {
        g_started = true;
        AddGameAudio();
    };
}

void EnsureGameStarted() {
    // The same steps as the start-up scene's, at once; the sound managers join below, with the
    // persistent layer that carries them.
    if (!g_started) {
        StartManagers();
        g_started = true;
    }
    BuildPersistentLayer();
    DataManager::Instance()->SetUpdateIngredientSkinList([] {
        if (TransitionController::Instance()) TransitionController::Instance()->UpdateIngredientSkinList();
    });
    if (TransitionController::Instance()) TransitionController::Instance()->UpdateIngredientSkinList();
    AddGameAudio();
}

void ForgetGameStartedForTests() { g_started = false; }

}  // namespace sc
