/*
 * Drives routines through Engine::RunHeadless and checks in which frame each wait lets them go on,
 * when they end and whether their locals are destroyed. The routines write into the test's
 * variables by reference: log lines stamped with the frame number, tick counts and the count kept
 * by Guard. Those variables therefore have to outlive the routines. The fixture resets the engine
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace sc {
namespace {

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTests(); }
    void TearDown() override { Engine::ResetForTests(); }
};

struct Host : Behaviour {};

// Counts how often the routine's frame (with its locals) was destroyed.
struct Guard {
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

std::string At(const std::string& what) { return what + "@" + std::to_string(Time::frameCount()); }

Routine Child(std::vector<std::string>& log) {
    co_await WaitFrame();
    log.push_back(At("child"));
}

Routine EveryWait(std::vector<std::string>& log, const bool& ready) {
    log.push_back(At("begin"));
    co_await WaitFrame();
    log.push_back(At("frame"));
    co_await WaitEndOfFrame();
    log.push_back(At("end of frame"));
    co_await WaitSeconds{0.5f};  // game time runs at half speed: 60 frames
    log.push_back(At("seconds"));
    co_await WaitSecondsRealtime{0.5f};  // 30 frames
    log.push_back(At("realtime"));
    co_await WaitUntil{[&ready] { return ready; }};
    log.push_back(At("until"));
    // Waits for the child to end and goes on in the same frame, so both log frame 102.
    co_await Child(log);
    log.push_back(At("done"));
}

TEST_F(RoutineTest, EachWaitResumesWhenItShould) {
    Time::SetTimeScale(0.5f);
    std::vector<std::string> log;
    bool ready = false;
    RoutineHandle h = Routines::Start(EveryWait(log, ready));
    EXPECT_EQ(log, (std::vector<std::string>{"begin@0"}));  // runs at once up to its first wait
    // Half speed gives 1/120 s of game time a frame: 0.5 s takes 60 frames, from 1 to 61. The
    // real-time wait adds 30, to 91; then ready holds the routine until it is set after frame 100.
    Engine::RunHeadless(100);
    ready = true;
    Engine::RunHeadless(10);
    EXPECT_EQ(log, (std::vector<std::string>{"begin@0", "frame@1", "end of frame@1", "seconds@61", "realtime@91",
                                             "until@101", "child@102", "done@102"}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(Routines::RunningCount(), 0);
}

// The loop has no end, so the guard is destroyed only when the routine is stopped. The first tick
// comes at the start, before any frame.
Routine Forever(int& ticks, int& destroyed) {
    Guard g{&destroyed};
    for (;;) {
        ++ticks;
        co_await WaitFrame();
    }
}

TEST_F(RoutineTest, ARoutineStopsWithItsOwner) {
    struct Case {
        const char* name;
        std::function<void(GameObject*, Host*)> stop;
        int ticks;  // destruction waits for the end of the next frame, so one more tick
    };
    const Case cases[] = {
        {"behaviour disabled", [](GameObject*, Host* h) { h->SetEnabled(false); }, 4},
        {"object deactivated", [](GameObject* go, Host*) { go->SetActive(false); }, 4},
        {"parent deactivated", [](GameObject* go, Host*) { go->transform()->parent()->gameObject()->SetActive(false); }, 4},
        {"stopped by hand", [](GameObject*, Host* h) { h->StopAllRoutines(); }, 4},
        {"object destroyed", [](GameObject* go, Host*) { Object::Destroy(go); }, 5},
        {"behaviour destroyed", [](GameObject*, Host* h) { Object::Destroy(h); }, 5},
        {"object destroyed at once", [](GameObject* go, Host*) { Object::DestroyImmediate(go); }, 4},
    };
    for (const Case& c : cases) {
        Engine::ResetForTests();
        GameObject* parent = GameObject::Create("parent");
        GameObject* go = GameObject::Create("host", parent->transform());
        Host* host = go->AddComponent<Host>();
        int ticks = 0, destroyed = 0;
        RoutineHandle h = host->StartRoutine(Forever(ticks, destroyed));
        // The stop may destroy either object; these handles tell afterwards whether the raw
        // pointers can still be used.
        const Handle<Host> hostAlive(host);
        const Handle<GameObject> goAlive(go);
        Engine::RunHeadless(3);
        EXPECT_EQ(ticks, 4) << c.name;
        c.stop(go, host);
        Engine::RunHeadless(3);
        EXPECT_EQ(ticks, c.ticks) << c.name;
        EXPECT_EQ(destroyed, 1) << c.name;  // its locals went with it
        EXPECT_FALSE(h.IsRunning()) << c.name;
        if (hostAlive && goAlive) {
            // Switches on all three, whichever the case had switched off; coming back must not
            // revive the routine.
            host->SetEnabled(true);
            parent->SetActive(true);
            go->SetActive(true);
            Engine::RunHeadless(3);
            EXPECT_EQ(ticks, c.ticks) << c.name << ": a stopped routine stays stopped";
        }
    }
}

TEST_F(RoutineTest, AnInactiveOwnerRefusesAndUnownedRoutinesOutliveObjects) {
    GameObject* go = GameObject::Create("host");
    Host* host = go->AddComponent<Host>();
    go->SetActive(false);
    int ticks = 0, destroyed = 0;
    LogCapture log;
    RoutineHandle refused = host->StartRoutine(Forever(ticks, destroyed));
    EXPECT_FALSE(refused.IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inactive or disabled"));
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(destroyed, 0);  // never started: its frame was made but no local was built

    // No owner is given, so destroying go does not touch this one: one tick at the start and two
    // frames make 3.
    RoutineHandle free = Routines::Start(Forever(ticks, destroyed));
    Object::Destroy(go);
    Engine::RunHeadless(2);
    EXPECT_EQ(ticks, 3);
    free.Stop();
    Engine::RunHeadless(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(ticks, 3);
}

// Depths 0 and 1 each start the next one before reaching their own wait; depth 0 also starts 10
// after it, which starts nothing further.
Routine Starter(std::vector<std::string>& log, int depth) {
    log.push_back("start " + std::to_string(depth));
    if (depth < 2) Routines::Start(Starter(log, depth + 1));
    co_await WaitEndOfFrame();
    log.push_back("end " + std::to_string(depth));
    if (depth == 0) Routines::Start(Starter(log, 10));
}

TEST_F(RoutineTest, RoutinesStartedFromRoutinesRunAtOnce) {
    std::vector<std::string> log;
    Engine::AddSystem(FramePhase::Update, [&] {
        if (Time::frameCount() == 1) Routines::Start(Starter(log, 0));
    });
    Engine::RunHeadless(3);
    // Start runs the new routine up to its wait before returning, hence the three starts in a row.
    // Depth 2 reaches its wait first, yet the ends come in the order of starting: 0, 1, 2. Routine
    // 10 begins between those ends and finishes after them.
    EXPECT_EQ(log, (std::vector<std::string>{"start 0", "start 1", "start 2", "end 0", "start 10", "end 1", "end 2",
                                             "end 10"}));
}

}  // namespace
}  // namespace sc
