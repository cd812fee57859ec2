/*
 * Schedules timers, plays frames and compares the frame numbers at which the callbacks came, which
 * Record() collects in the fixture's list. The list grows until a test clears it, and its numbers
 * count from the engine reset in SetUp, not from the moment a timer was made. Timers::Count()
 * shows whether replaced, cancelled, orphaned or refused timers have left anything behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/timers.h"

namespace sc {
namespace {

class TimersTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTests(); }
    void TearDown() override { Engine::ResetForTests(); }
    // Frame numbers of the calls, one frame being 1/60 s.
    std::vector<int> frames;
    std::function<void()> Record() {
        return [this] { frames.push_back(Time::frameCount()); };
    }
};

TEST_F(TimersTest, RepeatingTimerFirstWaitsThenKeepsItsInterval) {
    GameObject* rabbit = GameObject::Create("rabbit");
    Timers::Repeat(rabbit, "blink", 1.0f, 0.5f, Record());
    Timers::Delay(0.25f, Record(), rabbit);
    EXPECT_TRUE(Timers::IsScheduled(rabbit, "blink"));
    Engine::RunHeadless(150);
    // The delay of 0.25 s is due at frame 15; blink comes first after 1.0 s, then every 0.5 s.
    EXPECT_EQ(frames, (std::vector<int>{15, 60, 90, 120, 150}));

    // The same name replaces the timer; cancelling by name stops it.
    frames.clear();
    Timers::Repeat(rabbit, "blink", 0.0f, 1.0f, Record());
    Timers::Repeat(rabbit, "glance", 0.5f, 1.0f, Record());
    EXPECT_EQ(Timers::Count(), 2);
    Engine::RunHeadless(60);
    // blink was due at once, came in frame 151 and next in 210, not 211: the interval counts from
    // when it was due. glance adds 180.
    EXPECT_EQ(frames, (std::vector<int>{151, 180, 210}));
    EXPECT_TRUE(Timers::Cancel(rabbit, "blink"));
    EXPECT_FALSE(Timers::Cancel(rabbit, "blink"));
    frames.clear();
    Engine::RunHeadless(60);
    // Only glance is left; blink would have come again in 270.
    EXPECT_EQ(frames, (std::vector<int>{240}));
    Timers::CancelAll(rabbit);
    EXPECT_EQ(Timers::Count(), 0);
}

TEST_F(TimersTest, TimersStopWithTheirOwner) {
    GameObject* rabbit = GameObject::Create("rabbit");
    Timers::Repeat(rabbit, "blink", 0.1f, 0.1f, Record());
    Timers::Delay(1.0f, Record(), rabbit);
    Timers::Delay(1.0f, Record());  // no owner: it still comes
    Engine::RunHeadless(12);
    EXPECT_EQ(frames, (std::vector<int>{6, 12}));
    Object::Destroy(rabbit);  // gone at the end of frame 13
    Engine::RunHeadless(60);
    EXPECT_EQ(frames, (std::vector<int>{6, 12, 60}));
    EXPECT_EQ(Timers::Count(), 0);
}

TEST_F(TimersTest, GameTimeOrRealTime) {
    Time::SetTimeScale(0);
    Timers::Delay(0.5f, Record());
    Timers::Delay(0.5f, Record(), nullptr, true);
    Engine::RunHeadless(60);
    // At scale 0 game time stands still, so only the real-time delay comes, after 30 frames.
    EXPECT_EQ(frames, (std::vector<int>{30}));
    Time::SetTimeScale(2);
    Engine::RunHeadless(15);
    // At double speed the other delay's 0.5 s of game time pass in 15 frames.
    EXPECT_EQ(frames, (std::vector<int>{30, 75}));
}

TEST_F(TimersTest, CallbacksMayScheduleAndCancelTimers) {
    GameObject* go = GameObject::Create("go");
    int self = 0;
    Timers::TimerId later = 0;
    Timers::Repeat(go, "self", 0, 0.1f, [&] {
        ++self;
        Timers::Cancel(go, "self");  // from inside its own call
        later = Timers::Delay(0, Record());
    });
    Engine::Frame(1.0f / 60);
    EXPECT_EQ(self, 1);
    EXPECT_TRUE(frames.empty());  // made during the frame's timers: waits for the next
    EXPECT_TRUE(Timers::IsScheduled(later));
    Engine::Frame(1.0f / 60);
    EXPECT_EQ(frames, (std::vector<int>{2}));
    Engine::RunHeadless(30);
    EXPECT_EQ(self, 1);
}

TEST_F(TimersTest, AFrameLongerThanTheIntervalCatchesUp) {
    GameObject* go = GameObject::Create("go");
    int calls = 0;
    Timers::Repeat(go, "tick", 0.05f, 0.05f, [&] { ++calls; });
    // The timer is due at 0.05, 0.10 and so on up to 0.30 s, so this one frame has to make six
    // calls.
    Engine::Frame(0.3f);
    EXPECT_EQ(calls, 6);
}

TEST_F(TimersTest, BadTimesAreRefused) {
    LogCapture log;
    GameObject* go = GameObject::Create("go");
    // A return of 0 means no timer was made. An interval of 0 would be due again without time
    // passing, so catching up on it would never end.
    EXPECT_EQ(Timers::Repeat(go, "spin", 0, 0, [] {}), 0);
    EXPECT_EQ(Timers::Repeat(go, "spin", 0, -1, [] {}), 0);
    EXPECT_EQ(Timers::Delay(std::numeric_limits<float>::quiet_NaN(), [] {}), 0);
    EXPECT_EQ(Timers::Delay(1, nullptr), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"spin\" refused"));
    EXPECT_EQ(Timers::Count(), 0);
}

}  // namespace
}  // namespace sc
