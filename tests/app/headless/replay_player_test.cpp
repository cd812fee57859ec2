// A day played by the bot through the pointer, recorded, and played again from its replay alone
// in a fresh game: the same judge states frame by frame and the same result, for every kind of
// day, with a pause and a lost focus in the middle.
#include "app/headless/replay_player.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/headless/day_simulator.h"
#include "app/headless/headless_game.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "progression/account.h"
#include "screens/day/day_bot.h"
#include "screens/day/day_recorder.h"
#include "screens/day/game_screen_controller.h"
#include "screens/popups/pause_panel_controller.h"
#include "screens/popups/pause_popup.h"
#include "screens/popups/popup_manager.h"
#include "session/game_settings.h"
#include "widgets/text_button.h"

namespace sc {
namespace {

struct DayCase {
    const char* name;
    float accuracy;
    std::function<void(Account&)> prepare;
    bool pauseInTheMiddle = false;
};

// Plays one day of the given kind with the bot and returns its replay.
std::optional<DayReplay> RecordDay(const DayCase& c) {
    HeadlessGameOptions o;
    o.folder = std::string("stackchef-replay-record-") + c.name;
    HeadlessGame game(o);
    DaySimulator::Options options;
    options.accuracy = c.accuracy;
    options.seed = 11;
    if (c.pauseInTheMiddle) {
        // Once the day's clock runs: the window loses the focus (the game pauses and opens its
        // pause popup), gets it back a second later, and the player taps Resume.
        auto pausedAt = std::make_shared<int>(-1);
        options.beforeFrame = [pausedAt](int frame) {
            GameScreenController* day = GameScreenController::Instance();
            if (*pausedAt < 0 && frame >= 900 && day && day->IsTimerActive()) {
                *pausedAt = frame;
                Input::Feed(InputEvent::Of(InputEventType::FocusLost));
                Engine::Pause(true);
            }
            if (*pausedAt < 0) return;
            if (frame == *pausedAt + 60) {
                Input::Feed(InputEvent::Of(InputEventType::FocusGained));
                Engine::Pause(false);
            }
            PopupManager* m = PopupManager::Instance();
            float x = 0, y = 0;
            const bool resume = m && m->pausePopup && m->pausePopup->pausePanelController &&
                                DayBot::ScreenPointOf(m->pausePopup->pausePanelController->resumeButton, x, y);
            if (resume && frame == *pausedAt + 120) {
                DayBot::Touch(InputEvent::PointerMove(x, y));
                DayBot::Touch(InputEvent::PointerDown(x, y));
            }
            if (resume && frame == *pausedAt + 124) DayBot::Touch(InputEvent::PointerUp(x, y));
        };
    }
    DaySimulator sim(options);
    if (Account* a = Account::Instance()) c.prepare(*a);
    SimDayRow row;
    std::string error;
    if (!sim.PlayDay(row, &error)) {
        ADD_FAILURE() << c.name << ": " << error;
        return std::nullopt;
    }
    return DayRecorder::LastReplay();
}

void Bonus(Account& a, int index) {
    a.SessionsWithoutBonusLevel = 1000;
    a.BonusLevelIndex = index;
}

void BossDue(Account& a) { a.SetExperiencePoints(a.ExperienceToGetLevel(a.LocationId(), a.Level())); }

TEST(Replays, EveryKindOfDayPlaysAgainToTheSameResult) {
    const DayCase cases[] = {
        {"usual", 0.9f, [](Account&) {}},
        {"huge-burger", 0.9f, [](Account& a) { Bonus(a, 0); }},
        {"shuffled-buttons", 0.9f, [](Account& a) { Bonus(a, 1); }},
        {"one-button", 0.9f, [](Account& a) { Bonus(a, 3); }},
        {"two-buttons", 0.9f, [](Account& a) { Bonus(a, 5); }},
        {"ingredient-day", 0.9f, [](Account& a) { Bonus(a, 7); }},
        {"boss-won", 1.0f, BossDue},
        {"boss-lost", 0.3f, BossDue},
        {"paused-in-the-middle", 0.9f, [](Account&) {}, true},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto recorded = RecordDay(c);
        ASSERT_TRUE(recorded);
        ASSERT_FALSE(recorded->resultJson.empty());
        if (c.pauseInTheMiddle) {
            bool paused = false;
            for (const ReplayEvent& e : recorded->events) paused |= e.kind == ReplayEvent::Kind::Pause;
            EXPECT_TRUE(paused) << "the pause was not recorded";
        }
        // Through the bytes, as a shared file would come.
        const auto decoded = DecodeReplay(EncodeReplay(*recorded));
        ASSERT_TRUE(decoded);
        ReplayPlayer player(*decoded);
        const ReplayPlayer::Verdict v = player.Finish();
        EXPECT_TRUE(v.same) << "first different frame " << v.firstDifferentFrame;
        EXPECT_EQ(v.resultJson, recorded->resultJson);
    }
}

TEST(Replays, ADayWhoseInputWasChangedIsCaughtAtTheFrameItChanged) {
    auto recorded = RecordDay({"edited", 0.9f, [](Account&) {}});
    ASSERT_TRUE(recorded);
    // The third press lands elsewhere: off every button.
    int presses = 0, frame = -1;
    for (ReplayEvent& e : recorded->events)
        if (e.kind == ReplayEvent::Kind::Input && e.input.type == InputEventType::PointerDown && ++presses == 3) {
            e.input.x = 2;
            e.input.y = 2;
            frame = e.frame;
            break;
        }
    ASSERT_GE(frame, 0);
    ReplayPlayer player(*recorded);
    const ReplayPlayer::Verdict v = player.Finish();
    EXPECT_FALSE(v.same);
    // The judge notices when the tap it expected does not come: at that frame or soon after.
    EXPECT_GE(v.firstDifferentFrame, frame);
    EXPECT_LT(v.firstDifferentFrame, frame + 120);
}

}  // namespace
}  // namespace sc
