/*
 * Steps AnimationState over a tiny skeleton in simulated frames and compares bone rotations,
 * callbacks and track entries with values worked out by hand. A test sets or queues entries on
 * numbered tracks, adjusts the returned entry before the next step, and then reads the pose or the
 * current entry. Blends are linear, so an expected angle is the lower pose plus the mix or alpha
 * times the difference. The setup pose has both bones at 0 degrees, and each case builds a new Rig
 * so that no track or listener carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_test_data.h"

namespace sc {
namespace {

// One skeleton with its animation state, stepped the way the frame loop does it.
struct Rig {
    // Must stay the first member: skeleton and state are initialised from it in declaration order,
    // and both use the same data.
    std::shared_ptr<SkeletonData> data = test::TinyData();
    Skeleton skeleton{data};
    AnimationState state{data};

    // The order matters: Update moves the time, Apply poses the bones for that time, and the world
    // transforms are computed from that pose. A dt of 0 applies the pose without moving time.
    void Step(float dt) {
        state.Update(dt);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
    }
    // Many small frames, as a game would run them.
    void Run(float seconds, float dt = 1.0f / 60.0f) {
        // The half frame of slack keeps rounding in t from adding or losing a frame: 1 s at 0.5 s
        // a frame gives exactly two steps, at t = 0 and t = 0.5.
        for (float t = 0; t + dt * 0.5f < seconds; t += dt) Step(dt);
    }
    float RotA() { return skeleton.FindBone("a")->rotation; }
    float RotB() { return skeleton.FindBone("b")->rotation; }
};

TEST(AnimationStateTest, ANewEntryFadesInOverItsMixDuration) {
    struct Case {
        float elapsed, expected;
    };
    // With 30 degrees going out and 90 coming in, 0.25 s of a 1 s mix gives 30 + 0.25 * 60 = 45.
    // At 1.5 s the mix stays at its full value instead of overshooting.
    for (Case c : {Case{0.0f, 30}, Case{0.25f, 45}, Case{0.5f, 60}, Case{1.0f, 90}, Case{1.5f, 90}}) {
        Rig r;
        r.state.SetAnimation(0, "rotA30", true);
        // Applies the first entry once, so there is a pose to mix from when it is replaced.
        r.Step(0);
        auto e = r.state.SetAnimation(0, "rotA90", true);
        e->mixDuration = 1;
        if (c.elapsed > 0) r.Step(c.elapsed);
        else r.Step(0);
        EXPECT_NEAR(r.RotA(), c.expected, 1e-3) << "after " << c.elapsed << " s";
    }
}

TEST(AnimationStateTest, HigherTracksOverlayLowerOnesByAlpha) {
    struct Case {
        float alpha, expected;
    };
    // Alpha 0.5 gives 30 + 0.5 * (90 - 30) = 60. Track 1 is left empty on purpose: a gap between
    // tracks does not disturb the overlay.
    for (Case c : {Case{0, 30}, Case{0.5f, 60}, Case{1, 90}}) {
        Rig r;
        r.state.SetAnimation(0, "rotA30", true);
        r.state.SetAnimation(2, "rotA90", true)->alpha = c.alpha;
        r.Step(0.1f);
        EXPECT_NEAR(r.RotA(), c.expected, 1e-3) << "alpha " << c.alpha;
    }
    // Alone on the lowest track, alpha weighs the animation against the setup pose.
    Rig r;
    r.state.SetAnimation(0, "rotA90", true)->alpha = 0.5f;
    r.Step(0.1f);
    EXPECT_NEAR(r.RotA(), 45, 1e-3);
}

TEST(AnimationStateTest, QueuedEntriesStartTheirDelayAfterThePreviousOneStarted) {
    Rig r;
    r.state.SetAnimation(0, "long", false);
    // Each delay counts from the start of the entry before it, so the second is due at 0.5 s and
    // the third at 0.5 + 0.5 = 1.0 s, although "long" has not finished by then.
    auto second = r.state.AddAnimation(0, "rotA30", false, 0.5f);
    auto third = r.state.AddAnimation(0, "rotA60", false, 0.5f);
    std::vector<std::string> started;
    // Added after "long" was set, and the list expected at the end holds only the two queued
    // entries.
    r.state.Start.Add([&](TrackEntry& e) { started.push_back(e.AnimationName()); });

    r.Run(0.45f);
    EXPECT_EQ(r.state.GetCurrent(0)->AnimationName(), "long");
    r.Run(0.1f);  // 0.55 s: the second has run for about 0.05 s
    ASSERT_EQ(r.state.GetCurrent(0), second);
    // The tolerance is a little more than one frame of 1/60 s, since the switch happens on a frame
    // boundary.
    EXPECT_NEAR(second->trackTime, 0.05f, 0.02f);
    EXPECT_NEAR(r.RotA(), 30, 1e-3);
    r.Run(0.4f);  // 0.95 s
    EXPECT_EQ(r.state.GetCurrent(0), second);
    r.Run(0.1f);  // 1.05 s: 0.5 s after the second started
    EXPECT_EQ(r.state.GetCurrent(0), third);
    EXPECT_NEAR(r.RotA(), 60, 1e-3);
    EXPECT_EQ(started, (std::vector<std::string>{"rotA30", "rotA60"}));
}

TEST(AnimationStateTest, AQueuedEntryWithoutDelayFollowsTheEndOfThePreviousOne) {
    Rig r;
    r.state.SetAnimation(0, "rotA30", false);  // one second long
    // A delay of 0 does not mean at once: it places the start at the end of the one-second clip,
    // between the checks at 0.9 s and 1.1 s.
    auto next = r.state.AddAnimation(0, "rotA90", false, 0);
    r.Run(0.9f);
    EXPECT_NE(r.state.GetCurrent(0), next);
    r.Run(0.2f);
    EXPECT_EQ(r.state.GetCurrent(0), next);
}

TEST(AnimationStateTest, AnEmptyAnimationFadesTheTrackToTheSetupPoseAndEnds) {
    Rig r;
    r.state.SetAnimation(0, "rotAB", true);
    r.Step(0.1f);
    bool ended = false;
    // The listener goes on the outgoing entry, so it has to be fetched before SetEmptyAnimation
    // replaces it as the current one.
    r.state.GetCurrent(0)->End.Add([&](TrackEntry&) { ended = true; });
    r.state.SetEmptyAnimation(0, 1.0f);
    // Half of the 1 s fade is done: 90 falls to 45 on bone "a" and 45 to 22.5 on bone "b".
    r.Step(0.5f);
    EXPECT_NEAR(r.RotA(), 45, 1e-3);
    EXPECT_NEAR(r.RotB(), 22.5f, 1e-3);
    r.Step(0.5f);
    EXPECT_NEAR(r.RotA(), 0, 1e-3);
    EXPECT_NEAR(r.RotB(), 0, 1e-3);
    // The pose is back at setup as soon as the fade is complete; a few more frames are run before
    // the entry must have ended and the track be free.
    r.Run(0.2f);
    EXPECT_TRUE(ended);
    EXPECT_EQ(r.state.GetCurrent(0), nullptr);
    EXPECT_NEAR(r.RotA(), 0, 1e-3);
}

TEST(AnimationStateTest, AnEmptyAnimationOnAHigherTrackFadesBackToTheTrackBelow) {
    Rig r;
    r.state.SetAnimation(0, "rotA30", true);
    r.state.SetAnimation(1, "rotA90", true);
    r.Step(0.1f);
    EXPECT_NEAR(r.RotA(), 90, 1e-3);
    r.state.SetEmptyAnimation(1, 1.0f);
    // The fade heads for the pose of track 0 and not for the setup pose: 90 - 0.5 * (90 - 30) =
    // 60. Fading to setup would give 45.
    r.Step(0.5f);
    EXPECT_NEAR(r.RotA(), 60, 1e-3);
    r.Run(1.0f);
    EXPECT_NEAR(r.RotA(), 30, 1e-3);
    EXPECT_EQ(r.state.GetCurrent(1), nullptr);
}

TEST(AnimationStateTest, AQueuedEmptyAnimationFadesOutBeforeThePreviousOneEnds) {
    // rotA90 lasts one second; the queued empty animation mixes over 0.5 s so that the track
    // is back at the setup pose when it ends.
    Rig r;
    r.state.SetAnimation(0, "rotA90", false);
    // The fade starts at 1 - 0.5 = 0.5 s, is half done at 0.75 s with the bone at 45, and reaches
    // 0 at 1 s.
    r.state.AddEmptyAnimation(0, 0.5f, 0);
    r.Run(0.5f);
    EXPECT_NEAR(r.RotA(), 90, 1e-3);
    r.Run(0.25f);
    // One frame moves the bone by 3 degrees here, so the tolerance covers less than a frame of
    // drift.
    EXPECT_NEAR(r.RotA(), 45, 1.0f);
    r.Run(0.3f);
    EXPECT_NEAR(r.RotA(), 0, 1e-3);
    r.Run(0.1f);
    EXPECT_EQ(r.state.GetCurrent(0), nullptr);
}

TEST(AnimationStateTest, AnEntryQueuedOnAnEmptyTrackWaitsForItsDelay) {
    Rig r;
    bool started = false;
    // The entry is returned at once although nothing plays yet, so listeners can be attached while
    // it waits.
    auto e = r.state.AddAnimation(2, "rotA90", true, 0.5f);
    e->Start.Add([&](TrackEntry&) { started = true; });
    r.Run(0.4f);
    EXPECT_NEAR(r.RotA(), 0, 1e-3);
    // Waiting does not use up track time: at 0.6 s the entry has played for only 0.6 - 0.5 = 0.1
    // s.
    EXPECT_EQ(e->trackTime, 0);
    r.Run(0.2f);
    EXPECT_NEAR(r.RotA(), 90, 1e-3);
    EXPECT_NEAR(e->trackTime, 0.1f, 0.02f);
    EXPECT_TRUE(started);
}

TEST(AnimationStateTest, AWaitingEntryLeavesTheTracksAboveItOverTheSetupPose) {
    Rig r;
    r.state.AddAnimation(0, "rotA30", true, 1.0f);
    r.state.SetAnimation(1, "rotA90", true)->alpha = 0.5f;
    // While track 0 waits it adds nothing, so alpha 0.5 blends 90 with the setup pose to 45. Once
    // it starts at 1 s the base is 30 and the result 30 + 0.5 * 60 = 60.
    r.Run(0.5f);
    EXPECT_NEAR(r.RotA(), 45, 1e-3);
    r.Run(0.6f);
    EXPECT_NEAR(r.RotA(), 60, 1e-3);
}

TEST(AnimationStateTest, HoldPreviousKeepsTheEarlierPoseUnderTheNewOne) {
    // rotAB keys both bones; rotA30 keys only "a". Half-way through the mix bone "b" either
    // fades towards the setup pose or stays held.
    struct Case {
        bool hold;
        float expectedB;
    };
    for (Case c : {Case{false, 22.5f}, Case{true, 45}}) {
        Rig r;
        r.state.SetAnimation(0, "rotAB", true);
        r.Step(0.1f);
        // Bone "a" is keyed by both clips and goes half-way from 90 to 30, which is 60 with or
        // without holding; only "b" tells the two modes apart.
        auto e = r.state.SetAnimation(0, "rotA30", true);
        e->mixDuration = 1;
        e->holdPrevious = c.hold;
        r.Step(0.5f);
        EXPECT_NEAR(r.RotA(), 60, 1e-3) << "hold " << c.hold;
        EXPECT_NEAR(r.RotB(), c.expectedB, 1e-3) << "hold " << c.hold;
        // Brings the mix to 1.1 s of its 1 s. Holding must not keep the earlier entry linked
        // beyond that.
        r.Run(0.6f);
        EXPECT_EQ(e->MixingFrom(), nullptr) << "hold " << c.hold << ": the earlier entry leaves once mixed";
    }
}

struct EventLog {
    std::vector<int> ints;
    std::vector<float> times;
    // The listener captures this log by address, so the log must live for as long as the state is
    // still being stepped.
    void Listen(AnimationState& s) {
        s.Event.Add([this](TrackEntry& e, const EventKey& k) {
            ints.push_back(k.intValue);
            times.push_back(e.trackTime);
        });
    }
};

TEST(AnimationStateTest, EventsFireOnceEachAtTheirTime) {
    struct Case {
        bool loop;
        float seconds, dt;
        std::vector<int> expected;
        float startAt = 0;  // the entry's track time set ahead: earlier keys are skipped
    };
    // The one-second clip has key 3 at 0.25 s and key 7 at 0.75 s. Looping for 2.1 s passes both
    // twice and stops before the next 0.25 s. Started at 0.5 s and run for 1 s, it passes 0.75 s
    // and then 1.25 s, hence 7 before 3.
    const Case cases[] = {
        {false, 3.0f, 1.0f / 60, {3, 7}},
        {false, 3.0f, 0.5f, {3, 7}},   // coarse frames still hit every key once
        {true, 2.1f, 1.0f / 60, {3, 7, 3, 7}},
        {true, 2.1f, 0.3f, {3, 7, 3, 7}},
        {true, 0.5f, 1.0f / 60, {3}},
        {false, 3.0f, 1.0f / 60, {7}, 0.5f},
        {true, 0.6f, 1.0f / 60, {7}, 0.5f},
        {true, 1.0f, 1.0f / 60, {7, 3}, 0.5f},
    };
    for (const Case& c : cases) {
        Rig r;
        EventLog log;
        log.Listen(r.state);
        // The time is set before the first step, so keys that lie before it are never crossed.
        r.state.SetAnimation(0, "events", c.loop)->trackTime = c.startAt;
        r.Step(0);
        r.state.Apply(r.skeleton);  // applying again without time passing fires nothing
        r.Run(c.seconds, c.dt);
        EXPECT_EQ(log.ints, c.expected) << "loop " << c.loop << " dt " << c.dt << " from " << c.startAt;
    }
}

TEST(AnimationStateTest, EventsOfAnEntryMixingOutFollowItsThreshold) {
    // The outgoing entry reaches its keys at 0.25 s and 0.75 s when the mix is about 0.15
    // and 0.65 done.
    struct Case {
        float threshold;
        std::vector<int> expected;
    };
    // An outgoing key fires while the mix is below the threshold: with 0.5 the key at 0.15 passes
    // and the one at 0.65 does not. A threshold above 1 lets both through, and 0 none.
    const Case cases[] = {{0, {}}, {0.5f, {3}}, {1.5f, {3, 7}}};
    for (const Case& c : cases) {
        Rig r;
        r.state.SetAnimation(0, "events", false)->eventThreshold = c.threshold;
        r.Step(0.1f);
        EventLog log;
        log.Listen(r.state);
        r.state.SetAnimation(0, "rotA30", true)->mixDuration = 1;
        r.Run(1.5f);
        EXPECT_EQ(log.ints, c.expected) << "threshold " << c.threshold;
    }
}

TEST(AnimationStateTest, CompleteFiresAtEveryLoopOrOnceAtTheEnd) {
    struct Case {
        bool loop;
        float seconds;
        int expected;
    };
    // The clip lasts one second, so 3.5 s of looping completes at 1, 2 and 3 s. Without looping
    // the entry stays on its last pose and does not report again.
    for (Case c : {Case{false, 0.9f, 0}, Case{false, 3.5f, 1}, Case{true, 0.9f, 0}, Case{true, 3.5f, 3}}) {
        Rig r;
        int entryCompletes = 0, stateCompletes = 0;
        auto e = r.state.SetAnimation(0, "events", c.loop);
        e->Complete.Add([&](TrackEntry&) { ++entryCompletes; });
        r.state.Complete.Add([&](TrackEntry&) { ++stateCompletes; });
        r.Run(c.seconds);
        EXPECT_EQ(entryCompletes, c.expected) << "loop " << c.loop << " after " << c.seconds;
        EXPECT_EQ(stateCompletes, c.expected) << "loop " << c.loop << " after " << c.seconds;
    }
}

TEST(AnimationStateTest, ListenersMaySetAnimationsFromACompleteCallback) {
    Rig r;
    // The callback replaces the entry that is just calling it, while the state is in the middle of
    // a step. A mix of 0 makes the new pose count in full at once.
    r.state.SetAnimation(0, "rotA30", false)->Complete.Add([&](TrackEntry&) {
        r.state.SetAnimation(0, "rotA90", true)->mixDuration = 0;
    });
    r.Run(1.2f);
    EXPECT_EQ(r.state.GetCurrent(0)->AnimationName(), "rotA90");
    EXPECT_NEAR(r.RotA(), 90, 1e-3);
}

TEST(AnimationStateTest, TimeScalesOfEntryAndStateMultiply) {
    Rig r;
    r.state.timeScale = 2;
    auto e = r.state.SetAnimation(0, "long", false);
    e->timeScale = 0.5f;
    r.Step(0.5f);
    // 0.5 s * 2 * 0.5 = 0.5 s. With the state's scale raised to 4, the next step adds 0.5 * 4 *
    // 0.5 = 1 s, so a new scale affects only the time still to come.
    EXPECT_NEAR(e->trackTime, 0.5f, 1e-4);
    r.state.timeScale = 4;
    r.Step(0.5f);
    EXPECT_NEAR(e->trackTime, 1.5f, 1e-4);
    EXPECT_NEAR(r.RotA(), 15, 1e-3);  // keyed 0 at 0 s to 20 at 2 s
}

TEST(AnimationStateTest, ClearingTracksEndsTheirEntriesAndKeepsThePose) {
    Rig r;
    int ends = 0;
    r.state.End.Add([&](TrackEntry&) { ++ends; });
    r.state.SetAnimation(0, "rotA30", true);
    r.state.SetAnimation(3, "rotA90", true);
    r.Step(0.1f);
    r.state.ClearTrack(3);
    EXPECT_EQ(r.state.GetCurrent(3), nullptr);
    // No step is run after the clearing: End is called from within ClearTrack.
    EXPECT_EQ(ends, 1);
    // The bone stays at 90 although track 0 alone would give 30, because clearing does not touch
    // the skeleton.
    EXPECT_NEAR(r.RotA(), 90, 1e-3);
    r.state.ClearTracks();
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(r.state.GetCurrent(0), nullptr);
}

TEST(AnimationStateTest, UnknownAnimationsAndTracksAreRefusedWithAWarning) {
    Rig r;
    LogCapture log;
    // A refused call returns null, so code that chains on the result, as other tests here do,
    // needs a name and a track that exist.
    EXPECT_EQ(r.state.SetAnimation(0, "nope", true), nullptr);
    EXPECT_EQ(r.state.AddAnimation(-1, "rotA30", true, 0), nullptr);
    // Valid tracks run from 0 to MAX_TRACKS - 1, so this is the first index beyond them.
    EXPECT_EQ(r.state.SetAnimation(AnimationState::MAX_TRACKS, "rotA30", true), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "animation not found: nope"));
    EXPECT_EQ(r.state.GetCurrent(0), nullptr);
}

TEST(AnimationStateTest, SlotColourAndAttachmentTimelinesApply) {
    Rig r;
    r.state.SetAnimation(0, "tint", false);
    r.Step(0.5f);
    EXPECT_NEAR(r.skeleton.FindSlot("s")->color.a, 0.5f, 1e-3);
    r.state.SetAnimation(1, "swap", false);
    r.Step(0.1f);
    // The cast does not check the type and relies on the test data holding a region here; a null
    // attachment stays null and is caught by the next line.
    const auto* reg = static_cast<const RegionAttachment*>(r.skeleton.FindSlot("s")->GetAttachment());
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->path, "blue");
}

}  // namespace
}  // namespace sc
