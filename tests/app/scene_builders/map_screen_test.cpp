// The map headless: which cards are for sale, buying a place, choosing it, and what the home
// screen shows afterwards.
#include <fstream>
#include <map>

#include "app/scene_builders/game_start.h"
#include "app/scene_builders/screens_fixture.h"
#include "characters/rabbit_skeleton_names.h"
#include "persistence/accessibility_settings.h"
#include "persistence/location_data.h"
#include "platform/services/replay_viewer.h"
#include "platform/skeleton/world_skeleton.h"
#include "platform/ui/layout_group.h"
#include "progression/achievement_manager.h"
#include "progression/quest_manager.h"
#include "screens/day/day_recorder.h"
#include "screens/home/home_screen_controller.h"
#include "screens/map/best_day_button.h"
#include "screens/map/location.h"
#include "screens/map/location_manager.h"
#include "screens/map/location_view.h"
#include "screens/map/map_controller.h"
#include "screens/map/map_screen_controller.h"
#include "screens/map/scenery_skeleton_names.h"
#include "screens/shell/transition_controller.h"
#include "screens/top_bar/price_button.h"
#include "screens/top_bar/top_labels_controller.h"
#include "widgets/progress_bar.h"

namespace sc {
namespace {

class MapScreen : public ScreensFixture {
protected:
    MapController* Map() { return Find<MapController>(); }
    LocationView* Card(int i) { return Map()->locationViews[static_cast<size_t>(i)]; }
};

TEST_F(MapScreen, AFreshGameHasOnlyTheFirstPlaceAndTheRestAreNotForSale) {
    Open("MapScreen");
    ASSERT_NE(Map(), nullptr);
    LocationView* first = Card(0);
    EXPECT_TRUE(first->data()->isPurchased);
    EXPECT_TRUE(first->skyImage->gameObject()->activeSelf());
    EXPECT_FALSE(first->purchaseButton->gameObject()->activeSelf());
    // Location 0 still holds back the next one: the marker shows.
    EXPECT_TRUE(first->lockedProgressBar->activeSelf());
    EXPECT_EQ(first->progressBar->text->text(), "0%");
    EXPECT_EQ(first->shownIngredientCount(), 4);
    EXPECT_FLOAT_EQ(first->ingredientContainer->sizeDelta().y, 30);
    for (int i = 1; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Card(i)->data()->isLockedForPurchase);
        EXPECT_TRUE(Card(i)->circleLockedIcon->gameObject()->activeSelf());
        EXPECT_FALSE(Card(i)->purchaseButton->gameObject()->activeSelf());
        // Its name, and what opens it where the price would be.
        EXPECT_TRUE(Card(i)->labelRoot->gameObject()->activeSelf());
        EXPECT_FALSE(Card(i)->titleText->text().empty());
        ASSERT_NE(Card(i)->unlockHint, nullptr);
        EXPECT_TRUE(Card(i)->unlockHint->activeSelf());
        EXPECT_EQ(Card(i)->unlockHintText->text(), "Cook more at the previous place to unlock");
    }
    EXPECT_FALSE(first->unlockHint->activeSelf());
}

TEST_F(MapScreen, RabbitsAndDishesFollowEachPlacesLevel) {
    EnsureGameStarted();
    Account& a = TheAccount();
    auto& places = DataManager::Instance()->GetLocationDataList();
    for (auto& p : places) p.isPurchased = true;
    const int levels[5] = {0, 3, 5, 9, 10};
    for (int i = 0; i < 5; ++i) {
        a.SetLocationId(i);
        a.SetLevel(levels[i]);
    }
    a.SetLocationId(0);
    Open("MapScreen");
    const int fatness[5] = {0, 1, 2, 4, 4};
    const int shown[5] = {4, 6, 7, 10, 10};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Card(i)->rabbitFatness(), fatness[i]);
        ASSERT_TRUE(Card(i)->rabbitSkeleton()->IsValid());
        EXPECT_EQ(Card(i)->rabbitSkeleton()->skeleton()->GetSkin()->Name(),
                  skeletons::rabbit::BodySkin(fatness[i]));
        EXPECT_EQ(Card(i)->shownIngredientCount(), shown[i]);
    }
    EXPECT_FLOAT_EQ(Card(4)->ingredientContainer->sizeDelta().y, -120);
}

// Location 0 at level 4 has progress 0.4: location 1 is for sale; 4 waits for 1 to be bought.
void PrepareSecondPlaceForSale(int coins) {
    EnsureGameStarted();
    Account& a = TheAccount();
    a.SetLevel(4);
    a.SetSoftCurrency(coins);
}

TEST_F(MapScreen, APriceButtonFollowsTheBalanceAndBuyingUnlocksTheCard) {
    PrepareSecondPlaceForSale(14000);
    Open("MapScreen");
    LocationView* card = Card(1);
    ASSERT_FALSE(card->data()->isLockedForPurchase);
    EXPECT_TRUE(card->purchaseButton->gameObject()->activeSelf());
    // For sale: the price, and no padlock (that is for the places not for sale yet).
    EXPECT_FALSE(card->lockedIcon->gameObject()->activeSelf());
    EXPECT_FALSE(card->unlockHint->activeSelf());
    EXPECT_EQ(card->purchaseButton->price(), 15000);
    EXPECT_FALSE(card->purchaseButton->GetIsInteractable());  // 1000 coins short
    // Location 4 depends on location 1, which is not bought: still not for sale.
    EXPECT_TRUE(Card(4)->data()->isLockedForPurchase);

    TheAccount().SetSoftCurrency(15500);  // earned elsewhere: the button follows
    Frames(1);
    ASSERT_TRUE(card->purchaseButton->GetIsInteractable());
    cues.clear();
    Wait(2);  // the map's swing in is over
    Tap(card->purchaseButton);
    EXPECT_TRUE(card->data()->isPurchased);
    EXPECT_EQ(TheAccount().SoftCurrency(), 500);
    EXPECT_EQ(Count("LocationViewUnlock"), 1);
    // The discovery counts 0.2 s later, with the card's new look.
    EXPECT_EQ(DataManager::Instance()->GetAchievementDictionary().at(2).progress, 0);
    Wait(0.3);
    EXPECT_EQ(DataManager::Instance()->GetAchievementDictionary().at(2).progress, 1);
    EXPECT_TRUE(card->skyImage->gameObject()->activeSelf());
    EXPECT_FALSE(card->purchaseButton->gameObject()->activeSelf());
    EXPECT_FALSE(card->lockedIcon->gameObject()->activeSelf());
    EXPECT_TRUE(card->lockedProgressIcon->activeSelf());  // location 1 at 0 % holds back location 4
    // Location 4 becomes purchasable only when the map opens again.
    EXPECT_TRUE(Card(4)->data()->isLockedForPurchase);
    // Written with the next save of the game data, on the way home.
    TransitionController::Instance()->GoToScene("HomeScreen", 0);
    ASSERT_TRUE(WaitForScene("HomeScreen"));
    DataManager::Instance()->LoadLocations();
    EXPECT_TRUE(DataManager::Instance()->GetLocationDataList()[1].isPurchased);
}

TEST_F(MapScreen, ChoosingABoughtPlaceGoesHomeToItsSceneryAndIngredients) {
    PrepareSecondPlaceForSale(20000);
    DataManager::Instance()->GetLocationDataList()[1].isPurchased = true;
    Open("MapScreen");
    Wait(2);
    // An unbought card only centres the map.
    Tap(Card(2)->button);
    Wait(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MapScreen");
    EXPECT_EQ(TheAccount().LocationId(), 0);
    cues.clear();
    Tap(Card(1)->button);
    EXPECT_EQ(Count("LocationViewTransition"), 1);
    EXPECT_EQ(TheAccount().LocationId(), 1);
    EXPECT_FALSE(Card(0)->button->IsInteractable());
    ASSERT_TRUE(WaitForScene("HomeScreen"));
    Location* scenery = LocationManager::Instance()->location();
    ASSERT_NE(scenery, nullptr);
    EXPECT_EQ(scenery->skeletonAnimation->skeletonName, skeletons::scenery::FileOf(1));
    EXPECT_EQ(scenery->GetIngredientIcon("1_bread").artName, "ingredients/icons/1_bread");
    // The catalogue now holds the sandwich shop's ingredients.
    const auto& ingredients = DataManager::Instance()->GetIngredientDataList();
    ASSERT_FALSE(ingredients.empty());
    EXPECT_EQ(ingredients.front()->name, "1_bread");
    EXPECT_EQ(HomeScreenController::Instance()->topLabelsController->locationTitle->text(),
              "Sandwich Corner");
}

// A kept best day, as the recorder writes it after a day at `place`.
void KeepADay(int place, int rightTaps, GameSettings::Type type, GameSettings::BonusType bonus) {
    DayReplay d;
    d.gameVersion = "test";
    d.random[0] = 1;  // a day always starts from some random state
    d.locationId = place;
    d.sessionType = type;
    d.bonusType = bonus;
    d.resultJson = "{\"successfulCount\":" + std::to_string(rightTaps) + "}";
    fs::path written;
    std::string error;
    ASSERT_TRUE(DayRecorder::Keep(DayRecorder::Folder(), d, written, error)) << error;
}

TEST_F(MapScreen, ACardWithAKeptBestDayOffersItAndSaysWhatItWas) {
    EnsureGameStarted();
    for (auto& p : DataManager::Instance()->GetLocationDataList()) p.isPurchased = true;
    KeepADay(0, 42, GameSettings::Type::Bonus, GameSettings::BonusType::OneButton);
    KeepADay(2, 17, GameSettings::Type::Usual, GameSettings::BonusType::None);
    // Damaged: no day to offer.
    fs::create_directories(DayRecorder::Folder());
    std::ofstream(DayRecorder::BestPath(3)) << "not a replay";
    Open("MapScreen");
    Wait(1);
    const struct {
        int place;
        const char* caption;  // "" when the card offers no day
    } cases[] = {
        {0, "Right taps 42\nOne button day"}, {1, ""}, {2, "Right taps 17\nUsual day"}, {3, ""}, {4, ""}};
    ReplayViewer::ClearRequests();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        BestDayButton* b = Card(c.place)->gameObject()->GetComponent<BestDayButton>();
        ASSERT_NE(b, nullptr);
        const bool offered = *c.caption != 0;
        EXPECT_EQ(b->button->gameObject()->activeInHierarchy(), offered);
        if (!offered) continue;
        EXPECT_EQ(b->caption->text(), c.caption);
        b->OnPressed();
        ASSERT_FALSE(ReplayViewer::Requests().empty());
        EXPECT_EQ(ReplayViewer::Requests().back(), DayRecorder::BestPath(c.place));
    }
    EXPECT_EQ(ReplayViewer::Requests().size(), 2u);
    // Pressing stays on the map: the replay opens in its own window.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MapScreen");
    ReplayViewer::ClearRequests();
}

TEST_F(MapScreen, TheMapButtonOpensTheMapAndPutsOutItsDot) {
    StartToHome();
    GlobalSettings::IS_MAP_BUTTON_UPDATE_DOT_ENABLED = true;
    Tap(HomeScreenController::Instance()->mapButton);
    EXPECT_FALSE(GlobalSettings::IS_MAP_BUTTON_UPDATE_DOT_ENABLED);
    ASSERT_TRUE(WaitForScene("MapScreen"));
    Wait(1);
    EXPECT_EQ(Count("ScreenEntrance"), 2);
    Tap(Find<MapScreenController>()->backButton);
    EXPECT_TRUE(WaitForScene("HomeScreen"));
}

TEST_F(MapScreen, TheHomeSceneryStormsWhileABossWaits) {
    EnsureGameStarted();
    TheAccount().SetExperiencePoints(100000);
    ASSERT_TRUE(TheAccount().IsBossFightAvailable());
    Open("HomeScreen");
    Location* scenery = LocationManager::Instance()->location();
    ASSERT_NE(scenery, nullptr);
    EXPECT_TRUE(scenery->isStormy);
    EXPECT_EQ(scenery->skeletonAnimation->skeleton()->GetSkin()->Name(), skeletons::scenery::kSkinStormy);
}

// The storm's lightning flashes the sky white; with flashes off it never shows.
TEST_F(MapScreen, NoFlashesKeepsTheStormsLightningDark) {
    EnsureGameStarted();
    TheAccount().SetExperiencePoints(100000);
    Open("HomeScreen");
    Location* scenery = LocationManager::Instance()->location();
    ASSERT_NE(scenery, nullptr);
    ASSERT_TRUE(scenery->isStormy);
    Slot* flash = scenery->skeletonAnimation->skeleton()->FindSlot(skeletons::scenery::kSlotFlash);
    ASSERT_NE(flash, nullptr);
    auto brightest = [&] {
        float peak = 0;
        for (int i = 0; i < 8 * 60; ++i) {
            Frames(1);
            peak = std::max(peak, flash->color.a);
        }
        return peak;
    };
    EXPECT_GT(brightest(), 0.5f);
    AccessibilitySettings::noFlashes = true;
    EXPECT_EQ(brightest(), 0.0f);
    AccessibilitySettings::noFlashes = false;
}

// Every place lays its dish out by its own pivot table: each graphic keeps the column's step and
// stands its pivot's units above or below it; the special pieces of each place are where the
// table puts them.
TEST_F(MapScreen, EachPlacesDishFollowsItsPivotTable) {
    EnsureGameStarted();
    Account& a = TheAccount();
    for (auto& p : DataManager::Instance()->GetLocationDataList()) p.isPurchased = true;
    for (int i = 0; i < 5; ++i) {
        a.SetLocationId(i);
        a.SetLevel(10);
    }
    a.SetLocationId(0);
    Open("MapScreen");
    Frames(2);
    for (int place = 0; place < 5; ++place) {
        SCOPED_TRACE(place);
        LocationView* card = Card(place);
        ASSERT_EQ(card->shownIngredientCount(), 10);
        EXPECT_FLOAT_EQ(card->ingredientContainer->sizeDelta().y, -120);
        std::map<std::string, float> pivots;
        for (const auto& [k, p] : LocationView::DishPivots(place))
            pivots["Ingredient0" + std::to_string(k)] = p;
        for (Transform* child : card->ingredientContainer->children()) {
            auto* rt = dynamic_cast<RectTransform*>(child);
            const std::string& name = child->gameObject()->name;
            const auto it = pivots.find(name);
            if (name == "Ingredient10" && place == 1)
                EXPECT_FLOAT_EQ(rt->pivot().y, 8) << name;
            else
                EXPECT_FLOAT_EQ(rt->pivot().y, it == pivots.end() ? 0.5f : it->second) << name;
        }
    }
    auto graphic = [&](int place, int k) {
        for (Transform* child : Card(place)->ingredientContainer->children())
            if (child->gameObject()->name == (k < 10 ? "Ingredient0" : "Ingredient") + std::to_string(k))
                return dynamic_cast<RectTransform*>(child);
        return static_cast<RectTransform*>(nullptr);
    };
    auto pinned = [&](int place, int k, Vector2 at) {
        RectTransform* rt = graphic(place, k);
        auto* element = rt->gameObject()->GetComponent<LayoutElement>();
        EXPECT_TRUE(element && element->ignoreLayout);
        EXPECT_EQ(rt->anchorMin(), (Vector2{0, 1}));
        EXPECT_EQ(rt->anchoredPosition(), at);
    };
    // The burger's top bun closes the shown stack, drawn over the rest and highest of all.
    EXPECT_EQ(graphic(0, 1)->GetSiblingIndex(), 9);
    for (int k = 0; k < 10; ++k) {
        if (k == 1) continue;
        EXPECT_LT(graphic(0, k)->localPosition().y, graphic(0, 1)->localPosition().y) << k;
    }
    EXPECT_FALSE(graphic(0, 10)->gameObject()->activeSelf());
    // The sandwich's second slice is on; the pizza's base and both halves of the taco shell are
    // pinned at their spots; the sushi has no top piece.
    EXPECT_TRUE(graphic(1, 10)->gameObject()->activeSelf());
    pinned(2, 0, {50, -45});
    EXPECT_FALSE(graphic(2, 10)->gameObject()->activeSelf());
    pinned(3, 0, {50, -27});
    pinned(3, 10, {50, -27});
    EXPECT_TRUE(graphic(3, 10)->gameObject()->activeSelf());
    EXPECT_FALSE(graphic(4, 10)->gameObject()->activeSelf());
    // In the column a pivot moves a graphic by its units from its step: the sushi's piece 3
    // (pivot 5) stands 4.5 units higher than its step, piece 4 (the middle) exactly on it.
    const float y3 = graphic(4, 3)->localPosition().y, y4 = graphic(4, 4)->localPosition().y,
                y5 = graphic(4, 5)->localPosition().y;
    EXPECT_GT(y5 - y4, 0);
    EXPECT_NEAR((y4 - y3) - (y5 - y4), -4.5f * graphic(4, 3)->rect().height, 1e-3f);
}

TEST(MapDish, ContainerHeightFollowsTheUnlockedIngredients) {
    const std::pair<int, float> cases[] = {{0, 30}, {4, 30}, {7, -45}, {10, -120}};
    for (auto [n, height] : cases) EXPECT_FLOAT_EQ(LocationView::ContainerHeightFor(n), height) << n;
}

}  // namespace
}  // namespace sc

namespace sc {
namespace {

// With the arrow keys the focus walks from card to card up the road, and the map brings each
// focused card to the middle of the screen (off-screen focus would be invisible).
TEST_F(MapScreen, TheArrowKeysWalkTheCardsAndTheMapFollowsTheFocus) {
    Open("MapScreen");
    Wait(1.5);
    EventSystem::current()->SetSelectedGameObject(Card(0)->button->gameObject());
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        PressKey(Key::Up);
        ASSERT_EQ(EventSystem::current()->currentSelectedGameObject(), Card(i)->button->gameObject());
        Wait(1.5);
        EXPECT_NEAR(ScreenPoint(Card(i)->button).y, 480, 60) << "the focused card is in the middle";
    }
}

}  // namespace
}  // namespace sc
