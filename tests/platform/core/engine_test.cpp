/*
 * Drives the engine frame by frame and checks what ran through a shared log, run counters and the
 * clock. Behaviours, frame systems, routines, timers and tweens append their names to the log, so
 * a whole frame can be compared with one expected list. Other tests count the runs of a system or
 * follow objects as a pool hands them out and takes them back. Engine state is global, so a reset
 * stands before and after every test, and frame lengths are passed in rather than waited for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/object_pool.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "platform/core/timers.h"
#include "platform/tween/tween.h"

namespace sc {
namespace {

std::vector<std::string> g_order;

// Writes its id and the callback's name to the log. The id has to be set before the object wakes,
// or the Awake entry would lack it.
struct Logger : Behaviour {
    std::string id;
    void Awake() override { g_order.push_back(id + ".Awake"); }
    void Start() override { g_order.push_back(id + ".Start"); }
    void Update() override { g_order.push_back(id + ".Update"); }
    void LateUpdate() override { g_order.push_back(id + ".LateUpdate"); }
    void FixedUpdate() override { g_order.push_back(id + ".FixedUpdate"); }
    void OnDestroy() override { g_order.push_back(id + ".OnDestroy"); }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        // Cleared after the reset, so anything logged while old objects go away is dropped too.
        g_order.clear();
    }
    void TearDown() override { Engine::ResetForTests(); }
    static Logger* Make(const std::string& id) {
        GameObject* go = GameObject::Create(id);
        go->SetActive(false);  // wakes once its id is set
        auto* l = go->AddComponent<Logger>();
        l->id = id;
        go->SetActive(true);
        return l;
    }
};

// Waits before it logs, so starting it adds no entry by itself. It never finishes on its own. The
// text is taken by value because the coroutine outlives the call that created it.
Routine LogEachFrame(std::string what, bool endOfFrame) {
    for (;;) {
        if (endOfFrame)
            co_await WaitEndOfFrame();
        else
            co_await WaitFrame();
        g_order.push_back(what);
    }
}

TEST_F(EngineTest, OneFrameRunsItsPhasesInOrder) {
    Make("b");
    Logger* a = Make("a");  // behaviours update in the order they were made
    Engine::Frame(0.01f);   // Start, and no fixed step yet
    // 0.01 s is less than a fixed step of 0.02 s, so FixedUpdate is absent. "b" comes before "a"
    // throughout, which shows that creation order counts and not the name.
    EXPECT_EQ(g_order, (std::vector<std::string>{"b.Awake", "a.Awake", "b.Start", "a.Start", "b.Update", "a.Update",
                                                 "b.LateUpdate", "a.LateUpdate"}));
    g_order.clear();
    // Captures only the pointer, which is fine for the string literals passed below since they
    // live as long as the program.
    auto phase = [](FramePhase p, const char* name) { Engine::AddSystem(p, [name] { g_order.push_back(name); }); };
    phase(FramePhase::InputEvents, "input");
    phase(FramePhase::FixedStep, "physics");
    phase(FramePhase::PointerDispatch, "pointer");
    phase(FramePhase::Update, "update systems");
    phase(FramePhase::Timers, "timer systems");
    phase(FramePhase::Tweens, "tween systems");
    phase(FramePhase::Skeletons, "skeletons");
    phase(FramePhase::LateUpdate, "late systems");
    phase(FramePhase::Particles, "particles");
    phase(FramePhase::Draw, "draw");
    phase(FramePhase::EndOfFrame, "end systems");
    // Added after "draw" but with order -1, so it must run ahead of it within the same phase.
    Engine::AddSystem(FramePhase::Draw, [] { g_order.push_back("draw first"); }, -1);
    a->StartRoutine(LogEachFrame("routine", false));
    a->StartRoutine(LogEachFrame("end of frame", true));
    // A delay of zero does not fire on the spot; it waits for the timer phase of the next frame.
    Timers::Delay(0, [] { g_order.push_back("timer"); });
    float v = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1, 1).OnUpdate([] { g_order.push_back("tween"); });
    // Destruction is deferred: "a" still gets all its callbacks and both routines in the coming
    // frame, and OnDestroy is the very last entry.
    Object::Destroy(a->gameObject());

    Engine::Frame(0.015f);  // 0.025 s in all: one fixed step of 0.02 s
    const std::vector<std::string> expected = {
        "input",         "b.FixedUpdate", "a.FixedUpdate", "physics",      "pointer",      "b.Update",
        "a.Update",      "routine",       "update systems", "timer",       "timer systems", "tween",
        "tween systems", "skeletons",     "b.LateUpdate",  "a.LateUpdate", "late systems", "particles",
        "draw first",    "draw",          "end systems",   "end of frame", "a.OnDestroy",
    };
    EXPECT_EQ(g_order, expected);
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(EngineTest, FixedStepsFollowScaledTimeAndHeadlessFramesAreSixtiethsOfASecond) {
    Logger* l = Make("l");
    // Run before the counter is added. At 1/60 s this frame is too short for a fixed step, so the
    // counter misses none, and the 59 frames that follow complete one second: 1 / 0.02 = 50 steps.
    Engine::RunHeadless(1);
    int fixed = 0;
    Engine::AddSystem(FramePhase::FixedStep, [&] { ++fixed; });
    Engine::RunHeadless(59);
    EXPECT_NEAR(Time::time(), 1.0, 1e-5);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Engine::kHeadlessFrameTime);
    EXPECT_EQ(fixed, 50);
    // With scale 0 the game clock and the fixed steps stand still while unscaled time runs on from
    // 1 s to 2 s.
    Time::SetTimeScale(0);
    Engine::RunHeadless(60);
    EXPECT_EQ(fixed, 50);
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-5);
    EXPECT_NEAR(Time::time(), 1.0, 1e-5);

    // A stalled frame is cut to the longest frame the game lets pass.
    Engine::Frame(5.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::maximumDeltaTime());
    (void)l;

    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Time::targetFrameRate(), 60);
    // Zero does not read back as zero but as -1.
    Application::SetTargetFrameRate(0);
    EXPECT_EQ(Time::targetFrameRate(), -1);
}

TEST_F(EngineTest, FrameSystemJoinsItsPhaseOnceAndAgainAfterAReset) {
    int runs = 0;
    FrameSystem system(FramePhase::Update, [&] { ++runs; });
    EXPECT_FALSE(system.installed());
    system.Install();
    // The second call must change nothing; a double entry would make one frame count two runs.
    system.Install();
    EXPECT_TRUE(system.installed());
    Engine::Frame(0.01f);
    EXPECT_EQ(runs, 1);

    // The reset drops the system from its phase, and the object notices without being told, so a
    // later Install can join again.
    Engine::ResetForTests();
    EXPECT_FALSE(system.installed());
    Engine::Frame(0.01f);
    EXPECT_EQ(runs, 1);
    system.Install();
    Engine::Frame(0.01f);
    EXPECT_EQ(runs, 2);
}

TEST_F(EngineTest, EnabledListKeepsEnablingOrderAndIsEmptiedByAReset) {
    // A type local to this test gets an EnabledList of its own, so no other code can have entries
    // in it.
    struct Item {};
    Item a, b, c;
    EnabledList<Item>::Add(&a);
    EnabledList<Item>::Add(&b);
    EnabledList<Item>::Add(&c);
    EnabledList<Item>::Remove(&b);
    EXPECT_EQ(EnabledList<Item>::All(), (std::vector<Item*>{&a, &c}));
    Engine::ResetForTests();
    EXPECT_TRUE(EnabledList<Item>::All().empty());
}

TEST_F(EngineTest, PoolHandsOutParkedCopiesAndGrowsWhenAllowed) {
    GameObject* holder = GameObject::Create("holder");
    GameObject* table = GameObject::Create("table");
    int built = 0;
    // The object is not made inactive first, as Make does; the empty log below shows that the pool
    // keeps its copies from waking while it builds them.
    Prefab crumb = [&] {
        ++built;
        GameObject* go = GameObject::Create("crumb");
        go->AddComponent<Logger>()->id = "crumb";
        return go;
    };
    // Two copies up front, no growth, and the holder as parent of whatever is parked.
    GameObjectPool fixed(crumb, 2, false, holder->transform());
    EXPECT_EQ(built, 2);
    EXPECT_TRUE(g_order.empty());  // parked copies have not woken
    EXPECT_EQ(holder->transform()->childCount(), 2);

    GameObject* one = fixed.Spawn({1, 2, 0}, 30, table->transform());
    EXPECT_EQ(g_order, (std::vector<std::string>{"crumb.Awake"}));  // woken on its first spawn
    GameObject* two = fixed.Spawn({3, 4, 0}, 0);
    // Both copies are out and the pool may not grow, so the answer is null and callers have to
    // expect it.
    EXPECT_EQ(fixed.Spawn({}, 0), nullptr);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_TRUE(one->activeInHierarchy());
    EXPECT_EQ(one->transform()->parent(), table->transform());
    EXPECT_NEAR(one->transform()->position().y, 2, 1e-5);
    EXPECT_NEAR(one->transform()->rotation(), 30, 1e-4);
    EXPECT_EQ(fixed.available(), 0);
    fixed.Despawn(one);
    // Were it parked a second time, the pool would count two available and could hand the same
    // object to two users.
    fixed.Despawn(one);  // twice is once
    EXPECT_EQ(fixed.available(), 1);
    EXPECT_FALSE(one->activeSelf());
    EXPECT_EQ(one->transform()->parent(), holder->transform());
    // The only parked copy comes back, which leaves none available; the last check of the test
    // relies on that.
    EXPECT_EQ(fixed.Spawn({}, 0), one);

    GameObjectPool growing(crumb, 1, true);
    growing.Spawn({}, 0);
    EXPECT_NE(growing.Spawn({}, 0), nullptr);
    // The size counts copies in use as well: one built at the start, one added by the second
    // spawn.
    EXPECT_EQ(growing.size(), 2);
    fixed.Despawn(GameObject::Create("stranger"));  // not ours: ignored
    EXPECT_EQ(fixed.available(), 0);
}

}  // namespace
}  // namespace sc
