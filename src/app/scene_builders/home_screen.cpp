#include "app/scene_builders/game_start.h"
#include "app/scene_builders/screen_builders.h"
#include "app/scene_builders/ui_kit.h"
#include "characters/rabbit.h"
#include "characters/rabbit_template.h"
#include "characters/rabbits_home_screen_controller.h"
#include "persistence/global_settings.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/skeleton/world_skeleton.h"
#include "playfield/object_pooler.h"
#include "progression/account.h"
#include "screens/home/home_screen_controller.h"
#include "screens/home/update_dot.h"
#include "screens/popups/popup_manager.h"
#include "screens/shell/screen_match_switcher.h"
#include "screens/top_bar/top_labels_controller.h"
#include "widgets/animated_button.h"
#include "widgets/play_column.h"
#include "widgets/text_button.h"
#include "widgets/view_width_keeper.h"

namespace sc {

using namespace ui;

namespace {

// Rabbits walking at once, at most.
constexpr int kStrollerCount = 4;
// The feet of the nearest strollers; farther ones walk up to one unit higher. They walk along
// the shopfront, above the play button, never behind it.
constexpr float kStrollerFeetY = -5.7f;
// Above the scenery's back layer (-100) and its leaves, below the canvas (0).
constexpr int kStrollerGroupOrder = -10;

UpdateDot* Dot(AnimatedButton* button) {
    GameObject* go = Box("NewDot", button->transform(), {0.5f, 0.5f}, {95, 95}, {70, 70});
    Picture(go, "ui/new_dot");
    return go->AddComponent<UpdateDot>();
}

// The daily challenge above the play button: its caption, and under it the date and the streak.
void BuildDailyButton(HomeScreenController* home, Transform* root) {
    GameObject* daily = Box("Daily", root, {0.5f, 0}, {0, 640}, {440, 200});
    home->dailyButton = CaptionButton("daily", daily->transform(), {0, 20}, 330);
    // The date and the streak sit on a pill of their own, readable over any shopfront.
    GameObject* pill = Box("DailyLine", daily->transform(), {0.5f, 0.5f}, {0, -62}, {400, 54});
    Picture(pill, "ui/slider_track", Image::Type::Sliced, 24)->color = Color{0.24f, 0.15f, 0.09f, 0.62f};
    home->dailyLabel = Title(daily->transform(), "", 34, {0, -62}, {440, 48});
}

}  // namespace

void BuildHomeScreen() {
    EnsureGameStarted();
    // The home screen's controller brings in the place's scenery.
    Camera* camera = MainCamera(Color{0.55f, 0.80f, 0.95f, 1});
    camera->gameObject()->AddComponent<ViewWidthKeeper>();

    // The strollers come from the scene's pool; its size caps how many walk at once.
    auto* pooler = GameObject::Create("ObjectPooler")->AddComponent<ObjectPooler>();
    pooler->pools = {{Rabbit::POOL_TAG, rabbit_template::MakeRabbit, kStrollerCount, false}};

    // They walk along the pavement. As a group they draw over the scenery and under the
    // screen's canvas and the popups, whatever their own orders (0-100 by depth).
    GameObject* rabbitsGo = GameObject::Create("RabbitsHomeScreen");
    rabbitsGo->transform()->SetLocalPosition({0, kStrollerFeetY, 0});
    rabbitsGo->AddComponent<SortingGroup>()->sortingOrder = kStrollerGroupOrder;
    auto* rabbits = rabbitsGo->AddComponent<RabbitsHomeScreenController>();

    Canvas* canvas = ScreenCanvas("HomeCanvas", camera);
    // The buttons and counters keep to a column over the place on wide windows.
    Transform* root = PlayColumn::Create("HomeColumn", canvas->transform());

    auto* home = canvas->gameObject()->AddComponent<HomeScreenController>();
    home->mainCamera = camera;
    home->rabbitsHomeScreenController = rabbits;
    rabbits->homeScreenController = home;
    home->topLabelsController = BuildTopLabels(root, false);

    home->playButton = RoundButton("play", root, {0.5f, 0}, {0, 245}, 300);
    home->mapButton = RoundButton("map", root, {0.5f, 0}, {-320, 175}, 190);
    home->outfitButton = RoundButton("outfits", root, {0.5f, 0}, {320, 175}, 190);
    // The corner buttons sit below the sun of the sky's picture, beside the sign.
    home->questButton = RoundButton("quests", root, {0, 1}, {120, -760}, 170);
    home->questButton->gameObject()->AddComponent<TopPanelOffsetForScreen>();
    home->questButton->gameObject()->AddComponent<SceneryAnchored>();
    home->settingsButton = RoundButton("settings", root, {1, 1}, {-120, -760}, 170);
    home->settingsButton->gameObject()->AddComponent<TopPanelOffsetForScreen>();
    home->settingsButton->gameObject()->AddComponent<SceneryAnchored>();
    home->mapButtonUpdateDot = Dot(home->mapButton);
    home->outfitButtonUpdateDot = Dot(home->outfitButton);
    home->questButtonUpdateDot = Dot(home->questButton);
    BuildDailyButton(home, root);
}

}  // namespace sc
