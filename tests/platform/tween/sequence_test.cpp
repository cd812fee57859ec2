/*
 * Plays sequences on a hand-driven clock and checks when each step starts, ends and calls back.
 * The fixture's Advance moves `now` and calls Tweens::Update, and the callbacks built by Mark
 * write that time into `at` and their names into `events`. Linear and Marked make the steps, which
 * act on floats local to each test. The engine is reset around each test, and again for each case
 * where a test loops over cases, together with `now`.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/tween/tween.h"

namespace sc {
namespace {

constexpr float kStep = 0.125f;  // exact in binary: every step lands on the planned times

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTests(); }
    void TearDown() override { Engine::ResetForTests(); }

    // Game time of the update being played, seen from inside callbacks.
    double now = 0;
    std::map<std::string, double> at;  // first time each event happened
    std::vector<std::string> events;

    // The name is copied into the callback, but the fixture is reached through `this`. A repeated
    // event leaves its first time in `at` and still adds to `events`, so comparing the two sizes
    // reveals a double call.
    std::function<void()> Mark(const std::string& name) {
        return [this, name] {
            at.emplace(name, now);
            events.push_back(name);
        };
    }
    // Time moves before the update, so a callback reads the time at the end of its step. Lengths
    // round up to whole steps: 0.3 s plays three steps and leaves `now` at 0.375.
    void Advance(double seconds) {
        for (double end = now + seconds; now + 1e-9 < end;) {
            now += kStep;
            Tweens::Update(kStep, kStep);
        }
    }
    // The float is captured by reference, so it has to outlive every update that can still play
    // the tween.
    Tween Linear(float& value, float to, float duration) {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
    Tween Marked(float& value, float duration, const std::string& name) {
        return Linear(value, 1, duration).OnStart(Mark(name + "+")).OnComplete(Mark(name + "-"));
    }
};

TEST_F(SequenceTest, StepsPlayAtTheirPlacesOnTheTimeline) {
    float a = 0, b = 0, c = 0, d = 0, e = 0;
    Sequence inner = Tweens::NewSequence();
    inner.SetDelay(0.25f).Append(Marked(e, 0.5f, "e"));

    // Sequence time (the sequence itself waits 0.5 s first):
    //   a [0, 1]   b joins a [0, 0.5]   interval to 1.5   c waits 0.25 and plays two
    //   yoyo loops [1.75, 3.75]   d inserted [0.25, 0.75]   inner joins d, waits 0.25:
    //   e [0.5, 1.0]   callback at 0.75   callback appended at the end (3.75)
    Sequence seq = Tweens::NewSequence();
    // Join takes the start of the step added just before it, so inner lands at 0.25 with d and not
    // with c. Insert and Join leave the end alone here, so the length is 1 + 0.5 + 0.25 + 2 loops
    // of 1 = 3.75.
    seq.SetDelay(0.5f)
        .Append(Marked(a, 1, "a"))
        .Join(Marked(b, 0.5f, "b"))
        .AppendInterval(0.5f)
        .Append(Marked(c, 1, "c").SetDelay(0.25f).SetLoops(2, LoopType::Yoyo))
        .Insert(0.25f, Marked(d, 0.5f, "d"))
        .Join(inner)
        .AppendCallback(Mark("end"))
        .InsertCallback(0.75f, Mark("cb"))
        .OnComplete(Mark("seq-"));
    seq.OnStart(Mark("seq+"));
    EXPECT_FLOAT_EQ(seq.duration(), 3.75f);

    // Game time 2.75 is sequence time 2.25, half a second after c began at 1.75. The next 0.75 s
    // puts c 1.25 s into its two loops, a quarter of the way back.
    Advance(2.75);
    EXPECT_FLOAT_EQ(c, 0.5f);  // half way through its first loop
    EXPECT_EQ(a, 1);
    EXPECT_EQ(e, 1);
    Advance(0.75);
    EXPECT_FLOAT_EQ(c, 0.75f);  // on the way back
    Advance(2);

    // These are game times, so each is the sequence time plus the 0.5 s delay: the callback at
    // 0.75 shows as 1.25. Exact comparison of doubles works because all the times are whole steps.
    const std::map<std::string, double> expected = {
        {"seq+", 0.5}, {"a+", 0.5},  {"b+", 0.5},  {"d+", 0.75}, {"e+", 1.0}, {"b-", 1.0},   {"cb", 1.25},
        {"d-", 1.25},  {"e-", 1.5},  {"a-", 1.5},  {"c+", 2.25}, {"c-", 4.25}, {"end", 4.25}, {"seq-", 4.25},
    };
    EXPECT_EQ(at, expected);
    EXPECT_EQ(events.size(), expected.size());  // nothing fired twice
    EXPECT_EQ(c, 0);                            // the yoyo came back
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, PrependShiftsWhatIsAlreadyThere) {
    float a = 0, b = 0;
    Sequence seq = Tweens::NewSequence();
    // Each prepend pushes the earlier steps back: a moves to 0.5, then to 0.75, giving b [0,
    // 0.25], a gap, and a [0.75, 1.75]. With no delay, b's start is noticed in the first update,
    // hence kStep and not 0.
    seq.Append(Marked(a, 1, "a")).PrependInterval(0.5f).Prepend(Marked(b, 0.25f, "b"));
    EXPECT_FLOAT_EQ(seq.duration(), 1.75f);
    Advance(2);
    EXPECT_EQ(at, (std::map<std::string, double>{{"b+", kStep}, {"b-", 0.25}, {"a+", 0.75}, {"a-", 1.75}}));
}

TEST_F(SequenceTest, YoyoAndEndlessLoops) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        double time;
        float value;
        int endCallbacks;
        bool active;
    };
    // The appended callback counts on forward passes only. At 11.25 the endless yoyo has finished
    // forward loops at 1, 3, 5, 7, 9 and 11, which makes six calls, and is a quarter of the way
    // back, at 0.75.
    const Case cases[] = {
        {"yoyo half way back", 2, LoopType::Yoyo, 1.5, 0.5f, 1, true},
        {"yoyo done", 2, LoopType::Yoyo, 2.5, 0.0f, 1, false},
        {"restart, three loops", 3, LoopType::Restart, 2.25, 0.25f, 2, true},
        {"endless restart", -1, LoopType::Restart, 10.25, 0.25f, 10, true},
        {"endless yoyo", -1, LoopType::Yoyo, 11.25, 0.75f, 6, true},
    };
    for (const Case& c : cases) {
        Engine::ResetForTests();
        now = 0;
        float x = 0;
        int ends = 0;
        Sequence seq = Tweens::NewSequence();
        seq.Append(Linear(x, 1, 1)).AppendCallback([&] { ++ends; }).SetLoops(c.loops, c.type);
        Advance(c.time);
        EXPECT_FLOAT_EQ(x, c.value) << c.name;
        EXPECT_EQ(ends, c.endCallbacks) << c.name;
        EXPECT_EQ(seq.IsActive(), c.active) << c.name;
    }
}

TEST_F(SequenceTest, KillingByTagMidSequenceWithAndWithoutCompletion) {
    struct Case {
        bool complete;
        float a, b;
        std::vector<std::string> events;
    };
    // Completing runs the rest of the sequence in order, callbacks included, before its own
    // complete and kill. A plain kill leaves a half way and b untouched.
    const Case cases[] = {
        {false, 0.5f, 0.0f, {"kill"}},
        {true, 1.0f, 1.0f, {"a-", "callback", "b-", "complete", "kill"}},
    };
    for (const Case& c : cases) {
        Engine::ResetForTests();
        now = 0;
        events.clear();
        float a = 0, b = 0;
        Tween ta = Linear(a, 1, 1).SetId("step").OnComplete(Mark("a-"));
        Tween tb = Linear(b, 1, 1).OnComplete(Mark("b-"));
        Sequence seq = Tweens::NewSequence();
        seq.Append(ta)
            .AppendCallback(Mark("callback"))
            .Append(tb)
            .SetId(TweenTag(42, "_MOVE"))
            .OnComplete(Mark("complete"))
            .OnKill(Mark("kill"));
        Advance(0.5);
        EXPECT_EQ(Tweens::Kill("step"), 0);  // the steps are not reached by tag on their own
        // The sequence was tagged with a number and a suffix, and the same tag written as one text
        // finds it.
        EXPECT_EQ(Tweens::Kill(TweenTag("42_MOVE"), c.complete), 1);
        EXPECT_FLOAT_EQ(a, c.a);
        EXPECT_FLOAT_EQ(b, c.b);
        EXPECT_EQ(events, c.events) << (c.complete ? "completing" : "plain");
        EXPECT_FALSE(ta.IsActive());
        EXPECT_FALSE(tb.IsActive());
        Advance(3);
        EXPECT_FLOAT_EQ(a, c.a);
        EXPECT_FLOAT_EQ(b, c.b);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(SequenceTest, KillingFromInsideItsOwnCallbackStopsTheRest) {
    float a = 0, b = 0;
    Sequence seq = Tweens::NewSequence();
    // Both callbacks sit at 0.5, so the kill has to stop even a step due at the same moment, not
    // just later ones.
    seq.Append(Linear(a, 1, 0.5f))
        .AppendCallback([&] { Tweens::Kill("self"); })
        .AppendCallback(Mark("after"))
        .Append(Linear(b, 1, 0.5f))
        .SetId("self");
    Advance(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(at.empty());
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, StepsAreRefusedOnceItStarted) {
    float a = 0, late = 0, played = 0;
    Sequence seq = Tweens::NewSequence();
    seq.Append(Linear(a, 1, 1));
    // This one plays alone through the next update, which is what makes it unfit for a sequence.
    // The stray made afterwards is still fresh and is refused only because seq has begun.
    Tween started = Linear(played, 1, 1);
    Advance(kStep);
    LogCapture log;
    Tween stray = Linear(late, 1, 1);
    seq.Append(stray);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "already started"));
    Sequence other = Tweens::NewSequence();
    other.Append(started);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot be added"));
    EXPECT_FLOAT_EQ(seq.duration(), 1.0f);
    Advance(0.5);
    EXPECT_FLOAT_EQ(late, 0.5f);  // refused, so it plays on its own
}

}  // namespace
}  // namespace sc
