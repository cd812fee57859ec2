// The map headless: which cards are for sale, buying a place, choosing it, and what the home
// screen shows afterwards.
#include "app/screens/progression_screens_fixture.h"
#include "persistence/location_data.h"
#include "platform/skeleton/world_skeleton.h"
#include "progression/achievement_manager.h"
#include "progression/quest_manager.h"
#include "screens/home_screen_controller.h"
#include "screens/location.h"
#include "screens/location_manager.h"
#include "screens/location_view.h"
#include "screens/map_controller.h"
#include "screens/map_screen_controller.h"
#include "screens/price_button.h"
#include "screens/transition_controller.h"
#include "widgets/progress_bar.h"
#include "widgets/skeleton_names.h"

namespace sc {
namespace {

// Card() dereferences what Map() finds and indexes with no bounds check, so a test has to open the
// map first and keep i within the five cards, 0 to 4.
class MapScreen : public ProgressionScreens {
protected:
    MapController* Map() {
        return Find<MapController>();
    }
    LocationView* Card(int i) { return Map()->locationViews[static_cast<size_t>(i)]; }
};

TEST_F(MapScreen, AFreshGameHasOnlyTheFirstPlaceAndTheRestAreNotForSale) {
    Open("MapScreen");
    // Stops the test here if the controller was not found, before Card(0) would dereference null.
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
    // Starts at 1 because card 0 is the one place already bought.
    for (int i = 1; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Card(i)->data()->isLockedForPurchase);
        EXPECT_TRUE(Card(i)->circleLockedIcon->gameObject()->activeSelf());
        EXPECT_FALSE(Card(i)->purchaseButton->gameObject()->activeSelf());
        EXPECT_FALSE(Card(i)->labelRoot->gameObject()->activeSelf());
    }
}

TEST_F(MapScreen, RabbitsAndDishesFollowEachPlacesLevel) {
    // The account and the place list are changed before the map opens, so the cards are checked
    // against levels already in place.
    EnsureGameStarted();
    Account& a = TheAccount();
    auto& places = DataManager::Instance()->GetLocationDataList();
    for (auto& p : places) p.isPurchased = true;
    const int levels[5] = {0, 3, 5, 9, 10};
    for (int i = 0; i < 5; ++i) {
        // The place is chosen before its level is set, because SetLevel takes no place and acts on
        // the current one; swapped, each level would land on the place before.
        a.SetLocationId(i);
        a.SetLevel(levels[i]);
    }
    // The loop leaves place 4 chosen, so go back to the first.
    a.SetLocationId(0);
    Open("MapScreen");
    // Index by index with levels: level 3 gives fatness 1 and six dishes, while levels 9 and 10
    // both give 4 and ten.
    const int fatness[5] = {0, 1, 2, 4, 4};
    const int shown[5] = {4, 6, 7, 10, 10};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Card(i)->rabbitFatness(), fatness[i]);
        // Guards the skeleton() dereference below, which ties the drawn skin to the fatness
        // number.
        ASSERT_TRUE(Card(i)->rabbitSkeleton->IsValid());
        EXPECT_EQ(Card(i)->rabbitSkeleton->skeleton()->GetSkin()->Name(),
                  skeletons::rabbit::BodySkin(fatness[i]));
        EXPECT_EQ(Card(i)->shownIngredientCount(), shown[i]);
    }
    EXPECT_FLOAT_EQ(Card(4)->ingredientContainer->sizeDelta().y, -120);
}

}  // namespace
}  // namespace sc
