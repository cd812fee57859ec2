// The "MapScreen" scene: the land with the five places' cards along its road, drifting clouds,
// the balances and the way home.
#include <cmath>

#include "app/scene_builders/game_start.h"
#include "app/scene_builders/progression_kit.h"
#include "app/scene_builders/screen_builders.h"
#include "characters/location_view_rabbit.h"
#include "characters/rabbit_bone_controller.h"
#include "characters/rabbit_skeleton_names.h"
#include "persistence/global_settings.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "playfield/playfield_skeleton_names.h"
#include "progression/account.h"
#include "screens/map/best_day_button.h"
#include "screens/map/circular_text_bender.h"
#include "screens/map/interactive_cloud.h"
#include "screens/map/location_view.h"
#include "screens/map/map_controller.h"
#include "screens/map/map_screen_controller.h"
#include "screens/map/point_of_view_reactor.h"
#include "screens/map/scroll_rect_controller.h"
#include "screens/shell/screen_match_switcher.h"
#include "screens/top_bar/currency_panel.h"
#include "screens/top_bar/price_button.h"
#include "widgets/animated_button.h"
#include "widgets/back_button.h"
#include "widgets/focus_listener.h"
#include "widgets/progress_bar.h"
#include "widgets/pulse_scaler.h"

namespace sc {

using namespace ui;

namespace {

constexpr float kLandHeight = 3800;
// Room above the land's top (its mirror shows there), so the last card scrolls clear of the
// balances at the top of the screen.
constexpr float kTopPad = 320;
// A card's dish: each ingredient stands a step above the one under it (the pizza's toppings
// lie on its base, so its column barely rises; a taco's filling stays in its shell), and its graphic is one
// canvas unit tall, the unit its pivot is measured in.
constexpr float kDishStep[5] = {14, 14, 4, 7, 14};
constexpr float kDishUnit = 1;
// Card centres, from the land's top, for places 0 to 4.
constexpr float kCardY[5] = {3300, 2600, 1900, 1200, 500};

GameObject* Sparkles(Transform* parent) {
    GameObject* root = Box("ParticleRoot", parent, {0.5f, 0.5f}, {0, 0}, {10, 10});
    const float spots[][2] = {{-300, 200}, {290, 120}, {-260, -160}, {300, -230}, {0, 330}};
    for (int i = 0; i < 5; ++i) {
        GameObject* star =
            Box("Sparkle", root->transform(), {0.5f, 0.5f}, {spots[i][0], spots[i][1]}, {56, 56});
        Picture(star, "ui/icon_experience")->color = Color{1, 0.96f, 0.7f, 1};
        auto* pulse = star->AddComponent<PulseScaler>();
        pulse->from = 0.45f;
        pulse->to = 1.1f;
        pulse->duration = 0.7f + 0.2f * static_cast<float>(i % 3);
    }
    return root;
}

LocationView* Card(Transform* content, int id, ScrollRectController* scroll, RectTransform* screen) {
    const float x = id % 2 ? 220.0f : -220.0f;
    GameObject* go =
        Box("Location" + std::to_string(id), content, {0.5f, 1}, {x, -kCardY[id] - kTopPad}, {700, 860});
    auto* view = go->AddComponent<LocationView>();
    view->scrollRectController = scroll;
    auto* reactor = go->AddComponent<PointOfViewReactor>();
    reactor->target = screen;
    reactor->influence = 0.35f;
    view->pointOfViewReactor = reactor;

    view->backCircle = Picture("BackCircle", go->transform(), "map/back_circle_full", {0, 0}, {680, 680});
    view->backCircleFull = Sprite::FromArt("map/back_circle_full");
    view->backCircleLocked = Sprite::FromArt("map/back_circle_locked");

    GameObject* circle = Box("CircleRoot", go->transform(), {0.5f, 0.5f}, {0, 0}, {600, 600});
    view->circleRoot = circle->transform();
    view->skyImage =
        Picture("Sky", circle->transform(), "map/map_sky_" + std::to_string(id), {0, 0}, {452, 452});
    GameObject* rabbitRoot = Box("RabbitRoot", circle->transform(), {0.5f, 0.5f}, {-60, -190}, {10, 10});
    view->rabbitRoot = rabbitRoot->transform();
    GameObject* rabbit = Box("Rabbit", rabbitRoot->transform(), {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* rabbitSkeleton = rabbit->AddComponent<InterfaceSkeleton>();
    rabbitSkeleton->skeletonName = skeletons::location_view_rabbit::kFile;
    rabbitSkeleton->startingSkin = skeletons::rabbit::BodySkin(0);
    rabbitSkeleton->raycastTarget = false;
    rabbit->transform()->SetLocalScale({0.62f, 0.62f, 1});
    rabbit->AddComponent<RabbitBoneController>()->skeletonAnimation = rabbitSkeleton;
    view->rabbit = rabbit->AddComponent<LocationViewRabbit>();
    view->rabbit->skeletonAnimation = rabbitSkeleton;

    // The dish: a column from the rabbit's plate up, each graphic one step above the one
    // before (the container's top edge stands over the plate).
    GameObject* dish = Box("IngredientContainer", circle->transform(), {0.5f, 0.5f}, {105, -150}, {120, 30});
    Rt(dish)->SetPivot({0.5f, 1});
    Rt(dish)->SetAnchoredPosition({105, -150});
    auto* column = dish->AddComponent<VerticalLayoutGroup>();
    column->spacing = -(kDishStep[id] + kDishUnit);
    column->paddingTop = 45;  // the card's dishTopAboveSeat: the column starts on the plate
    column->childAlignment = 0.5f;
    for (int k = 0; k < 11; ++k) {
        GameObject* g = Box(k < 10 ? "Ingredient0" + std::to_string(k) : "Ingredient10", dish->transform(),
                            {0.5f, 0}, {0, 0}, {10, kDishUnit});
        auto* sk = g->AddComponent<InterfaceSkeleton>();
        sk->skeletonName = skeletons::ingredient::kFile;
        sk->raycastTarget = false;
    }
    view->ingredientContainer = Rt(dish);

    Picture("Ring", circle->transform(), "map/location_card_" + std::to_string(id), {0, 0}, {600, 600});
    view->circleLockedIcon =
        Picture("CircleLock", circle->transform(), "map/map_circle_lock", {0, 0}, {444, 444});
    view->lockedIcon = Picture("Lock", circle->transform(), "map/map_lock", {200, 200}, {160, 200});
    view->particleRoot = Sparkles(go->transform())->transform();
    view->particles = view->particleRoot->gameObject();

    // The card catches taps over its circle.
    GameObject* hit = Box("Button", go->transform(), {0.5f, 0.5f}, {0, 0}, {600, 600});
    Image* hitImg = Picture(hit, "");
    hitImg->color = Color{1, 1, 1, 0};
    hitImg->raycastTarget = true;
    auto* button = hit->AddComponent<Button>();
    button->transition = Selectable::Transition::None;
    button->targetGraphic = hitImg;
    view->button = button;
    hit->AddComponent<FocusListener>()->onFocus = [view] { view->OnFocused(); };

    GameObject* label = Box("LabelRoot", go->transform(), {0.5f, 0.5f}, {0, -250}, {520, 150});
    view->labelRoot = label->transform();
    Picture("Ribbon", label->transform(), "map/card_ribbon", {0, 0}, {520, 150});
    view->titleText = Title(label->transform(), "", 45, {0, -18}, {480, 70}, kInk);
    view->titleText->SetEffects(TextEffects{});
    view->titleBender = label->AddComponent<CircularTextBender>();
    view->titleBender->source = view->titleText;

    view->progressBar = Bar(go->transform(), {0, -365}, {400, 64}, 36);
    // The marker stands on the bar where the next place opens.
    view->lockedProgressBar = Box("ProgressMarker", view->progressBar->transform(), {0.5f, 0.5f},
                                  {-180 + 360 * 0.4f, 14}, {30, 66});
    Rt(view->lockedProgressBar)->SetPivot({0.5f, 0});
    Picture(view->lockedProgressBar, "map/map_progress_lock_bar");
    view->lockedProgressIcon =
        Box("ProgressLock", view->progressBar->transform(), {0.5f, 0.5f}, {230, 6}, {64, 80});
    Picture(view->lockedProgressIcon, "map/map_progress_lock");

    view->purchaseButton = Price(go->transform(), {0, -370}, 330);
    // Where the price would be, on a place that cannot be bought yet: what opens it.
    GameObject* hint = Box("UnlockHint", go->transform(), {0.5f, 0.5f}, {0, -385}, {560, 110});
    Picture(hint, "ui/slider_track", Image::Type::Sliced, 24)->color = Color{1, 0.97f, 0.9f, 0.92f};
    view->unlockHintText = Body(hint->transform(), "", 32, kInk, {0, 0}, {520, 96});
    view->unlockHintText->bestFit = true;
    view->unlockHint = hint;
    hint->SetActive(false);

    // The place's best day, over the circle on the card's outer side (away from its neighbour).
    const float side = id % 2 ? 1.0f : -1.0f;
    auto* best = go->AddComponent<BestDayButton>();
    best->locationId = id;
    // What the day was stands over the button, in two lines (its taps, its kind).
    best->button = CaptionButton("best_day", go->transform(), {side * 130, 385}, 280);
    best->caption = Body(go->transform(), "", 30, kInk, {side * 130, 478}, {360, 84});
    best->caption->bestFit = true;
    best->Refresh();
    return view;
}

GameObject* Cloud(Transform* content, const std::string& art, Vector2 pos, Vector2 size,
                  RectTransform* screen) {
    GameObject* holder = Box("Cloud", content, {0.5f, 1}, {pos.x, pos.y - kTopPad}, size);
    auto* reactor = holder->AddComponent<PointOfViewReactor>();
    reactor->target = screen;
    reactor->influence = 0.5f;
    GameObject* img = Box("Image", holder->transform(), {0.5f, 0.5f}, {0, 0}, size);
    auto* cloud = img->AddComponent<InteractiveCloud>();
    cloud->image = Picture(img, art);
    cloud->pointOfViewReactor = reactor;
    return holder;
}

}  // namespace

void BuildMapScreen() {
    EnsureGameStarted();
    Camera* camera = MainCamera(Color{0.62f, 0.84f, 0.93f, 1});
    Canvas* canvas = ScreenCanvas("MapCanvas", camera);
    Transform* root = canvas->transform();
    RectTransform* screenRect = canvas->rectTransform();

    // The scrolled land, as tall as its picture, its top at the screen's top.
    GameObject* view = Stretch("MapView", root);
    Image* viewHit = Picture(view, "");
    viewHit->color = Color{1, 1, 1, 0};
    viewHit->raycastTarget = true;
    GameObject* content = CreateUIObject("MapContent", view->transform());
    RectTransform* c = Rt(content);
    c->SetAnchors({0.5f, 1}, {0.5f, 1});
    c->SetPivot({0.5f, 1});
    c->SetSize({1080, kLandHeight + kTopPad});
    c->SetAnchoredPosition({0, 0});
    Picture("Land", content->transform(), "map/map_land", {0, -kTopPad - kLandHeight * 0.5f},
            {1080, kLandHeight}, {0.5f, 1});
    // The land mirrored beside itself (landscape and square windows are wider than it), above and
    // below (the room above the last card, the overshoot as the map opens), so no bare colour
    // shows around it.
    for (int across : {-2, -1, 0, 1, 2})
        for (int down : {-1, 0, 1}) {
            if (across == 0 && down == 0) continue;
            Image* copy = Picture("LandMirror", content->transform(), "map/map_land",
                                  {1080.0f * across, -kTopPad - kLandHeight * (0.5f + down)},
                                  {1080, kLandHeight}, {0.5f, 1});
            copy->transform()->SetLocalScale({across % 2 ? -1.0f : 1.0f, down ? -1.0f : 1.0f, 1});
        }

    auto* scroll = view->AddComponent<ScrollRectController>();
    auto* sr = view->AddComponent<ScrollRect>();
    sr->content = c;
    sr->horizontal = false;
    sr->vertical = false;
    sr->scrollSensitivity = 80;
    scroll->scrollRect = sr;
    scroll->mapContent = c;
    scroll->canvasRect = screenRect;

    auto* map = view->AddComponent<MapController>();
    scroll->mapController = map;
    for (int i = 0; i < 5; ++i)
        map->locationViews.push_back(Card(content->transform(), i, scroll, screenRect));
    // Clouds drift on the side of the road that has no card.
    Cloud(content->transform(), "map/map_cloud_1", {-330, -2640}, {420, 220}, screenRect);
    Cloud(content->transform(), "map/map_cloud_2", {340, -1960}, {320, 170}, screenRect);
    Cloud(content->transform(), "map/map_cloud_3", {-300, -1220}, {520, 250}, screenRect);
    Cloud(content->transform(), "map/map_cloud_2", {330, -560}, {320, 170}, screenRect);
    Cloud(content->transform(), "map/map_cloud_1", {350, -3330}, {420, 220}, screenRect);

    auto* screen = canvas->gameObject()->AddComponent<MapScreenController>();
    screen->mainCamera = camera;
    screen->mapController = map;
    const TopBar bar = BackAndBalances(root);
    screen->backButton = bar.backButton;
    screen->softCurrencyPanel = bar.softCurrencyPanel;
    screen->hardCurrencyPanel = bar.hardCurrencyPanel;
}

}  // namespace sc
