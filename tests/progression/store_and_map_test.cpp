/*
 * Exercises the two ways of spending money, outfit packs in the store and places on the map,
 * together with what each purchase sets off: balance, quest progress, achievements and sound cues.
 * The tests set a balance and edit the shared lists of the data manager, then call the store or
 * location functions and read the effects back from those lists. Place locks are derived from
 * levels, so the map tests refresh them after a level change before reading the flags. Listeners
 * that capture local variables are detached before those variables go away.
 */
#include <gtest/gtest.h>

#include "audio/haptic_and_sound_manager.h"
#include "progression/location_progression.h"
#include "progression/outfit_store.h"
#include "progression/quest_manager.h"
#include "progression_fixture.h"

namespace sc {

using Store = FreshPlayer;

// Returns a reference into the data manager's own list, so a purchase made through it is seen by
// every later reader. An unknown id throws, which fails the test at once instead of passing on a
// wrong pack.
OutfitPackData& Pack(int id) {
    for (auto& p : DataManager::Instance()->GetOutfitPackDataList())
        if (p.id == id) return p;
    throw std::runtime_error("no pack");
}

TEST_F(Store, FirstPlatesPackPurchase) {
    // The first pack costs 2500, so 2600 leaves 100: enough to pay once and too little for any
    // dearer coin pack, as the loop at the end checks.
    account().SetSoftCurrency(2600);
    auto& set = data().GetQuestMetaData();
    set.questDataList = {
        {QuestManager::COINS_SPENT, 0, 5000, QuestData::NON_INITIALIZED_ID, QuestData::NON_INITIALIZED_ID},
        {QuestManager::PLATES_BOUGHT, 0, 3, QuestData::NON_INITIALIZED_ID, QuestData::NON_INITIALIZED_ID},
    };
    std::vector<std::string> cues;
    HapticAndSoundManager::SetCueListener([&](const std::string& c) { cues.push_back(c); });
    auto& plates = Pack(201);
    ASSERT_EQ(plates.unlockedCount, 1);
    ASSERT_TRUE(OutfitStore::CanPurchase(plates));
    const int plate = OutfitStore::Purchase(plates);
    // The listener holds a reference to the local cue list and must be gone before that list is
    // destroyed.
    HapticAndSoundManager::SetCueListener(nullptr);
    // The pack starts with one plate unlocked, so the draw has to come from the other three and
    // never hand out a duplicate.
    EXPECT_TRUE(plate == 11 || plate == 12 || plate == 13) << plate;
    EXPECT_EQ(account().SoftCurrency(), 100);
    EXPECT_EQ(plates.unlockedCount, 2);
    EXPECT_EQ(set.questDataList[0].progress, 2500);
    EXPECT_EQ(set.questDataList[1].progress, 1);
    EXPECT_EQ(data().GetAchievementDictionary().at(18).progress, 2);
    EXPECT_EQ(cues, std::vector<std::string>{"OutfitItemUnlock"});
    for (const auto& p : data().GetOutfitPackDataList())
        if (p.price.Id == Currency::SOFT_CURRENCY && p.price.Value > 100) {
            EXPECT_FALSE(OutfitStore::CanPurchase(p));
        }
}

TEST_F(Store, CompletingAPackDropsItsButtonAndCompletePacksChargeNothing) {
    account().SetSoftCurrency(100000);
    auto& plates = Pack(201);
    EXPECT_EQ(OutfitStore::GetPackViewState(plates), OutfitStore::PackViewState::OneWithButton);
    // One plate is unlocked from the start, so three purchases bring the count to 4 and complete
    // the pack.
    for (int i = 0; i < 3; ++i) EXPECT_GE(OutfitStore::Purchase(plates), 0);
    EXPECT_EQ(plates.unlockedCount, 4);
    EXPECT_EQ(OutfitStore::GetPackViewState(plates), OutfitStore::PackViewState::One);
    const int coins = account().SoftCurrency();
    // A complete pack answers -1 instead of a plate id, and the balance read just before must not
    // change.
    EXPECT_EQ(OutfitStore::Purchase(plates), -1);
    EXPECT_EQ(account().SoftCurrency(), coins);
}

TEST_F(Store, GlobalCheckBoxAndCarriedPlates) {
    auto& packs = data().GetOutfitPackDataList();
    using S = OutfitStore::CheckBoxState;
    EXPECT_EQ(OutfitStore::GetGlobalCheckBoxState(packs), S::Checked);
    OutfitStore::SetAllPacksInUse(packs, false);
    EXPECT_EQ(OutfitStore::GetGlobalCheckBoxState(packs), S::Unchecked);
    // With no pack in use the rabbits still need a plate, so the list falls back to plate 10
    // instead of being empty.
    EXPECT_EQ(OutfitStore::GetCarriedPlateIds(packs), std::vector<int>{10});
    OutfitStore::SetPackInUse(Pack(201), true);
    EXPECT_EQ(OutfitStore::GetGlobalCheckBoxState(packs), S::SemiChecked);
    OutfitStore::SetAllPacksInUse(packs, true);
    EXPECT_EQ(OutfitStore::GetGlobalCheckBoxState(packs), S::Checked);
    // All packs are in use, but plate 10 is the one plate unlocked so far; packs without unlocked
    // plates add nothing.
    EXPECT_EQ(OutfitStore::GetCarriedPlateIds(packs), std::vector<int>{10});
}

using Map = FreshPlayer;

TEST_F(Map, PlacesOpenForPurchaseByTheProgressOfTheirPredecessor) {
    auto& list = data().GetLocationDataList();
    LocationProgression::Refresh(list);
    for (int id = 1; id <= 4; ++id) EXPECT_TRUE(list[id].isLockedForPurchase) << id;

    // Progress is the level out of 10, so level 4 gives exactly the 0.4 that opens the successors.
    // Places 1 and 2 open from place 0, while place 4 waits for place 1.
    account().SetLevel(4);  // the burger diner reaches 0.4
    LocationProgression::Refresh(list);
    EXPECT_FALSE(list[1].isLockedForPurchase);
    EXPECT_FALSE(list[2].isLockedForPurchase);
    EXPECT_TRUE(list[3].isLockedForPurchase);
    EXPECT_TRUE(list[4].isLockedForPurchase);

    account().SetSoftCurrency(20000);
    EXPECT_EQ(LocationProgression::Buy(4), LocationProgression::BuyResult::LockedForPurchase);
    EXPECT_EQ(LocationProgression::Buy(1), LocationProgression::BuyResult::Bought);
    // Place 1 costs 15000 of the 20000 coins. The refused purchase of place 4 before it must have
    // taken nothing, or this balance would be lower.
    EXPECT_EQ(account().SoftCurrency(), 5000);
    EXPECT_EQ(data().GetAchievementDictionary().at(2).progress, 1);
    EXPECT_EQ(LocationProgression::Buy(1), LocationProgression::BuyResult::AlreadyPurchased);

    account().SetLocationId(1);
    account().SetLevel(3);
    // Nine tenths of the way from level 3 to 4 stays just below 0.4, so place 4 must remain
    // locked; reaching level 4 then opens it.
    account().SetExperiencePoints(account().ExperienceToGetLevel(1, 3) * 9 / 10);
    LocationProgression::Refresh(list);
    EXPECT_LT(list[1].progress, 0.4f);
    EXPECT_TRUE(list[4].isLockedForPurchase);
    account().SetLevel(4);
    LocationProgression::Refresh(list);
    EXPECT_FALSE(list[4].isLockedForPurchase);
    // The place is open now, so the refusal comes from the money and no longer from the lock.
    account().SetSoftCurrency(10);
    EXPECT_EQ(LocationProgression::Buy(4), LocationProgression::BuyResult::NotEnoughMoney);
}

TEST_F(Map, ChoosingAPlaceSwitchesTheIngredients) {
    // A place that isn't bought can't be chosen. The purchase flag is then set directly, which
    // keeps money and locks out of this test.
    EXPECT_FALSE(LocationProgression::Choose(2));
    data().GetLocationDataList()[2].isPurchased = true;
    ASSERT_TRUE(LocationProgression::Choose(2));
    EXPECT_EQ(account().LocationId(), 2);
    // Choosing a place swaps the ingredient list as well. This check stops the test before the
    // first element is read from a list of the wrong size.
    ASSERT_EQ(data().GetIngredientDataList().size(), 10u);
    EXPECT_EQ(data().GetIngredientDataList()[0]->name, "2_pizza");
    EXPECT_EQ(LocationProgression::MapRabbitFatness(9), 4);
}

}  // namespace sc

namespace sc {

TEST(StoreRows, PackViewStateFollowsSizeAndCompleteness) {
    struct Case {
        int outfits, unlocked;
        OutfitStore::PackViewState state;
    };
    using S = OutfitStore::PackViewState;
    // Up to four outfits give One and five or more give Two. The button goes once the unlocked
    // count reaches the size, and a count above it, such as 5 of 3, is also treated as complete.
    const Case cases[] = {
        {3, 0, S::OneWithButton}, {4, 3, S::OneWithButton}, {4, 4, S::One},          {3, 5, S::One},
        {5, 0, S::TwoWithButton}, {8, 7, S::TwoWithButton}, {5, 5, S::Two},          {8, 8, S::Two},
    };
    // Packs keep plain pointers to these plates, so the vector is sized once and not grown while
    // they are in use.
    std::vector<OutfitData> plates(8);
    for (const auto& c : cases) {
        OutfitPackData pack;
        for (int i = 0; i < c.outfits; ++i) pack.outfits.push_back(&plates[static_cast<size_t>(i)]);
        pack.unlockedCount = c.unlocked;
        EXPECT_EQ(OutfitStore::GetPackViewState(pack), c.state) << c.outfits << "/" << c.unlocked;
    }
}

// A pack bought with gems advances the plate task but not the coin-spending one, and counts for
// the collector achievement of its rarity.
TEST_F(Store, GemPackPurchase) {
    account().SetHardCurrency(30);
    auto& set = data().GetQuestMetaData();
    set.questDataList = {
        {QuestManager::COINS_SPENT, 0, 5000, QuestData::NON_INITIALIZED_ID, QuestData::NON_INITIALIZED_ID},
        {QuestManager::PLATES_BOUGHT, 0, 3, QuestData::NON_INITIALIZED_ID, QuestData::NON_INITIALIZED_ID},
    };
    auto& leaves = Pack(211);
    ASSERT_TRUE(OutfitStore::CanPurchase(leaves));
    const int plate = OutfitStore::Purchase(leaves);
    EXPECT_TRUE(plate >= 110 && plate <= 112) << plate;
    // 30 gems less the price of 25 leaves 5, which is also why the same pack can't be bought again
    // at the end of the test.
    EXPECT_EQ(account().HardCurrency(), 5);
    EXPECT_EQ(set.questDataList[0].progress, 0);
    EXPECT_EQ(set.questDataList[1].progress, 1);
    EXPECT_EQ(data().GetAchievementDictionary().at(20).progress, 1);
    EXPECT_FALSE(OutfitStore::CanPurchase(leaves));
}

TEST_F(Store, RabbitsCarryTheUnlockedPlatesOfThePacksInUse) {
    account().SetSoftCurrency(100000);
    auto& packs = data().GetOutfitPackDataList();
    // The plate is drawn at random, so its id is kept for the expected lists below.
    const int chip = OutfitStore::Purchase(Pack(207));
    for (int i = 0; i < 3; ++i) OutfitStore::Purchase(Pack(201));
    struct Case {
        std::vector<int> inUse;
        std::vector<int> carried;
    };
    // A pack adds its plates only if it is in use and has some unlocked: {207, 209} carries just
    // the drawn plate, while {203, 209} has none and falls back to plate 10, like the empty
    // selection.
    const Case cases[] = {
        {{201, 203, 207}, {10, 11, 12, 13, chip}},
        {{201}, {10, 11, 12, 13}},
        {{207, 209}, {chip}},
        {{203, 209}, {10}},
        {{}, {10}},
    };
    for (const auto& c : cases) {
        // Everything is switched off first, so packs chosen by the previous case don't stay in
        // use.
        OutfitStore::SetAllPacksInUse(packs, false);
        for (int id : c.inUse) OutfitStore::SetPackInUse(Pack(id), true);
        auto carried = OutfitStore::GetCarriedPlateIds(packs);
        // Both lists are sorted because the test fixes which plates are carried, not their order.
        std::sort(carried.begin(), carried.end());
        auto want = c.carried;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(carried, want) << c.inUse.size();
    }
}

TEST_F(Map, AnUnboughtPredecessorKeepsItsSuccessorLocked) {
    auto& list = data().GetLocationDataList();
    account().SetLocationId(1);
    // Full progress at place 1 and a very large balance rule out the other reasons for a refusal,
    // leaving the missing purchase of place 1 as the cause.
    account().SetLevel(10);  // progress 1 at the sandwich shop, which is not bought
    account().SetLocationId(0);
    LocationProgression::Refresh(list);
    EXPECT_FLOAT_EQ(list[1].progress, 1.0f);
    EXPECT_TRUE(list[4].isLockedForPurchase);
    account().SetSoftCurrency(1000000);
    EXPECT_EQ(LocationProgression::Buy(4), LocationProgression::BuyResult::LockedForPurchase);
    // A refused purchase must leave the balance untouched.
    EXPECT_EQ(account().SoftCurrency(), 1000000);
}

TEST_F(Map, BuyingAPlacePaysCountsTheSpendingAndPlaysItsCue) {
    // Level 4 at place 0 is what opens place 2; without it the purchase would be refused as
    // locked.
    account().SetLevel(4);
    account().SetSoftCurrency(31000);
    auto& set = data().GetQuestMetaData();
    set.questDataList = {
        {QuestManager::COINS_SPENT, 0, 50000, QuestData::NON_INITIALIZED_ID, QuestData::NON_INITIALIZED_ID},
        {QuestManager::PLATES_BOUGHT, 0, 3, QuestData::NON_INITIALIZED_ID, QuestData::NON_INITIALIZED_ID},
    };
    std::vector<std::string> cues;
    HapticAndSoundManager::SetCueListener([&](const std::string& c) { cues.push_back(c); });
    ASSERT_EQ(LocationProgression::Buy(2), LocationProgression::BuyResult::Bought);
    ASSERT_TRUE(LocationProgression::Choose(2));
    HapticAndSoundManager::SetCueListener(nullptr);
    EXPECT_EQ(account().SoftCurrency(), 1000);
    EXPECT_TRUE(data().GetLocationDataList()[2].isPurchased);
    // The price of 30000 counts as coins spent, but a place is not a plate, so the plate task
    // stays at 0.
    EXPECT_EQ(set.questDataList[0].progress, 30000);
    EXPECT_EQ(set.questDataList[1].progress, 0);
    EXPECT_EQ(data().GetAchievementDictionary().at(3).progress, 1);
    // The order matters: buying plays the unlock cue and choosing then plays the transition.
    EXPECT_EQ(cues, (std::vector<std::string>{"LocationViewUnlock", "LocationViewTransition"}));
    EXPECT_EQ(account().LocationId(), 2);
    // Levels belong to places, so the new place starts at 0 although place 0 is at level 4.
    EXPECT_EQ(account().Level(), 0);
}

}  // namespace sc
