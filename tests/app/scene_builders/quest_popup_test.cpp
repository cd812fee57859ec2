// The quest popup headless: a running set counting down, the chest's timeline and claim stages,
// a claimed set waiting for the next one, and the achievement list opened from the settings.
#include "screens/popups/quest_popup.h"

#include <set>

#include "app/scene_builders/game_start.h"
#include "app/scene_builders/screens_fixture.h"
#include "platform/services/game_services.h"
#include "platform/ui/event_system.h"
#include "progression/achievement_manager.h"
#include "progression/quest_manager.h"
#include "screens/home/home_screen_controller.h"
#include "screens/popups/achievement_cell_view.h"
#include "screens/popups/achievement_list_panel.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/quest_cell_view.h"
#include "screens/popups/quest_controller.h"
#include "screens/popups/settings_paper_controller.h"
#include "screens/popups/settings_popup.h"
#include "screens/top_bar/top_labels_controller.h"
#include "widgets/animated_button.h"
#include "widgets/counter_label.h"
#include "widgets/progress_bar.h"
#include "widgets/text_button.h"

namespace sc {
namespace {

class QuestScreen : public ScreensFixture {
protected:
    QuestPopup* Popup() { return dynamic_cast<QuestPopup*>(PopupManager::Instance()->questPopup); }
    QuestController* Controller() { return Popup()->questController; }
    QuestMetaData& Set() { return DataManager::Instance()->GetQuestMetaData(); }
    // Three tasks, the first `done` of them complete, in the quests file the start-up reads.
    void GiveTasks(int done, bool claimed = false) {
        EnsureGameStarted();
        QuestMetaData& set = Set();
        set.isRewardClaimed = false;
        set.UpdateQuestsCreationTime();
        set.chest.reset();
        set.questDataList.clear();
        const int kinds[3] = {QuestManager::CLIENTS_SERVED, QuestManager::COINS_SPENT,
                              QuestManager::PLATES_BOUGHT};
        const int goals[3] = {30, 800, 2};
        for (int i = 0; i < 3; ++i)
            set.questDataList.emplace_back(kinds[i], i < done ? goals[i] : 0, goals[i],
                                           i == 0 ? 0 : QuestData::NON_INITIALIZED_ID,
                                           QuestData::NON_INITIALIZED_ID);
        set.isRewardClaimed = claimed;
        DataManager::Instance()->SaveQuests();
    }
};

TEST_F(QuestScreen, ARunningSetCountsItsTasksAndItsTimeDown) {
    GiveTasks(1);
    Set().questDataList[1].progress = 400;
    DataManager::Instance()->SaveQuests();
    StartToHome();
    // Not complete: the home screen does not open it by itself.
    EXPECT_FALSE(Popup()->gameObject()->activeSelf());
    Tap(HomeScreenController::Instance()->questButton);
    Wait(0.2);
    ASSERT_TRUE(Popup()->gameObject()->activeSelf());
    QuestController* c = Controller();
    EXPECT_EQ(c->stage(), 0);
    EXPECT_FALSE(c->claimButton->gameObject()->activeSelf());
    EXPECT_TRUE(c->timeCounter->activeSelf());
    EXPECT_EQ(c->timeCounterText->text(), "04:00:00");
    EXPECT_TRUE(c->chest->gameObject()->activeSelf());
    EXPECT_LT(c->chestOpenTime(), 0);
    // The rows count from what they showed last time (nothing) to the tasks' progress.
    Wait(4);
    EXPECT_EQ(c->questCellViews[0]->progressText->text(), "Completed!");
    EXPECT_EQ(c->questCellViews[1]->progressText->text(), "400 / 800");
    EXPECT_EQ(c->questCellViews[2]->progressText->text(), "0 / 2");
    EXPECT_EQ(c->questCellViews[0]->titleText->text(),
              "Serve 30 customers at <#397CAE>Burger Bistro</color>");
    // The wall clock moves on: the counter follows within a second.
    WallClock::Advance(3600 + 61);
    Wait(1.1);
    EXPECT_EQ(c->timeCounterText->text(), "02:58:59");
    Tap(c->closeButton);
    Wait(1.5);
    EXPECT_FALSE(Popup()->gameObject()->activeSelf());
}

TEST_F(QuestScreen, ACompleteSetOpensTheChestAndPaysOnTheFirstClaim) {
    GiveTasks(3);
    StartToHome();
    const int coins = TheAccount().SoftCurrency();
    // Drawn when the popup opened; the same chest on every later read.
    const RewardData reward = QuestManager::Reward(Set());
    // The home screen opens it after 0.7 s and puts the quest dot out.
    QuestController* c = Controller();
    ASSERT_TRUE(Popup()->gameObject()->activeSelf());
    EXPECT_FALSE(GlobalSettings::IS_QUEST_BUTTON_UPDATE_DOT_ENABLED);
    EXPECT_EQ(c->chest->sprite.artName, "ui/chest_closed");
    const float openAt = c->chestOpenTime();
    // Each row counts 0 -> goal (3.3 s at most), then the chest: t0 0.85 s later, t1 0.65 s after.
    EXPECT_NEAR(openAt, 1.0f + (1.0f / 0.3f - 1.0f) + 0.85f + 0.65f, 0.02f);
    cues.clear();
    // The popup was filled when home started (it flies in 0.7 s later), a second ago.
    Wait(openAt - 1.0 - 0.25);
    EXPECT_EQ(c->chest->sprite.artName, "ui/chest_closed");
    EXPECT_TRUE(c->closeButton->gameObject()->activeSelf());
    Wait(0.35);
    EXPECT_EQ(Count("ChestUnlock"), 1);
    EXPECT_EQ(c->chest->sprite.artName, "ui/chest_open");
    EXPECT_FALSE(c->closeButton->gameObject()->activeSelf());
    for (QuestCellView* cell : c->questCellViews) EXPECT_NEAR(cell->alpha(), 0.0f, 1e-3f);
    Wait(3);
    EXPECT_EQ(c->softCurrencyCounter->value(), static_cast<float>(reward.softCurrency));
    EXPECT_EQ(c->hardCurrencyCounter->value(), static_cast<float>(reward.hardCurrency));
    EXPECT_NEAR(c->claimButton->transform()->localScale().x, 420.0f / 440.0f, 1e-3f);  // its size as built
    EXPECT_EQ(c->claimButton->text->text(), "Collect");

    // Stage 0 -> 1: the chest pays, the popup's own labels count it in, home's step aside.
    Tap(c->claimButton);
    EXPECT_EQ(c->stage(), 1);
    EXPECT_EQ(c->claimButton->text->text(), "Continue");
    EXPECT_TRUE(Set().isRewardClaimed);
    EXPECT_EQ(TheAccount().SoftCurrency(), coins + reward.softCurrency);
    EXPECT_FALSE(QuestManager::IsRewardReady());
    Wait(0.6);
    EXPECT_NEAR(HomeScreenController::Instance()->topLabelsController->alpha(), 0.0f, 1e-3f);
    EXPECT_GT(Popup()->topLabelsController->transformsToScale[1]->localScale().x, 0.5f);
    // The claim was saved with the quests.
    QuestMetaData saved = Set();
    DataManager::Instance()->LoadQuests();
    EXPECT_TRUE(Set().isRewardClaimed);
    Set() = saved;

    // Stage 1: the popup closes and home's labels come back.
    Tap(c->claimButton);
    Wait(1.6);
    EXPECT_FALSE(Popup()->gameObject()->activeSelf());
    EXPECT_NEAR(HomeScreenController::Instance()->topLabelsController->alpha(), 1.0f, 1e-3f);
}

TEST_F(QuestScreen, AClaimedSetWaitsForTheNextOneUntilItsTimeIsGone) {
    GiveTasks(3, true);
    StartToHome();
    EXPECT_FALSE(Popup()->gameObject()->activeSelf());  // nothing to collect
    PopupManager::Instance()->ShowQuestPopup(0);
    Wait(1);
    QuestController* c = Controller();
    EXPECT_TRUE(c->resetTextRoot->activeSelf());
    EXPECT_FALSE(c->chest->gameObject()->activeSelf());
    EXPECT_FALSE(c->claimButton->gameObject()->activeSelf());
    EXPECT_NEAR(c->rewardGroup->localScale().x, 1.25f, 1e-4f);
    EXPECT_EQ(c->resetText->text(), "04:00:00");
    for (QuestCellView* cell : c->questCellViews) EXPECT_EQ(cell->alpha(), 0.0f);
    Tap(c->closeButton);
    Wait(1.5);
    // Once the four hours are over, opening the popup draws a new set.
    WallClock::Advance(GlobalSettings::QUEST_TIME_LIMIT + 1);
    PopupManager::Instance()->ShowQuestPopup(0);
    Wait(1);
    EXPECT_FALSE(Set().isRewardClaimed);
    EXPECT_EQ(Set().questDataList.size(), 3u);
    EXPECT_FALSE(c->resetTextRoot->activeSelf());
    EXPECT_TRUE(c->timeCounter->activeSelf());
}

TEST_F(QuestScreen, TheAchievementListOpensOverTheSettingsAndShowsEachOnesProgress) {
    StartToHome();
    AchievementManager::UpdateLocationAchievements(0, true);  // discovers place 0
    AchievementManager::AddProgress(12, 250);
    PopupManager::Instance()->ShowSettingsPopup(0);
    Wait(1.2);
    SettingsPaperController* paper = PopupManager::Instance()->settingsPopup->settingsPaperController;
    ASSERT_TRUE(GameServices::Instance().IsInitialized());
    Tap(paper->achievementsButton);
    Wait(1);
    AchievementListPanel* list = Find<AchievementListPanel>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isShown());
    ASSERT_EQ(list->cells.size(), 21u);
    auto row = [&](int id) { return list->cells[static_cast<size_t>(id - 1)]; };
    EXPECT_TRUE(row(1)->isUnlocked());
    EXPECT_TRUE(row(1)->unlockedMark->gameObject()->activeSelf());
    EXPECT_EQ(row(1)->nameText->text(), "Grand opening");
    EXPECT_EQ(row(1)->progressText->text(), "Unlocked!");
    EXPECT_EQ(row(12)->progressText->text(), "250 / 1000");
    EXPECT_EQ(row(12)->descriptionText->text(), "Make 1000 customers happy");
    EXPECT_EQ(row(18)->progressText->text(), "1 / 10");  // the plate that comes with the game
    // Mastering place 0 is revealed by its discovery; place 1's mastery is still hidden.
    EXPECT_FALSE(row(6)->isHidden());
    EXPECT_TRUE(row(7)->isHidden());
    EXPECT_EQ(row(7)->nameText->text(), "???");
    // The settings stay open behind it, and closing the list goes back to them.
    EXPECT_TRUE(PopupManager::Instance()->settingsPopup->gameObject()->activeSelf());
    Tap(list->closeButton);
    Wait(1);
    EXPECT_FALSE(list->gameObject()->activeSelf());
    EXPECT_TRUE(PopupManager::Instance()->settingsPopup->gameObject()->activeSelf());
    EXPECT_EQ(PopupManager::Instance()->QueueLength(), 1);
}

// Each kind of achievement has a medallion of its own (finding a place and mastering it share
// the place's picture and carry a map or a star); a row still to earn keeps its picture
// readable, and "Unlocked!" is dark on the full bar's light green.
TEST_F(QuestScreen, EveryKindHasItsOwnMedallionAndTheUnlockedTextReads) {
    StartToHome();
    AchievementManager::UpdateLocationAchievements(0, true);
    PopupManager::Instance()->ShowSettingsPopup(0);
    Wait(1.2);
    Tap(PopupManager::Instance()->settingsPopup->settingsPaperController->achievementsButton);
    Wait(1);
    AchievementListPanel* list = Find<AchievementListPanel>();
    ASSERT_TRUE(list && list->isShown());
    auto row = [&](int id) { return list->cells[static_cast<size_t>(id - 1)]; };
    std::set<std::string> looks;
    for (int id = 1; id <= 21; ++id) {
        const AchievementCellView* c = row(id);
        looks.insert(c->icon->sprite.artName + "+" + (c->badge ? c->badge->sprite.artName : ""));
        if (!c->isUnlocked() && !c->isHidden()) {
            EXPECT_GE(c->icon->color.a, 0.6f) << id;
        }
    }
    EXPECT_GE(looks.size(), 19u) << "kinds sharing one medallion";
    EXPECT_NE(row(1)->badge->sprite.artName, row(6)->badge->sprite.artName);
    EXPECT_FALSE(row(6)->isHidden()) << "the first place is open from the start";
    ASSERT_TRUE(row(1)->isUnlocked());
    EXPECT_LT(row(1)->progressText->color.g, 0.5f);
    EXPECT_EQ(row(2)->progressText->color.r, 1.0f);
}

// With the arrow keys (or a controller's pad) the focus walks down the achievement rows to the
// last one, and the list glides to keep each focused row in sight.
TEST_F(QuestScreen, TheArrowKeysWalkTheAchievementRowsAndTheListFollowsTheFocus) {
    StartToHome();
    PopupManager::Instance()->ShowSettingsPopup(0);
    Wait(1.2);
    Tap(PopupManager::Instance()->settingsPopup->settingsPaperController->achievementsButton);
    Wait(1);
    AchievementListPanel* list = Find<AchievementListPanel>();
    ASSERT_TRUE(list && list->isShown());
    // The list's window on screen, in window pixels.
    const float viewMid = ScreenPoint(list->scrollRect).y;
    const float viewHalf = list->scrollRect->viewRect()->rect().height / 2 * 960 / 1920;
    EventSystem::current()->SetSelectedGameObject(list->cells.front()->gameObject());
    int reached = 0;
    for (int press = 0; press < 30 && reached < 21; ++press) {
        PressKey(Key::Down);
        Wait(0.5);
        GameObject* focused = EventSystem::current()->currentSelectedGameObject();
        auto* row = focused ? focused->GetComponent<AchievementCellView>() : nullptr;
        ASSERT_NE(row, nullptr) << "the focus left the list";
        reached = std::max(reached, row->achievementId());
        EXPECT_NEAR(ScreenPoint(row).y, viewMid, viewHalf - 40)
            << "row " << row->achievementId() << " in sight";
    }
    EXPECT_EQ(reached, 21);
    // Back up to the first row: the list returns to its top.
    for (int press = 0; press < 20; ++press) PressKey(Key::Up);
    Wait(0.5);
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), list->cells.front()->gameObject());
    EXPECT_NEAR(list->scrollRect->content->anchoredPosition().y, 0, 1);
}

}  // namespace
}  // namespace sc
