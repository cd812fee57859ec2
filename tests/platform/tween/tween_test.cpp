/*
 * Checks single tweens by calling Tweens::Update by hand with a scaled and an unscaled step, then
 * reading the floats, vectors or objects they write to. Most tests build a tween through Linear or
 * Tweens::To, advance in quarter seconds and compare with values worked out by hand. Tweens live
 * in storage shared by the whole program, so the fixture resets the engine around each test, and
 * tests that loop over cases clear it between them. Getters and setters hold references to locals,
 * which therefore have to stay alive while their tween can still be updated.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/tween/tween.h"

namespace sc {
namespace {

// Steps of a quarter second are exact in binary, so times land on loop ends exactly.
constexpr float kStep = 0.25f;

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTests(); }
    void TearDown() override { Engine::ResetForTests(); }

    // Scaled and unscaled time get the same step here; tests that need them to differ call
    // Tweens::Update themselves. The small margin keeps rounding in `t` from adding an extra step.
    static void Advance(float seconds, float step = kStep) {
        for (float t = 0; t + 1e-6f < seconds; t += step) Tweens::Update(step, step);
    }
    // A linear tween of `value` from its current value to `to`.
    Tween Linear(float& value, float to, float duration) {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
};

// The frame update plays the common tween (a float, one loop, no OnUpdate) in a short path of
// its own. A twin with an OnUpdate goes through the general one: both must write the very same
// values every frame, for every curve, with delays, time scales, unscaled time and uneven steps.
TEST_F(TweenTest, TheCommonCaseWritesTheSameValuesAsTheGeneralPath) {
    struct Setup {
        const char* what;
        float delay, timeScale;
        bool unscaled;
    };
    const Setup setups[] = {{"plain", 0, 1, false},
                            {"delayed", 0.3f, 1, false},
                            {"fast", 0, 2.5f, false},
                            {"unscaled", 0.1f, 1, true}};
    // Goes through the enum by value, so a curve placed after InOutBounce would not be covered
    // until this bound moves.
    for (int e = static_cast<int>(Ease::Unset); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        for (const auto& set : setups) {
            SCOPED_TRACE(std::string(EaseName(static_cast<Ease>(e))) + " " + set.what);
            Engine::ResetForTests();
            // Starting away from zero makes the start value take part in the sum, so a path that
            // dropped it would differ.
            float plain = -3, general = -3;
            auto make = [&](float& v) {
                return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 7.0f, 1.3f)
                    .SetEase(static_cast<Ease>(e), 1.9f, 0.2f)
                    .SetDelay(set.delay)
                    .SetTimeScale(set.timeScale)
                    .SetUpdate(set.unscaled);
            };
            make(plain);
            // The empty callback does nothing itself; having one is what sends this twin through
            // the general path.
            make(general).OnUpdate([] {});
            // Steps run from 0.007 to 0.019 s and average 0.013, so 240 frames give 3.12 s of game
            // time and 2.34 s unscaled. The longest setup needs 0.3 + 1.3 = 1.6 s, so every tween
            // reaches its end inside the loop.
            for (int frame = 0; frame < 240; ++frame) {
                const float dt = 0.007f + 0.003f * static_cast<float>(frame % 5);
                // The two clocks run at different speeds, so a path that read the wrong one would
                // drift from its twin.
                Tweens::Update(dt, dt * 0.75f);
                // Compared bit for bit, not within a tolerance, since both paths must do the same
                // arithmetic. It asserts so that the first differing frame ends the test instead
                // of repeating for hundreds of frames.
                ASSERT_EQ(plain, general) << "frame " << frame;
            }
            EXPECT_EQ(plain, 7.0f);
        }
    }
}

TEST_F(TweenTest, ReadsItsStartWhenTheDelayEndsAndCallsBackInOrder) {
    float value = 2;
    std::vector<std::string> calls;
    Tween tw = Linear(value, 10, 1)
                   .SetDelay(0.5f)
                   .OnStart([&] { calls.push_back("start@" + std::to_string(value)); })
                   .OnComplete([&] { calls.push_back("complete"); })
                   .OnKill([&] { calls.push_back("kill"); });
    // Still inside the delay: the setter must not have run, and the start value has not been read
    // yet.
    Tweens::Update(0.25f, 0.25f);
    EXPECT_EQ(value, 2);
    value = 4;  // changed during the delay: the tween starts from here
    // The delay is used up exactly here, so the tween reads 4 as its start and calls OnStart
    // without having moved the value.
    Tweens::Update(0.25f, 0.25f);
    EXPECT_EQ(value, 4);
    // Half way from 4 to 10 is 7; a start read at creation would have given 6.
    Tweens::Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 7);
    EXPECT_TRUE(tw.IsPlaying());
    Tweens::Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 10);
    // OnStart saw the value before the first change to it, and to_string prints six decimals. The
    // kill follows completion by itself because auto-kill is on by default.
    EXPECT_EQ(calls, (std::vector<std::string>{"start@4.000000", "complete", "kill"}));
    EXPECT_FALSE(tw.IsActive());

    // A dead handle does nothing, whatever is asked of it.
    tw.SetDelay(3).SetLoops(4).Kill(true);
    tw.Complete();
    tw.Restart();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCurvesTakeTheirSettings) {
    EXPECT_EQ(Tweens::defaultEase, Ease::OutQuad);
    struct Case {
        Ease ease;
        float overshoot;
        float period;
    };
    const Case cases[] = {{Ease::Unset, kDefaultOvershoot, kDefaultPeriod},
                          {Ease::OutBack, 3.0f, kDefaultPeriod},
                          {Ease::OutElastic, 1.5f, 0.4f},
                          {Ease::InOutSine, kDefaultOvershoot, kDefaultPeriod}};
    // An unset ease must fall back to OutQuad. A quarter of the way in, that is 1 - 0.75 * 0.75 =
    // 0.4375, so v is 4.375. The other cases show that overshoot and period reach the curve.
    for (const Case& c : cases) {
        float v = 0;
        Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 10, 1).SetEase(c.ease, c.overshoot, c.period);
        Tweens::Update(0.25f, 0.25f);
        Ease used = c.ease == Ease::Unset ? Ease::OutQuad : c.ease;
        EXPECT_FLOAT_EQ(v, 10 * EvaluateEase(used, 0.25f, c.overshoot, c.period)) << EaseName(c.ease);
        // `v` ends with this pass of the loop while the tween still refers to it, so the tween has
        // to go first.
        Tweens::KillAll();
    }
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Sample {
        float time;
        float value;
        int completedLoops;
    };
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<Sample> samples;
        bool activeAtEnd;
    };
    // A time on a loop boundary already belongs to the next loop, so restart reads 0 at 1.0, but
    // the last loop holds its end value, 1 at 3.0. Incremental starts each loop where the last one
    // ended, giving 1.5 at 1.5. Endless yoyo runs forward in even loops and back in odd ones:
    // 100.25 gives 0.25.
    const Case cases[] = {
        {"restart", 3, LoopType::Restart, {{0.25f, 0.25f, 0}, {1.0f, 0.0f, 1}, {2.5f, 0.5f, 2}, {3.0f, 1.0f, 3}}, false},
        {"yoyo", 2, LoopType::Yoyo, {{0.75f, 0.75f, 0}, {1.25f, 0.75f, 1}, {1.75f, 0.25f, 1}, {2.0f, 0.0f, 2}}, false},
        {"incremental", 2, LoopType::Incremental, {{0.5f, 0.5f, 0}, {1.5f, 1.5f, 1}, {2.0f, 2.0f, 2}}, false},
        {"endless yoyo", -1, LoopType::Yoyo, {{100.25f, 0.25f, 100}, {101.5f, 0.5f, 101}}, true},
        {"endless restart", -1, LoopType::Restart, {{40.75f, 0.75f, 40}}, true},
    };
    for (const Case& c : cases) {
        Engine::ResetForTests();
        float value = 0;
        int steps = 0;
        Tween tw = Linear(value, 1, 1).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        float now = 0;
        for (const Sample& s : c.samples) {
            // Sample times count from the start of the tween, so only the difference is played.
            // They have to rise and be multiples of a quarter second to land exactly.
            Advance(s.time - now);
            now = s.time;
            EXPECT_NEAR(value, s.value, 1e-5) << c.name << " at " << s.time;
            EXPECT_EQ(steps, s.completedLoops) << c.name << " at " << s.time;
        }
        EXPECT_EQ(tw.IsActive(), c.activeAtEnd) << c.name;
    }
}

TEST_F(TweenTest, RelativeAndSpeedBasedTweens) {
    float a = 3;
    // Relative makes 2 a distance and not a destination, so a ends at 3 + 2 = 5.
    Linear(a, 2, 1).SetRelative();
    Vector2 p{1, 1};
    // 3-4-5 triangle: 5 units at 2.5 units a second take two seconds.
    Tween speed = Tweens::To([&p] { return p; }, [&p](Vector2 v) { p = v; }, Vector2{4, 5}, 2.5f)
                      .SetEase(Ease::Linear)
                      .SetSpeedBased();
    EXPECT_EQ(speed.duration(), 0.0f);  // unknown until it starts
    Advance(1);
    EXPECT_FLOAT_EQ(a, 5);
    EXPECT_FLOAT_EQ(speed.duration(), 2.0f);
    // After one of the two seconds p is half way: 1 + 3 / 2 = 2.5 across and 1 + 4 / 2 = 3 up.
    EXPECT_FLOAT_EQ(p.x, 2.5f);
    EXPECT_FLOAT_EQ(p.y, 3.0f);
    Advance(1);
    EXPECT_EQ(p, (Vector2{4, 5}));
    EXPECT_FALSE(speed.IsActive());
}

TEST_F(TweenTest, OwnTimeScaleUnscaledUpdatesAndATweenDrivingAnotherTweensScale) {
    float fast = 0, unscaled = 0, scaled = 0;
    Linear(fast, 1, 1).SetTimeScale(2);
    Linear(unscaled, 1, 1).SetUpdate(true);
    Linear(scaled, 1, 1);
    Tweens::Update(0.0f, 0.25f);  // the game is paused (time scale 0)
    EXPECT_EQ(fast, 0);
    EXPECT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 0.25f);
    Tweens::Update(0.25f, 0.25f);
    // The paused update added nothing, so this is 0.25 s at scale 2.
    EXPECT_FLOAT_EQ(fast, 0.5f);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    Tweens::KillAll();

    // `driven` plays 0 -> 10 over 10 s; `driver` raises its time scale 1 -> 3 over 1 s.
    float v = 0;
    // Made before its driver, so it is updated first in every frame and moves at the scale left by
    // the frame before. Created the other way round, it would give different values below.
    Tween driven = Linear(v, 10, 10);
    Tween driver = Tweens::TimeScaleTo(driven, 3, 1).SetEase(Ease::Linear);
    Tweens::Update(0.5f, 0.5f);  // driven moves 0.5 at scale 1, then its scale becomes 2
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_FLOAT_EQ(driven.timeScale(), 2.0f);
    Tweens::Update(0.5f, 0.5f);  // 0.5 s at scale 2; then 3
    EXPECT_FLOAT_EQ(v, 1.5f);
    EXPECT_FALSE(driver.IsActive());
    // The driver has finished and the scale it left stays at 3: 1.5 + 0.5 * 3 = 3.
    Tweens::Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(v, 3.0f);
    EXPECT_FLOAT_EQ(driven.timeScale(), 3.0f);
}

TEST_F(TweenTest, TagsAreNumbersTextsOrNumbersWithSuffixes) {
    // A number with a suffix equals the same characters written as one text, while a bare number
    // and its text stay different tags. The empty tag is not the number 0 either.
    EXPECT_EQ(TweenTag(7, "_SCALE"), TweenTag("7_SCALE"));
    EXPECT_FALSE(TweenTag(7) == TweenTag("7"));
    EXPECT_FALSE(TweenTag() == TweenTag(0));

    float n = 0, text = 0, suffixed = 0, other = 0;
    Linear(n, 1, 1).SetId(7);
    Linear(text, 1, 1).SetId("7");
    Linear(suffixed, 1, 1).SetId(TweenTag(7, "_SCALE"));
    Linear(other, 1, 1).SetId(8);
    EXPECT_TRUE(Tweens::IsTweening(TweenTag("7_SCALE")));
    // Only the tween tagged with the number goes. The text "7" and the suffixed tag share the
    // digit and must survive, which the next checks rely on.
    EXPECT_EQ(Tweens::Kill(7), 1);
    EXPECT_EQ(Tweens::Kill("7_SCALE"), 1);
    EXPECT_FALSE(Tweens::IsTweening(7));
    EXPECT_TRUE(Tweens::IsTweening("7"));
    EXPECT_EQ(Tweens::Kill(TweenTag()), 0);  // an empty tag matches nothing
    Advance(0.5f);
    // Both were killed before their first update, so neither value was ever written.
    EXPECT_EQ(n, 0);
    EXPECT_EQ(suffixed, 0);
    EXPECT_FLOAT_EQ(text, 0.5f);
    EXPECT_FLOAT_EQ(other, 0.5f);
}

TEST_F(TweenTest, KillingByTagOrTargetWithOrWithoutCompleting) {
    struct Case {
        bool byTarget;
        bool complete;
        float valueAfter;
        std::vector<std::string> calls;
    };
    // Completing writes the end value and calls complete before kill; without it the value stays
    // where it was, half way.
    const Case cases[] = {
        {false, false, 0.5f, {"kill"}},
        {false, true, 1.0f, {"complete", "kill"}},
        {true, false, 0.5f, {"kill"}},
        {true, true, 1.0f, {"complete", "kill"}},
    };
    for (const Case& c : cases) {
        Engine::ResetForTests();
        // Serves only as an address to identify the target; its value is not used.
        int owner = 0;
        float v = 0;
        std::vector<std::string> calls;
        Linear(v, 1, 1)
            .SetId("walk")
            .SetTarget(static_cast<const void*>(&owner))
            .OnComplete([&] { calls.push_back("complete"); })
            .OnKill([&] { calls.push_back("kill"); });
        Advance(0.5f);
        int killed = c.byTarget ? Tweens::KillTarget(static_cast<const void*>(&owner), c.complete)
                                : Tweens::Kill("walk", c.complete);
        EXPECT_EQ(killed, 1);
        EXPECT_FLOAT_EQ(v, c.valueAfter);
        EXPECT_EQ(calls, c.calls);
        // Another second would carry a surviving tween to 1, so an unchanged value shows that the
        // kill was final.
        Advance(1);
        EXPECT_FLOAT_EQ(v, c.valueAfter);
        EXPECT_FALSE(Tweens::IsTweeningTarget(&owner));
    }
}

TEST_F(TweenTest, UpdatesInStartOrderAndNewTweensWaitForTheNextUpdate) {
    std::vector<std::string> order;
    auto make = [&](const std::string& name) {
        // Each tween has a float of its own that OnKill deletes, so the getter and setter must not
        // run after that call. The length of 10 s keeps these tweens from ending by themselves
        // during the test.
        float* v = new float(0);
        return Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1, 10)
            .OnUpdate([&order, name] { order.push_back(name); })
            .OnKill([v] { delete v; });
    };
    make("a");
    Tween b = make("b");
    make("c");
    Tweens::Update(kStep, kStep);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));

    // b's slot is free and reused by d, which must still come last.
    b.Kill();
    make("d");
    order.clear();
    Tweens::Update(kStep, kStep);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "d"}));

    // A tween started from a callback plays from the next update on.
    order.clear();
    float late = 0;
    bool madeF = false;
    Linear(late, 1, 1).OnUpdate([&] {
        order.push_back("e");
        // OnUpdate runs every frame, and the flag lets it make f just once. The first update after
        // that must leave f out and the second must play it last.
        if (!std::exchange(madeF, true)) make("f");
    });
    Tweens::Update(kStep, kStep);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "d", "e"}));
    order.clear();
    Tweens::Update(kStep, kStep);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "d", "e", "f"}));
    Tweens::KillAll();
}

TEST_F(TweenTest, StorageStartsAt250And150AndGrows) {
    EXPECT_EQ(Tweens::TweenCapacity(), Tweens::kInitialTweenCapacity);
    EXPECT_EQ(Tweens::SequenceCapacity(), Tweens::kInitialSequenceCapacity);
    EXPECT_EQ(Tweens::kInitialTweenCapacity, 250);
    EXPECT_EQ(Tweens::kInitialSequenceCapacity, 150);
    // 400 tweens and 200 sequences exceed the starting sizes of 250 and 150, so both stores have
    // to grow. The vector gets its full size at once because the tweens keep references to its
    // elements, which a reallocation would break.
    std::vector<float> values(400, 0.0f);
    std::vector<Tween> tweens;
    for (float& v : values) tweens.push_back(Linear(v, 1, 1));
    for (int i = 0; i < 200; ++i) Tweens::NewSequence().AppendInterval(1);
    EXPECT_GE(Tweens::TweenCapacity(), 400);
    EXPECT_GE(Tweens::SequenceCapacity(), 200);
    Advance(0.5f);
    for (float v : values) ASSERT_FLOAT_EQ(v, 0.5f);  // the first ones survived the growth
    for (const Tween& t : tweens) ASSERT_TRUE(t.IsActive());
    // Reset drops the live tweens and also gives back the extra storage.
    Tweens::Reset();
    EXPECT_EQ(Tweens::TweenCapacity(), 250);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CompletePauseRestartAndGoto) {
    float v = 0;
    int completes = 0;
    // Without auto-kill the handle outlives completion, so IsComplete and Restart below still have
    // a tween to act on.
    Tween tw = Linear(v, 1, 1).SetAutoKill(false).OnComplete([&] { ++completes; });
    Advance(0.25f);
    tw.Pause();
    Advance(0.5f);
    EXPECT_FLOAT_EQ(v, 0.25f);
    tw.Play();
    // Goto takes a position on the tween's own timeline, not a distance from where it paused:
    // added to 0.25 it would have ended at 1.
    tw.Goto(0.75f);
    EXPECT_FLOAT_EQ(v, 0.75f);
    tw.Complete();
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(tw.IsActive());  // kept: auto-kill is off
    EXPECT_TRUE(tw.IsComplete());
    // The start value is back at once, before the next update. Completing again then calls
    // OnComplete a second time.
    tw.Restart();
    EXPECT_EQ(v, 0);
    Advance(1);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(Tweens::Complete("none"), 0);
}

TEST_F(TweenTest, DelayedCallsAndPausingByTag) {
    int scaled = 0, unscaled = 0;
    // The two calls differ in their clock: the last argument of the second one selects unscaled
    // time. Only this one carries the tag, so pausing "later" leaves the other running.
    Tweens::DelayedCall(0.5f, [&] { ++scaled; }).SetId("later");
    Tweens::DelayedCall(0.5f, [&] { ++unscaled; }, true);
    EXPECT_EQ(Tweens::Pause("later"), 1);
    for (int i = 0; i < 2; ++i) Tweens::Update(0.25f, 0.25f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(Tweens::Play("later"), 1);
    Tweens::Update(0.0f, 0.25f);  // game time stands still
    EXPECT_EQ(scaled, 0);
    // The time spent paused did not count, and neither did the frame with no game time, so the
    // full 0.5 s is still to come: two updates of 0.25 s.
    Tweens::Update(0.25f, 0.25f);
    EXPECT_EQ(scaled, 0);
    Tweens::Update(0.25f, 0.25f);
    EXPECT_EQ(scaled, 1);
    Advance(2);
    EXPECT_EQ(scaled + unscaled, 2);  // once each
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// The transform shortcuts and what happens when their object goes.
TEST_F(TweenTest, TransformShortcutsAndDestroyedTargets) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    GameObject* go = GameObject::Create("go", parent->transform());
    Transform* t = go->transform();
    // Move works in world space. The object starts at world (10, 0), so half way to (12, 4) is
    // (11, 2), and at the end its local x is 12 - 10 = 2.
    Tweens::Move(t, {12, 4, 0}, 1).SetEase(Ease::Linear);
    Tweens::Scale(t, 3.0f, 1).SetEase(Ease::Linear);
    Tweens::LocalRotate(t, 90, 1).SetEase(Ease::Linear);
    Advance(0.5f);
    EXPECT_NEAR(t->position().x, 11, 1e-5);
    EXPECT_NEAR(t->position().y, 2, 1e-5);
    EXPECT_NEAR(t->localScale().z, 2, 1e-5);
    EXPECT_NEAR(t->localRotation(), 45, 1e-4);
    Advance(0.5f);
    EXPECT_NEAR(t->localPosition().x, 2, 1e-4);

    // These local types share no base class, so the shortcuts can rely only on member names: color
    // and SetColor, or alpha and SetAlpha. Fading something with a colour changes its alpha and
    // leaves the other channels alone.
    struct Sprite {
        Color c = Color::white();
        Color color() const { return c; }
        void SetColor(Color x) { c = x; }
    } tinted, faded;
    struct Group {
        float a = 1;
        float alpha() const { return a; }
        void SetAlpha(float x) { a = x; }
    } group;
    Tweens::ColorTo(&tinted, Color(0, 0, 0, 1), 2).SetEase(Ease::Linear);
    Tweens::Fade(&faded, 0.0f, 2).SetEase(Ease::Linear);
    Tweens::Fade(&group, 0.0f, 2).SetEase(Ease::Linear);
    Advance(1);
    EXPECT_EQ(tinted.c, Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(faded.c, Color(1, 1, 1, 0.5f));
    EXPECT_FLOAT_EQ(group.a, 0.5f);
    // No SetTarget was called: the shortcut itself registers the object as target, so it can be
    // found and killed by address.
    EXPECT_TRUE(Tweens::IsTweeningTarget(&faded));
    EXPECT_EQ(Tweens::KillTarget(static_cast<const void*>(&faded)), 1);
    EXPECT_FALSE(Tweens::IsTweeningTarget(&faded));
    Tweens::KillAll();

    // Once the target is gone neither getter nor setter runs, alone or inside a sequence,
    // even for a tween that had not started yet.
    int kills = 0, touches = 0;
    // Reading counts as a touch too, so even fetching the start value from a destroyed object
    // would be noticed.
    auto get = [&] { ++touches; return 0.0f; };
    auto set = [&](float) { ++touches; };
    Tweens::To(get, set, 1, 1).SetTarget(static_cast<const Object*>(go)).OnKill([&] { ++kills; });
    Tween seq = Tweens::NewSequence()
                    .Append(Tweens::To(get, set, 1, 1).SetTarget(static_cast<const Object*>(go)))
                    .AppendInterval(1);
    Tweens::LocalMoveY(t, 5, 1);
    // Destroyed before any update, so none of these tweens has read its start value yet.
    Object::DestroyImmediate(go);
    // The sequence lasts 1 + 1 = 2 s, so after one second it must still be active although its
    // first step has lost its target.
    Advance(1);
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the sequence itself has no target and plays on
    EXPECT_EQ(kills, 0);                  // stopped silently
    seq.Kill();
    EXPECT_EQ(Tweens::KillTarget(static_cast<const Object*>(nullptr)), 0);
    // A null transform gives an inactive handle instead of a tween.
    EXPECT_EQ(Tweens::Move(nullptr, {}, 1).IsActive(), false);
}

TEST_F(TweenTest, BadNumbersAndLateSettingsAreRefused) {
    float v = 0;
    // A duration that is not a number becomes 0, so it cannot spread into the tween's times and
    // values.
    Tween tw = Linear(v, 1, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(tw.duration(), 0.0f);
    // A negative scale is raised to 0 and does not play backwards. It goes back to 1 before the
    // update below.
    tw.SetTimeScale(-2);
    EXPECT_EQ(tw.timeScale(), 0.0f);
    tw.SetTimeScale(1);
    Tweens::Update(kStep, kStep);
    EXPECT_EQ(v, 1);  // a zero-length tween jumps to its end

    float w = 0;
    Tween started = Linear(w, 1, 1);
    Tweens::Update(kStep, kStep);
    // Capturing begins after the update, so the warning can only come from the late settings. The
    // delay staying at 0 shows that the call was refused and not merely reported.
    LogCapture log;
    started.SetDelay(5).SetLoops(3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot change once a tween started"));
    EXPECT_EQ(started.delay(), 0.0f);
}

}  // namespace
}  // namespace sc
