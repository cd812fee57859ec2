/*
 * Exercises the shared scale, offset, swap and counter animations by starting them on plain boxes,
 * stepping time and reading the transforms back. Several calls return how long their motion takes,
 * and the tests hold those times against what happens. Scale animations on one transform compete
 * for the same value, so the tests also check that a newer one removes the older and that finished
 * or killed ones leave no tag behind.
 */
#include "widgets/my_animations.h"

#include "widget_fixture.h"

namespace sc {
namespace {

class MyAnimationsTest : public WidgetTest {};

TEST_F(MyAnimationsTest, TheTwoShakesReplaceEachOther) {
    Transform* t = Box("Icon", {0, 0}, {100, 100})->transform();
    // A shake started over a running loop: the loop no longer moves the scale.
    MyAnimations::ScaleLoopAndShake(t, 5.0f, 0, 0.8f, 1.0f);
    Wait(0.3f);
    // The loop has more than 4 s left here. If it survived, it would go on pulling the scale away
    // from 1.2, which the second check half a second later would catch.
    MyAnimations::ScaleShake(t, 0, 0.9f, 1.2f);
    Wait(1.3f);
    EXPECT_FLOAT_EQ(t->localScale().x, 1.2f);
    Wait(0.5f);
    EXPECT_FLOAT_EQ(t->localScale().x, 1.2f) << "the loop must be gone";

    // A loop started over a shake: the loop's end bounce is what remains.
    MyAnimations::ScaleShake(t, 0, 0.5f, 2.0f);
    Wait(0.1f);
    // The returned 0.5 s covers the loop alone. The end bounce comes after it, so the wait is much
    // longer, and a final scale of 1 rather than 2 shows that the shake has gone.
    EXPECT_FLOAT_EQ(MyAnimations::ScaleLoopAndShake(t, 0.5f, 0, 0.8f, 1.0f), 0.5f);
    Wait(2.3f);
    EXPECT_FLOAT_EQ(t->localScale().x, 1.0f);
    EXPECT_EQ(Tweens::IsTweening(MyAnimations::Tag(t, MyAnimations::SCALE_SHAKE)), false);
}

TEST_F(MyAnimationsTest, OffsetAndSwapReturnHomeAndSwapHalfWay) {
    Transform* t = Box("Border", {0, 0}, {100, 100})->transform();
    EXPECT_FLOAT_EQ(MyAnimations::OffsetX(t, 0, 0, -20), 0.4f);
    // The offset peaks at 0.1 s, and by 0.45 s the whole 0.4 s motion is over.
    Wait(0.1f);
    EXPECT_NEAR(t->localPosition().x, -20, 0.5f);
    Wait(0.35f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 0);

    bool swapped = false;
    // The callback runs at the smallest scale, where a change of picture is least visible. It
    // falls between 0.05 and 0.15 s after the start.
    MyAnimations::IconSwap(t, 0, 0.6f, 1, [&] {
        swapped = true;
        EXPECT_NEAR(t->localScale().x, 0.6f, 1e-4f);
    });
    Wait(0.05f);
    EXPECT_FALSE(swapped);
    Wait(0.1f);
    EXPECT_TRUE(swapped);
    Wait(0.4f);
    EXPECT_FLOAT_EQ(t->localScale().x, 1);
}

TEST_F(MyAnimationsTest, CounterDurations) {
    // The time is 0.1 s plus 0.003 s per step, held between 0 and the maximum. 1000 steps give 3.1
    // s, and 10 steps down give 0.1 - 0.03 = 0.07 s. 34 steps down would give -0.002 s and so
    // become 0.
    struct Case {
        double from;
        long long to;
        float maxDuration;
        float expected;
    } cases[] = {
        {0, 1000, 10, 3.1f},  // 1 000 steps
        {0, 1000, 2, 2.0f},   // capped
        {100, 100, 5, 0.1f},  // nothing to count still bounces
        {100, 66, 5, 0.0f},   // downwards by 34 or more takes no time
        {100, 90, 5, 0.07f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(MyAnimations::CounterDuration(c.from, c.to, c.maxDuration), c.expected, 1e-4f)
            << c.from << " -> " << c.to;
}

TEST_F(MyAnimationsTest, CounterArrivesInItsTimeAndTicksOncePerPulse) {
    Transform* label = Box("Label", {0, 0}, {100, 100})->transform();
    Transform* icon = Box("Icon", {200, 0}, {100, 100})->transform();
    double value = 0;
    std::vector<double> seen;
    // The getter and setter work on locals by reference, so the count must end before the test
    // returns. The setter also records each value for the order check below.
    const float d = MyAnimations::Counter(
        label, icon, 0, [&] { return value; },
        [&](double v) {
            value = v;
            seen.push_back(v);
        },
        1000, 10, true, 0.85f, 1);
    EXPECT_NEAR(d, 3.1f, 1e-4f);
    Wait(3.0f);
    EXPECT_LT(value, 1000);
    EXPECT_GT(value, 900);
    Wait(0.15f);
    EXPECT_EQ(value, 1000);
    // 3.1 s of 0.14 s pulses: one tick each.
    EXPECT_NEAR(CueCount("Counter"), 22, 1);
    for (size_t i = 1; i < seen.size(); ++i) ASSERT_GE(seen[i], seen[i - 1]);
    // The end bounce starts from the small scale and settles at the large one.
    EXPECT_LT(label->localScale().x, 1.0f);
    Wait(1.6f);
    EXPECT_FLOAT_EQ(label->localScale().x, 1);
    EXPECT_FLOAT_EQ(icon->localScale().x, 1);
    // Taken after both bounces have settled, so any further cue would come from a pulse that
    // outlived the count.
    const int ticks = CueCount("Counter");
    Wait(0.5f);
    EXPECT_EQ(CueCount("Counter"), ticks) << "the pulses stop with the count";
}

TEST_F(MyAnimationsTest, CountingDownFarArrivesAtOnceAndKillAllForgetsTags) {
    Transform* label = Box("Label", {0, 0}, {100, 100})->transform();
    double value = 500;
    // 400 steps down bring the computed time below 0, so it is held at 0 and the value arrives
    // within two frames. The icon may be null.
    MyAnimations::Counter(
        label, nullptr, 0, [&] { return value; }, [&](double v) { value = v; }, 100, 5, false, 0.85f, 1);
    Wait(2 * kFrame);
    EXPECT_EQ(value, 100);
    EXPECT_EQ(CueCount("Counter"), 0);
    EXPECT_LT(label->localScale().x, 1) << "the bounce follows";

    // Starts a fresh animation so that KillAll has something to stop. It must both end the tween
    // and empty the list of tags.
    MyAnimations::ScaleShake(label, 0, 0.8f, 1);
    EXPECT_FALSE(MyAnimations::IDs().empty());
    MyAnimations::KillAll();
    EXPECT_TRUE(MyAnimations::IDs().empty());
    EXPECT_FALSE(Tweens::IsTweening(MyAnimations::Tag(label, MyAnimations::SCALE_SHAKE)));
}

}  // namespace
}  // namespace sc
