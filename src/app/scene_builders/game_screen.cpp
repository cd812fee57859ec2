// The play screen: the place's scenery, the camera rig that follows the dish, the recipe scroll,
// the customers with their plates from the pools, the button panel, and the HUD over it all
// (time bar, combo badges, day banner, the day's sign, the fail flash, pause and help).
#include "app/scene_builders/game_screen_autoplay.h"
#include "app/scene_builders/game_start.h"
#include "app/scene_builders/screen_builders.h"
#include "app/scene_builders/ui_kit.h"
#include "characters/rabbit.h"
#include "characters/rabbit_template.h"
#include "characters/rabbits_controller.h"
#include "persistence/global_settings.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/skeleton/world_skeleton.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "playfield/ingredient.h"
#include "playfield/ingredient_button.h"
#include "playfield/ingredient_panel.h"
#include "playfield/object_pooler.h"
#include "playfield/plate.h"
#include "playfield/playfield_prefabs.h"
#include "playfield/playfield_sorting.h"
#include "playfield/recipe_scroll.h"
#include "progression/account.h"
#include "screens/day/bonus_day_signs.h"
#include "screens/day/combo_canvas_controller.h"
#include "screens/day/day_bot.h"
#include "screens/day/day_label_controller.h"
#include "screens/day/fail_edge_effect.h"
#include "screens/day/game_screen_controller.h"
#include "screens/day/game_screen_progress_bar.h"
#include "screens/day/game_screen_progress_bar_controller.h"
#include "screens/day/tutorial_mode_helper.h"
#include "screens/shell/screen_match_switcher.h"
#include "widgets/animated_button.h"
#include "widgets/back_button.h"
#include "widgets/camera_controller.h"
#include "widgets/image_rotator.h"
#include "widgets/play_column.h"
#include "widgets/progress_bar_particles.h"
#include "widgets/temp_label.h"

namespace sc {

using namespace ui;

namespace {

std::optional<GameScreenAutoplay> g_autoplay;

// The wrong-tap glow's insets from the canvas: the panel's height below, the HUD's top row above.
constexpr float kFailEdgeBottom = 420;
constexpr float kFailEdgeTop = 235;

// A badge that pops with a number: its fade group, the popping root, the back, icon and text.
TempLabel* Badge(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                 const std::string& icon, Color back) {
    GameObject* go = Box(name, parent, anchor, pos, size);
    auto* group = go->AddComponent<CanvasGroup>();
    GameObject* root = Box("Root", go->transform(), {0.5f, 0.5f}, {0, 0}, size);
    GameObject* backGo = Box("Back", root->transform(), {0.5f, 0.5f}, {0, 0}, size);
    Image* backImg = Picture(backGo, "ui/slider_fill", Image::Type::Sliced, 24);
    backImg->color = back;
    Image* iconImg = Picture("Icon", root->transform(), icon, {-size.x * 0.5f + size.y * 0.55f, 2},
                             {size.y * 0.85f, size.y * 0.85f});
    auto* label = go->AddComponent<TempLabel>();
    label->canvasGroup = group;
    label->root = root->transform();
    label->comboBack = backImg;
    label->icon = iconImg;
    label->comboNumber =
        Title(root->transform(), "", size.y * 0.55f, {size.y * 0.4f, 2}, {size.x - size.y, size.y});
    return label;
}

GameScreenProgressBarController* TimeBar(Transform* parent) {
    GameObject* barGo = Box("TimeBar", parent, {0.5f, 1}, {30, -150}, {620, 80});
    barGo->AddComponent<TopPanelOffsetForScreen>();
    Picture(barGo, "ui/progress_bar_frame", Image::Type::Sliced, 40);
    auto filled = [&](const char* name, const char* art, Vector2 pos, Vector2 size) {
        Image* img = Picture(name, barGo->transform(), art, pos, size);
        img->type = Image::Type::Filled;
        img->fillMethod = Image::FillMethod::Horizontal;
        img->fillOrigin = 0;
        return img;
    };
    Image* fill = filled("Fill", "ui/progress_bar_fill", {0, 0}, {580, 48});
    Image* fillTop = filled("FillTop", "ui/progress_bar_fill_top", {0, 10}, {580, 22});
    fillTop->color = Color{1, 1, 1, 0.55f};
    Image* edge = Picture("Edge", barGo->transform(), "ui/progress_bar_edge", {290, 0}, {48, 56});

    ProgressBarParticles* particles = BarSparkles(barGo->transform(), {290, 0});

    auto* bar = barGo->AddComponent<GameScreenProgressBar>();
    bar->filler = fill;
    bar->fillerTop = fillTop;
    bar->edge = edge;
    bar->minAmount = 0.04f;
    bar->progressBarParticles = particles;
    bar->mainColor = Color{0.45f, 0.80f, 0.30f, 1};

    // The clock (or the boss's face) riding on the bar's end.
    GameObject* iconGo = Box("Icon", barGo->transform(), {0.5f, 0.5f}, {265, 4}, {120, 130});
    auto* iconImg = Picture(iconGo, "ui/icon_time");
    auto* rotator = iconGo->AddComponent<ImageRotator>();
    rotator->image = iconImg;

    auto* controller = barGo->AddComponent<GameScreenProgressBarController>();
    controller->progressBar = bar;
    controller->iconRotator = rotator;
    controller->timeIcon = Sprite::FromArt("ui/icon_time");
    controller->happyIcon = Sprite::FromArt("ui/face_happy");
    controller->normalIcon = Sprite::FromArt("ui/face_normal");
    controller->sadIcon = Sprite::FromArt("ui/face_sad");
    return controller;
}

DayLabelController* DayLabel(Transform* parent) {
    // The backdrop dims the whole screen behind the banner.
    Image* background =
        Picture("DayLabelBackground", parent, "ui/day_banner_background", {0, 0}, {1080, 1920});
    Rt(background->gameObject())->FillParent(-200, -200, -200, -200);
    background->color = Color{0.12f, 0.07f, 0.04f, 0.45f};
    GameObject* go = Box("DayLabel", parent, {0.5f, 0.5f}, {0, 180}, {1080, 600});
    auto line = [&](int i, float y, Vector2 size, float fontSize) {
        Image* back = Picture("Back" + std::to_string(i), go->transform(),
                              "ui/day_banner_back_" + std::to_string(i), {0, y}, size);
        // Sliced between the pointed ends, so a band can grow with its text.
        back->sprite = back->sprite.WithBorder(70, 0, 70, 0);
        back->type = Image::Type::Sliced;
        Text* text = Title(go->transform(), "", fontSize, {0, y + 4},
                           {size.x - 2 * DayLabelController::kBandEnd, size.y});
        text->gameObject()->name = "Text" + std::to_string(i);
        return std::pair<Image*, Text*>(back, text);
    };
    auto [b1, t1] = line(1, 150, {640, 150}, 92);
    auto [b2, t2] = line(2, 0, {560, 130}, 76);
    auto [b3, t3] = line(3, -135, {560, 130}, 76);
    b1->color = Color{0.36f, 0.22f, 0.13f, 1};
    auto* label = go->AddComponent<DayLabelController>();
    label->back1 = b1;
    label->back2 = b2;
    label->back3 = b3;
    label->text1 = t1;
    label->text2 = t2;
    label->text3 = t3;
    label->background = background;
    return label;
}

BonusDaySigns* Sign(Transform* parent) {
    GameObject* go = Box("BonusDaySign", parent, {0.5f, 1}, {0, -248}, {480, 72});
    go->AddComponent<TopPanelOffsetForScreen>();
    Image* back = Picture(go, "ui/slider_fill", Image::Type::Sliced, 24);
    Text* text = Title(go->transform(), "", 40, {0, 2}, {450, 68});
    auto* sign = go->AddComponent<BonusDaySigns>();
    sign->back = back;
    sign->text = text;
    return sign;
}

}  // namespace

void SetGameScreenAutoplay(std::optional<GameScreenAutoplay> autoplay) { g_autoplay = autoplay; }
const std::optional<GameScreenAutoplay>& GameScreenAutoplayOptions() { return g_autoplay; }

void BuildGameScreen() {
    EnsureGameStarted();
    // What the day's plates and rabbits draw from starts afresh: a day plays the same whatever
    // was played before it in this run (so its replay can play it again).
    Plate::ResetSharedDraws();
    Rabbit::ResetDayDraws();

    SortingLayer::AddBelowDefault("Background");
    const int interfaceLayer = playfield_sorting::InterfaceLayer();

    // The camera rig keeps the panel's top edge clear of the world and follows the dish.
    GameObject* rigGo = GameObject::Create("CameraRig");
    GameObject* camGo = GameObject::Create("Main Camera", rigGo->transform());
    camGo->transform()->SetLocalPosition({0, 0, -10});
    Camera* camera = camGo->AddComponent<Camera>();
    camera->backgroundColor = Color::FromRGBA32(0x9FD3EAFF);

    Canvas* canvas = Canvas::Create("GameCanvas", camera);
    canvas->sortingLayer = interfaceLayer;
    canvas->gameObject()->AddComponent<ScreenMatchSwitcher>();
    Transform* root = canvas->transform();
    GameObject* panelGo = playfield_prefabs::MakeIngredientPanel(root);
    auto* panel = panelGo->GetComponent<IngredientPanel>();

    auto* rig = rigGo->AddComponent<CameraController>();
    rig->canvas = canvas->rectTransform();
    if (Transform* edge = panelGo->transform()->Find("Edge"))
        rig->canvasBorder = dynamic_cast<RectTransform*>(edge);

    playfield_prefabs::MakeGround();

    GameObject* poolerGo = GameObject::Create("ObjectPooler");
    auto* pooler = poolerGo->AddComponent<ObjectPooler>();
    pooler->AddPool({Ingredient::POOL_TAG, playfield_prefabs::MakeIngredient, 160, true});
    pooler->AddPool({Plate::POOL_TAG, playfield_prefabs::MakePlate, 3, true});
    pooler->AddPool({Rabbit::POOL_TAG, rabbit_template::MakeRabbit, 3, true});

    // The customers stand at the counter.
    GameObject* crowdGo = GameObject::Create("RabbitsController");
    crowdGo->transform()->SetPosition({0, 1.3f, 0});
    auto* crowd = crowdGo->AddComponent<RabbitsController>();

    GameObject* scrollGo = Instantiate(playfield_prefabs::MakeRecipeScroll);
    auto* scroll = scrollGo->GetComponent<RecipeScroll>();

    // The HUD over the panel.
    auto* timeBar = TimeBar(root);
    // The corner buttons and badges keep to a column over the play area on wide windows.
    Transform* hud = PlayColumn::Create("HudColumn", root);
    AnimatedButton* pause = RoundButton("pause", hud, {0, 1}, {110, -150}, 150);
    pause->gameObject()->AddComponent<TopPanelOffsetForScreen>();
    pause->gameObject()->AddComponent<BackButton>();  // Escape or B pauses the day
    AnimatedButton* help = RoundButton("help", hud, {1, 1}, {-110, -150}, 150);
    help->gameObject()->AddComponent<TopPanelOffsetForScreen>();
    for (AnimatedButton* b : {pause, help}) b->UpdateInteractable(true, false);

    auto* combo = canvas->gameObject()->AddComponent<ComboCanvasController>();
    combo->comboLabel = Badge("ComboBadge", hud, {0, 1}, {175, -360}, {250, 100}, "ui/icon_combo",
                              Color{0.98f, 0.78f, 0.35f, 1});
    combo->comboLabel->prefixString = "x";
    combo->rewardLabel = Badge("RewardBadge", hud, {0, 1}, {430, -360}, {230, 100}, "ui/icon_coin",
                               Color{0.98f, 0.78f, 0.35f, 1});
    combo->rewardLabel->prefixString = "+";
    for (TempLabel* l : {combo->comboLabel, combo->rewardLabel})
        l->gameObject()->AddComponent<TopPanelOffsetForScreen>();
    combo->usualComboSprite = Sprite::FromArt("ui/icon_combo");
    combo->softSprite = Sprite::FromArt("ui/icon_coin");
    combo->hardSprite = Sprite::FromArt("ui/icon_gem");

    BonusDaySigns* sign = Sign(root);
    DayLabelController* dayLabel = DayLabel(root);

    // The wrong-tap glow frames the play area only: between the panel's top edge and the HUD's
    // top row, so the time bar, the buttons and the rest of the HUD stay readable.
    GameObject* edgeGo = Box("FailEdge", root, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    Rt(edgeGo)->SetAnchors({0, 0}, {1, 1});
    Rt(edgeGo)->FillParent(0, kFailEdgeBottom, 0, kFailEdgeTop);
    Image* edgeImg = Picture(edgeGo, "ui/fail_edge", Image::Type::Sliced, 110);
    edgeImg->color = Color{1, 1, 1, 0.8f};
    auto* failEdge = edgeImg->gameObject()->AddComponent<FailEdgeEffect>();
    failEdge->image = edgeImg;

    GameObject* controllerGo = GameObject::Create("GameScreenController");
    auto* controller = controllerGo->AddComponent<GameScreenController>();
    controller->recipeScroll = scroll;
    controller->ingredientPanel = panel;
    controller->rabbitsController = crowd;
    controller->cameraController = rig;
    controller->dayLabelController = dayLabel;
    controller->failEdgeEffect = failEdge;
    controller->comboCanvasController = combo;
    controller->progressBarController = timeBar;
    controller->bonusDaySigns = sign;
    controller->pauseButton = pause;
    controller->helpButton = help;

    auto* tutorialMode = controllerGo->AddComponent<TutorialModeHelper>();
    tutorialMode->disable = {pause->gameObject(), help->gameObject(), timeBar->gameObject(),
                             sign->gameObject()};
    tutorialMode->ingredientPanel = panel ? panel->buttonsRoot : nullptr;
    tutorialMode->cameraController = rig;

    if (g_autoplay) {
        auto* bot = controllerGo->AddComponent<DayBot>();
        bot->accuracy = g_autoplay->accuracy;
        bot->reaction = g_autoplay->reaction;
        bot->Seed(g_autoplay->seed);
    }
}

}  // namespace sc
