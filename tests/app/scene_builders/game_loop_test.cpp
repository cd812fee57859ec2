// The whole loop headless, as a player goes through it: start-up, home, a finished day's popups
// (built here; the play screen brings its own), and home again.
#include <fstream>

#include "app/scene_builders/game_screen_autoplay.h"
#include "app/scene_builders/screens_fixture.h"
#include "localization/localization_manager.h"
#include "platform/services/replay_viewer.h"
#include "platform/ui/text.h"
#include "screens/day/attract_mode.h"
#include "screens/day/day_recorder.h"
#include "screens/day/game_screen_controller.h"
#include "widgets/counter_label.h"

namespace sc {
namespace {

using GameLoop = ScreensFixture;

ResultData UsualDay() {
    ResultData r;
    r.successfulCount = 20;
    r.failedCount = 2;
    r.comboPoints = 6;
    r.happyCount = 4;
    r.normalCount = 1;
    return r;
}

ResultData BossFight(bool won) {
    ResultData r = UsualDay();
    r.sessionType = GameSettings::Type::Boss;
    r.isBossDefeated = won;
    r.sadCount = won ? 0 : 1;
    return r;
}

TEST_F(GameLoop, StartUpOpensHomeWithItsMusicAndSavesOnlyFromTheFirstChangeOn) {
    SceneManager::LoadScene("Startup");
    Frames(2);
    ASSERT_NE(TransitionController::Instance(), nullptr);
    ASSERT_TRUE(WaitForScene("HomeScreen"));
    EXPECT_NE(HomeScreenController::Instance(), nullptr);
    // The first change saves nothing.
    EXPECT_FALSE(fs::exists(dir / "account.qorel"));
    Wait(1.0);
    EXPECT_EQ(MusicTrack(), "kitchen_morning");  // day 0 plays the list in order
    EXPECT_EQ(Count("ScreenEntrance"), 1);
    EXPECT_FALSE(TransitionController::Instance()->isEnabled());
}

TEST_F(GameLoop, AButtonPressRaisesItsCueAndPlayOpensTheDay) {
    StartToHome();
    HomeScreenController* home = HomeScreenController::Instance();
    ASSERT_NE(home, nullptr);
    cues.clear();
    // Every screen of the home screen's buttons is built now, the day included.
    Tap(home->playButton);
    EXPECT_EQ(Count("UsualButton"), 1);
    EXPECT_TRUE(WaitForScene("GameScreen"));
    EXPECT_EQ(Showing(), "");
}

TEST_F(GameLoop, AUsualDayShowsItsResultsAndGoesHomeWithTheRewardSaved) {
    StartToHome();
    const int coinsBefore = TheAccount().SoftCurrency();
    std::string during;
    FinishDay(UsualDay(), &during);
    EXPECT_EQ(during, "kitchen_morning");            // a usual day keeps the home track, quieter
    EXPECT_TRUE(fs::exists(dir / "account.qorel"));  // saved by the change to the day
    EXPECT_EQ(PressThrough(), (std::vector<std::string>{"result"}));
    EXPECT_TRUE(WaitForScene("HomeScreen"));
    EXPECT_GE(Count("Win"), 1);
    EXPECT_EQ(TheAccount().SoftCurrency(), coinsBefore + 60);
    // What the change home saved is what the account holds.
    DataManager::Instance()->LoadAccount();
    EXPECT_EQ(TheAccount().SoftCurrency(), coinsBefore + 60);
    Wait(1);
    EXPECT_FALSE(MusicTrack().empty());
}

TEST_F(GameLoop, BossFightsEndWithTheLevelUpAndItsNewIngredientOrWithTheDefeat) {
    StartToHome();
    TheAccount().SetExperiencePoints(100000);  // a boss fight is due
    ASSERT_TRUE(TheAccount().IsBossFightAvailable());
    std::string during;
    FinishDay(BossFight(false), &during);
    EXPECT_EQ(during, "boss_showdown");  // the rotation stopped for the fight
    EXPECT_TRUE(MusicManager::IsStopped());
    EXPECT_EQ(PressThrough(), (std::vector<std::string>{"fail"}));
    EXPECT_GE(Count("Fail"), 1);
    ASSERT_TRUE(WaitForScene("HomeScreen"));
    Wait(1);
    FinishDay(BossFight(true), &during);
    EXPECT_EQ(during, "boss_showdown");
    const std::string unlocked = TheAccount().LastUnlockedIngredient;
    EXPECT_FALSE(unlocked.empty());
    EXPECT_EQ(PressThrough(), (std::vector<std::string>{"new_level", "new_ingredient"}));
    EXPECT_GE(Count("LevelUp"), 1);
    EXPECT_TRUE(WaitForScene("HomeScreen"));
    EXPECT_EQ(TheAccount().Level(), 1);
    Wait(2);
    EXPECT_NE(MusicTrack(), "");  // home brings a new track of the rotation
    EXPECT_NE(MusicTrack(), "boss_showdown");
}

TEST_F(GameLoop, ALostBossFightSaysWhyAndShowsTheRewardItPaid) {
    struct Case {
        const char* name;
        int sad;
        const char* reason;
    };
    StartToHome();
    for (const Case& c :
         {Case{"three wrong taps", 1, "defeat_wrong_taps"}, Case{"the clock", 0, "defeat_time"}}) {
        SCOPED_TRACE(c.name);
        TheAccount().SetExperiencePoints(100000);  // a boss fight is due
        ResultData lost = BossFight(false);
        lost.sadCount = c.sad;
        const int coins = TheAccount().SoftCurrency();
        FinishDay(lost);
        Wait(5.5);
        ASSERT_EQ(Showing(), "fail");
        FailPopup* fail = PopupManager::Instance()->failPopup;
        const std::string& text = fail->message->text();
        for (const std::string& key : {std::string(c.reason), std::string("defeat_next")})
            EXPECT_NE(text.find(LocalizationManager::GetLocalizedValue(key)), std::string::npos) << key;
        const RewardData paid(lost, 0);
        EXPECT_EQ(TheAccount().SoftCurrency(), coins + paid.softCurrency);
        EXPECT_TRUE(fail->softCurrency->gameObject()->activeSelf());
        Wait(3);  // counted up
        EXPECT_EQ(fail->softCurrency->text->text(), "+" + std::to_string(paid.softCurrency));
        EXPECT_EQ(fail->hardCurrency->text->text(), "+" + std::to_string(paid.hardCurrency));
        PressThrough();
        ASSERT_TRUE(WaitForScene("HomeScreen"));
    }
}

TEST(SessionResultsOrder, FollowsTheDaysOutcome) {
    EXPECT_EQ(SessionResults::PopupOrder(UsualDay(), ""), (std::vector<std::string>{"result"}));
    ResultData bonus = UsualDay();
    bonus.sessionType = GameSettings::Type::Bonus;
    EXPECT_EQ(SessionResults::PopupOrder(bonus, "0_cheese"), (std::vector<std::string>{"result"}));
    EXPECT_EQ(SessionResults::PopupOrder(BossFight(true), ""), (std::vector<std::string>{"new_level"}));
    EXPECT_EQ(SessionResults::PopupOrder(BossFight(true), "0_cheese"),
              (std::vector<std::string>{"new_level", "new_ingredient"}));
    EXPECT_EQ(SessionResults::PopupOrder(BossFight(false), "0_cheese"), (std::vector<std::string>{"fail"}));
}

}  // namespace
}  // namespace sc

namespace sc {
namespace {

TEST_F(GameLoop, LeavingADayFromThePausePanelGoesHomeAndPaysNothing) {
    StartToHome();
    Account& a = TheAccount();
    const int coins = a.SoftCurrency(), day = a.DayNumber();
    SceneManager::Register("GameScreen", [] { GameObject::Create("Main Camera")->AddComponent<Camera>(); });
    Tap(HomeScreenController::Instance()->playButton);
    ASSERT_TRUE(WaitForScene("GameScreen"));
    bool resumed = false;
    PopupManager::Instance()->ShowPausePopup(0, [&] { resumed = true; });
    Wait(1.5);
    PausePanelController* panel = PopupManager::Instance()->pausePopup->pausePanelController;
    Tap(panel->exitButton);
    EXPECT_TRUE(WaitForScene("HomeScreen"));
    Wait(1);
    EXPECT_EQ(a.SoftCurrency(), coins);
    EXPECT_EQ(a.DayNumber(), day);
    EXPECT_TRUE(resumed);  // the popup closed the ordinary way
    EXPECT_FALSE(MusicTrack().empty());
}

}  // namespace
}  // namespace sc

namespace sc {
namespace {

TEST_F(GameLoop, APressDuringTheCountingJumpsEveryLabelAndTheIncomeFliesIntoTheTopLabels) {
    StartToHome();
    Account& a = TheAccount();
    const ResultData result = UsualDay();
    const RewardData reward(result, a.Level());
    a.NewSessionPlayed(result.sessionType, result.bonusType, result, reward, AdditionalQuestData());
    PopupManager::Instance()->ShowResultPopup(result, reward, a.PreviousAccountState, 0);
    Wait(1.5);  // two rows counted at most
    ResultPaperController* paper = PopupManager::Instance()->resultPopup->resultPaperController;
    TopLabelsController* labels = PopupManager::Instance()->resultPopup->topLabelsController;
    EXPECT_EQ(labels->softCurrencyPanel->value(), static_cast<float>(a.PreviousAccountState.softCurrency));
    // No day was played here, so there is no replay to watch.
    EXPECT_FALSE(paper->watchButton->gameObject()->activeSelf());
    Tap(paper->okButton);
    EXPECT_TRUE(paper->isFirstStageCompleted);
    EXPECT_EQ(paper->okButton->text->text(), "Continue");
    Wait(0.5);
    const auto results = ResultPaperController::ResultValues(result);
    for (size_t i = 0; i < results.size(); ++i) EXPECT_EQ(paper->results[i]->value(), results[i]) << i;
    const auto rewards = ResultPaperController::RewardValues(reward);
    for (size_t i = 0; i < rewards.size(); ++i) EXPECT_EQ(paper->rewards[i]->value(), rewards[i]) << i;
    Wait(8);  // experience, then coins, then gems fly in
    EXPECT_EQ(labels->softCurrencyPanel->value(), static_cast<float>(a.SoftCurrency()));
    EXPECT_NEAR(labels->levelProgressBar->previousAmount(), a.LevelProgress(), 1e-4);
    EXPECT_GT(Count("CollectableParticle"), 0);
    Tap(paper->okButton);
    Wait(1.5);
    EXPECT_EQ(Showing(), "");
}

}  // namespace
}  // namespace sc

namespace sc {
namespace {

// The whole loop with a day played in between: start-up, home, play, the bot's day through the
// pointer, the day's popups, home again.
class GameLoopWithADay : public ScreensFixture {
public:
    void TearDown() override {
        SetGameScreenAutoplay(std::nullopt);
        ScreensFixture::TearDown();
    }
    // Plays from the home screen's play button to the first popup of the day's end.
    void PlayADay() {
        GameScreenAutoplay bot;
        bot.accuracy = 1;
        bot.reaction = 0.3f;
        SetGameScreenAutoplay(bot);
        Tap(HomeScreenController::Instance()->playButton);
        ASSERT_TRUE(WaitForScene("GameScreen"));
        for (int i = 0; i < 150 * 60 && Showing().empty(); ++i) Frames(1);
        ASSERT_FALSE(Showing().empty());
    }
};

TEST_F(GameLoopWithADay, APlayedDayShowsItsResultAndComesHomeWithItsEarnings) {
    GlobalSettings::IS_TUTORIAL_SHOWN.assign(8, true);
    StartToHome();
    Account& a = TheAccount();
    const int coins = a.SoftCurrency(), day = a.DayNumber();
    PlayADay();
    EXPECT_EQ(PressThrough(), (std::vector<std::string>{"result"}));
    ASSERT_TRUE(WaitForScene("HomeScreen"));
    EXPECT_EQ(a.DayNumber(), day + 1);
    EXPECT_GT(a.SoftCurrency(), coins);
    EXPECT_GT(a.ExperiencePoints(), 0);
    EXPECT_GE(Count("Win"), 1);
    // The change home saved what the account holds.
    const int earned = a.SoftCurrency();
    DataManager::Instance()->LoadAccount();
    EXPECT_EQ(TheAccount().SoftCurrency(), earned);
    Wait(1);
    EXPECT_FALSE(MusicTrack().empty());
}

TEST_F(GameLoopWithADay, TheResultPaperOpensTheDaysOwnReplayInTheReplayWindow) {
    GlobalSettings::IS_TUTORIAL_SHOWN.assign(8, true);
    StartToHome();
    PlayADay();
    ASSERT_EQ(Showing(), "result");
    Wait(5.5);  // the request, the delay and the fly-in
    ResultPaperController* paper = PopupManager::Instance()->resultPopup->resultPaperController;
    const fs::path written = DayRecorder::LastReplayPath();
    ASSERT_FALSE(written.empty());
    EXPECT_TRUE(fs::exists(written));
    ASSERT_TRUE(paper->watchButton->gameObject()->activeInHierarchy());
    EXPECT_EQ(paper->watchButton->text->text(), "Watch again");
    ReplayViewer::ClearRequests();
    Tap(paper->watchButton);
    EXPECT_EQ(ReplayViewer::Requests(), std::vector<fs::path>{written});
    // Watching leaves the day's results where they were.
    EXPECT_EQ(Showing(), "result");
    EXPECT_FALSE(paper->isFirstStageCompleted);
    // A window that cannot be started: the button goes out and a message follows the results.
    ReplayViewer::SetRecorderResult(false);
    Wait(1);  // past the first press's release
    Tap(paper->watchButton);
    ReplayViewer::SetRecorderResult(true);
    EXPECT_FALSE(paper->watchButton->IsInteractable());
    Tap(paper->okButton);
    Wait(1.5);
    Tap(paper->okButton);
    bool told = false;
    for (int i = 0; i < 10 * 60 && !told; ++i) {
        Frames(1);
        told = PopupManager::Instance()->messagePopup->gameObject()->activeSelf();
    }
    EXPECT_TRUE(told);
    ReplayViewer::ClearRequests();
}

TEST(ReplayViewerTest, PassesOnOnlyReplayFilesInsideTheDataFolder) {
    const fs::path dir = fs::temp_directory_path() / ("stackchef-viewer-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data" / "replays");
    fs::create_directories(dir / "elsewhere");
    for (const char* f : {"data/replays/day-1.replay", "data/replays/notes.txt", "elsewhere/day-2.replay"})
        std::ofstream(dir / f) << "x";
    Paths::SetDataDirOverride(dir / "data");
    const struct {
        fs::path file;
        bool allowed;
    } cases[] = {
        {dir / "data/replays/day-1.replay", true},
        {dir / "data/replays/../replays/day-1.replay", true},
        {dir / "data/replays/notes.txt", false},
        {dir / "elsewhere/day-2.replay", false},
        {dir / "data/../elsewhere/day-2.replay", false},
        {dir / "data/replays/missing.replay", false},
        {dir / "data/replays", false},
    };
    ReplayViewer::ClearRequests();
    for (const auto& c : cases) {
        EXPECT_EQ(ReplayViewer::IsAllowed(c.file), c.allowed) << c.file;
        EXPECT_EQ(ReplayViewer::Open(c.file), c.allowed) << c.file;
    }
    EXPECT_EQ(ReplayViewer::Requests().size(), 2u);
    // A launch that fails says so.
    ReplayViewer::SetRecorderResult(false);
    EXPECT_FALSE(ReplayViewer::Open(dir / "data/replays/day-1.replay"));
    ReplayViewer::SetRecorderResult(true);
    ReplayViewer::ClearRequests();
    Paths::SetDataDirOverride({});
    fs::remove_all(dir);
}

TEST_F(GameLoopWithADay, AWonBossFightComesHomeALevelUpWithItsNewIngredient) {
    GlobalSettings::IS_TUTORIAL_SHOWN.assign(8, true);
    StartToHome();
    TheAccount().SetExperiencePoints(100000);
    ASSERT_TRUE(TheAccount().IsBossFightAvailable());
    // Home calls up a storm for the boss; the day keeps it.
    PlayADay();
    EXPECT_EQ(PressThrough(), (std::vector<std::string>{"new_level", "new_ingredient"}));
    ASSERT_TRUE(WaitForScene("HomeScreen"));
    EXPECT_EQ(TheAccount().Level(), 1);
    EXPECT_GE(Count("LevelUp"), 1);
}

}  // namespace
}  // namespace sc

namespace sc {
namespace {

TEST_F(GameLoopWithADay, TheAttractModePlaysDayAfterDayByItself) {
    GlobalSettings::IS_TUTORIAL_SHOWN.assign(8, true);
    StartToHome();
    GameScreenAutoplay bot;
    bot.reaction = 0.3f;
    SetGameScreenAutoplay(bot);
    GameObject* go = GameObject::Create("AttractMode");
    GameObject::DontDestroyOnLoad(go);
    auto* attract = go->AddComponent<AttractMode>();
    const int day = TheAccount().DayNumber();
    // Home, a day, its popups, home, and the next day under way.
    for (int i = 0; i < 240 * 60 && attract->playPresses < 2; ++i) Frames(1);
    EXPECT_EQ(attract->playPresses, 2);
    EXPECT_GE(attract->popupPresses, 2);  // the result's two presses
    EXPECT_TRUE(WaitForScene("GameScreen"));
    EXPECT_EQ(TheAccount().DayNumber(), day + 1);
    Object::Destroy(go);
}

// A day paused from outside the game (the browser page pauses it when its tab is hidden) is
// played on by the attract mode, which presses the pause panel's resume button.
TEST_F(GameLoopWithADay, TheAttractModeResumesADayPausedFromOutside) {
    GlobalSettings::IS_TUTORIAL_SHOWN.assign(8, true);
    StartToHome();
    GameScreenAutoplay bot;
    bot.reaction = 0.3f;
    SetGameScreenAutoplay(bot);
    GameObject* go = GameObject::Create("AttractMode");
    GameObject::DontDestroyOnLoad(go);
    auto* attract = go->AddComponent<AttractMode>();
    ASSERT_TRUE(WaitForScene("GameScreen"));
    Wait(6);
    GameScreenController* game = GameScreenController::Instance();
    ASSERT_NE(game, nullptr);
    game->OnPauseButtonPressed();
    Wait(1);
    ASSERT_TRUE(game->IsPopupShown());
    const int presses = attract->popupPresses;
    Wait(4);
    EXPECT_GT(attract->popupPresses, presses);
    EXPECT_FALSE(game->IsPopupShown());
    EXPECT_EQ(GameScreenController::Instance(), game);  // resumed, not left
    Object::Destroy(go);
}

}  // namespace
}  // namespace sc

namespace sc {
namespace {

TEST_F(GameLoopWithADay, LeavingTheDayFromItsPauseButtonGoesHomeAndPaysNothing) {
    GlobalSettings::IS_TUTORIAL_SHOWN.assign(8, true);
    StartToHome();
    Account& a = TheAccount();
    const int coins = a.SoftCurrency(), day = a.DayNumber();
    Tap(HomeScreenController::Instance()->playButton);
    ASSERT_TRUE(WaitForScene("GameScreen"));
    Wait(6);  // the first customer is being served
    GameScreenController* game = GameScreenController::Instance();
    ASSERT_NE(game, nullptr);
    Tap(game->pauseButton);
    Wait(1.5);
    Tap(PopupManager::Instance()->pausePopup->pausePanelController->exitButton);
    EXPECT_TRUE(WaitForScene("HomeScreen"));
    Wait(1);
    EXPECT_EQ(a.SoftCurrency(), coins);
    EXPECT_EQ(a.DayNumber(), day);
    EXPECT_EQ(GameScreenController::Instance(), nullptr);
    EXPECT_FALSE(MusicTrack().empty());
}

}  // namespace
}  // namespace sc
