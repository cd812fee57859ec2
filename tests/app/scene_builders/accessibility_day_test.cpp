// The accessibility choices on the play screen: a day played on remapped keys, captions for
// the taps and the clock, a slower game speed on the day's clock only, the calm wrong-tap wash
// and no camera shake.
#include <gtest/gtest.h>

#include "app/scene_builders/game_screen_fixture.h"
#include "persistence/accessibility_settings.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "screens/day/captions_controller.h"
#include "screens/day/fail_edge_effect.h"
#include "widgets/camera_controller.h"

namespace sc {
namespace {

using Type = GameSettings::Type;
using A = AccessibilitySettings;

class AccessibleDay : public GameScreenFixture {
protected:
    void TearDown() override {
        A::ResetToDefaults();
        A::NotifyChanged();
        GameScreenFixture::TearDown();
    }
    // The rank of the button a right tap needs now, in the keys' reading order.
    static int RankOfRight() {
        const int id = PressFor(true);
        const auto order = Day()->ingredientPanel->ButtonsInReadingOrder();
        for (int i = 0; i < static_cast<int>(order.size()); ++i)
            if (order[i]->Id() == id) return i;
        return -1;
    }
};

TEST_F(AccessibleDay, RemappedKeysPlayAWholeDay) {
    NextDay(Type::Usual);  // starts the game, which reads the choices from the data folder
    const Key letters[] = {Key::Q, Key::W, Key::E, Key::R, Key::T, Key::Y, Key::U, Key::I, Key::O, Key::P};
    std::string taken;
    for (int i = 0; i < kSlotActionCount; ++i)
        ASSERT_TRUE(A::Bind(static_cast<KeyAction>(i), letters[i], &taken));
    ASSERT_NE(OpenDay(), nullptr);
    ASSERT_TRUE(WaitForInput());
    // The number row no longer presses anything.
    const int before = Day()->JudgedTapCount();
    for (Key k : {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4}) PressKey(k);
    EXPECT_EQ(Day()->JudgedTapCount(), before);
    int presses = 0;
    while (!reported && presses < 400) {
        if (!WaitForInput(15)) break;
        const int rank = RankOfRight();
        ASSERT_GE(rank, 0);
        PressKey(A::keys[rank].key);
        ++presses;
        Wait(0.05);
    }
    ASSERT_TRUE(WaitForReport());
    EXPECT_EQ(report.result.failedCount, 0);
    EXPECT_EQ(report.result.successfulCount, presses);
    EXPECT_GT(presses, 10);
    EXPECT_GE(report.result.happyCount, 2);
}

// A finger held on one button too long: the taps repeat by themselves past the run and cost a
// wrong one, unless hold-free is on; then the hold is one tap, and the run is tapped out.
TEST_F(AccessibleDay, HoldFreeMakesAHoldOneTapAndARunIsTappedOut) {
    NextDay(Type::Usual);
    const int b = 0, y = 3, t = 1;
    auto holdFor = [&](int id, double seconds) {
        const Vector2 p = ScreenPoint(ButtonFor(id));
        for (auto e : {InputEvent::PointerMove(p.x, p.y), InputEvent::PointerDown(p.x, p.y)}) {
            Input::BeginFrame();
            Input::Feed(e);
            Engine::Frame(1.0f / 60);
        }
        Wait(seconds);
        Input::BeginFrame();
        Input::Feed(InputEvent::PointerUp(p.x, p.y));
        Engine::Frame(1.0f / 60);
        Wait(0.3);
    };
    for (bool holdFree : {false, true}) {
        SCOPED_TRACE(holdFree ? "hold-free" : "usual");
        A::holdFree = holdFree;
        ASSERT_NE(OpenDay({{{b, y, y, y, y, t}, {}}}), nullptr);
        ASSERT_TRUE(WaitForInput());
        Press(b, 0.3);
        holdFor(y, 1.5);
        if (!holdFree) {
            EXPECT_GE(Day()->JudgedTapCount(), 5) << "the hold ran through the four";
            EXPECT_EQ(Day()->FailCount(), 1) << "and on past them";
            continue;
        }
        EXPECT_EQ(Day()->JudgedTapCount(), 2) << "one tap however long it was held";
        for (int i = 0; i < 3; ++i) holdFor(y, 0.05);
        EXPECT_EQ(Day()->JudgedTapCount(), 5);
        EXPECT_EQ(Day()->FailCount(), 0);
    }
}

TEST_F(AccessibleDay, CaptionsSayTheTapsAndTheClockOnlyWhenOn) {
    NextDay(Type::Usual);
    ASSERT_NE(OpenDay(), nullptr);
    ASSERT_TRUE(WaitForInput());
    CaptionsController* captions = CaptionsController::Instance();
    ASSERT_NE(captions, nullptr);
    TapItem(true);
    EXPECT_EQ(captions->LastCue(), "");
    EXPECT_FLOAT_EQ(captions->group->alpha, 0);
    A::captions = true;
    TapItem(true);
    EXPECT_EQ(captions->LastCue(), "right");
    EXPECT_EQ(captions->text->text(), "Right!");
    EXPECT_FLOAT_EQ(captions->group->alpha, 1);
    TapItem(false);
    EXPECT_EQ(captions->text->text(), "Wrong!");
    // A moment later it has gone.
    Wait(2);
    EXPECT_FLOAT_EQ(captions->group->alpha, 0);
    // The clock running out is said once.
    Day()->SetTime(Day()->GameDuration() * 0.9f);
    Wait(0.1);
    EXPECT_EQ(captions->text->text(), "Time is running out");
}

TEST_F(AccessibleDay, HalfSpeedSlowsTheDaysClockAndTheMenusKeepTheirs) {
    NextDay(Type::Usual);
    A::gameSpeed = 0.5f;
    ASSERT_NE(OpenDay(), nullptr);
    ASSERT_TRUE(WaitForInput());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    const float t0 = Day()->Time();
    Wait(1);
    EXPECT_NEAR(Day()->Time() - t0, 0.5f, 0.05f);
    // Back to full speed the moment the player changes it, even mid-day.
    std::string why;
    ASSERT_TRUE(A::SetByName("gameSpeed", "1.0", &why)) << why;
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    ASSERT_TRUE(A::SetByName("gameSpeed", "0.7", &why)) << why;
    TransitionController::Instance()->GoToScene("HomeScreen", 0);
    ASSERT_TRUE(WaitForScene("HomeScreen"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(AccessibleDay, NoFlashesCalmsTheWashAndReducedMotionStillsTheCamera) {
    NextDay(Type::Usual);
    ASSERT_NE(OpenDay(), nullptr);
    ASSERT_TRUE(WaitForInput());
    Image* wash = Day()->failEdgeEffect->image;
    Transform* camera = Camera::main()->transform();
    // The peak alpha of the wash and the camera's widest swing over a wrong tap.
    auto wrongTap = [&] {
        float peak = 0, swing = 0;
        const float x0 = camera->localPosition().x;
        TapItem(false, 0);
        for (int i = 0; i < 90; ++i) {
            Frames(1);
            peak = std::max(peak, wash->color.a);
            swing = std::max(swing, std::fabs(camera->localPosition().x - x0));
        }
        return std::pair{peak, swing};
    };
    const auto [usualPeak, usualSwing] = wrongTap();
    EXPECT_GT(usualPeak, 0.3f);
    EXPECT_GT(usualSwing, 0.05f);
    ASSERT_TRUE(WaitForInput());
    A::noFlashes = A::reducedMotion = true;
    const auto [calmPeak, calmSwing] = wrongTap();
    EXPECT_GT(calmPeak, 0.0f);
    EXPECT_LE(calmPeak, usualPeak * 0.31f);
    EXPECT_FLOAT_EQ(calmSwing, 0);
}

}  // namespace
}  // namespace sc
