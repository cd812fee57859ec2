/*
 * Drives the game one frame at a time, mixing object callbacks, routines and timers with functions
 * registered for each FramePhase, in a fixed order. One shared state holds those functions, the
 * fixed-step clock and the pause and quit flags. ResetForTests clears the registered systems and
 * raises a count, by which a FrameSystem sees that it has to be installed again.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/object_world.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/timers.h"

namespace sc {

// The one list of the subsystems that run each frame (platform/frame/frame_systems.cpp). Declared
// here rather than included: the list includes every area of the platform, the engine none.
void InstallFrameSystems();

namespace {

struct System {
    Engine::SystemId id;
    int order;
    std::function<void()> run;
};

struct EngineState {
    std::array<std::vector<System>, static_cast<size_t>(FramePhase::Count)> systems;
    Engine::SystemId nextId = 1;
    bool inFrame = false;
    bool paused = false;
    bool quitRequested = false;
    double fixedAccumulator = 0.0;
    double fixedTime = 0.0;
    std::vector<std::function<void()>> resetListeners;
    std::function<void(bool)> pauseObserver;
    int resets = 0;
    bool frameSystemsInstalled = false;
};

// Built on first use, so a static initialiser elsewhere can register a system without depending on
// initialisation order.
EngineState& E() {
    static EngineState e;
    return e;
}

// Because of the copy, a system removed during the phase still runs this time, and one added waits
// for the next run of the phase.
void RunPhase(FramePhase phase) {
    // Copy: a system may add or remove systems while it runs.
    auto systems = E().systems[static_cast<size_t>(phase)];
    for (auto& s : systems) {
        if (s.run) s.run();
    }
}

}  // namespace

Engine::SystemId Engine::AddSystem(FramePhase phase, std::function<void()> system, int order) {
    // Count only sizes the array. Real ids start at 1, so 0 means nothing was added.
    if (phase == FramePhase::Count) return 0;
    auto& list = E().systems[static_cast<size_t>(phase)];
    SystemId id = E().nextId++;
    // Inserts after entries of equal order, so those run as registered: adding order 0 to 0, 0, 5
    // puts it third.
    auto at = std::upper_bound(list.begin(), list.end(), order,
                               [](int o, const System& s) { return o < s.order; });
    list.insert(at, System{id, order, std::move(system)});
    return id;
}

void Engine::RemoveSystem(SystemId id) {
    // The id does not tell its phase, so each list is searched; an unknown id removes nothing.
    for (auto& list : E().systems)
        list.erase(std::remove_if(list.begin(), list.end(), [id](const System& s) { return s.id == id; }),
                   list.end());
}

bool Engine::InFrame() { return E().inFrame; }

void Engine::Frame(float realDeltaSeconds) {
    auto& e = E();
    if (e.inFrame) {
        Log::Warning("Engine::Frame called from inside a frame; ignored");
        return;
    }
    e.inFrame = true;
    // Runs on the first frame, and again on the first one after ResetForTests, which empties the
    // lists.
    if (!e.frameSystemsInstalled) {
        e.frameSystemsInstalled = true;
        InstallFrameSystems();
    }

    RunPhase(FramePhase::InputEvents);

    Time::BeginFrame(realDeltaSeconds);

    // Fixed steps follow the scaled clock, so a slowed game also slows physics.
    e.fixedAccumulator += Time::deltaTime();
    // Read once, so a change made during a step counts from the next frame. With a step of 0.02, a
    // delta of 0.05 runs two steps and carries 0.01 over.
    const double step = Time::fixedDeltaTime();
    // A small tolerance keeps 1/60 s frames from drifting a step late over long runs.
    while (e.fixedAccumulator + 1e-9 >= step) {
        e.fixedAccumulator -= step;
        e.fixedTime += step;
        Time::SetInFixedStep(true, e.fixedTime);
        ObjectWorld::RunFixedUpdate();
        RunPhase(FramePhase::FixedStep);
        Time::SetInFixedStep(false, e.fixedTime);
    }

    RunPhase(FramePhase::PointerDispatch);

    // Starts come before updates, so a behaviour enabled earlier in this frame gets Start ahead of
    // its first Update.
    ObjectWorld::RunStarts();
    ObjectWorld::RunUpdate();
    Routines::Tick();
    RunPhase(FramePhase::Update);

    Timers::Update();
    RunPhase(FramePhase::Timers);
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Skeletons);

    ObjectWorld::RunLateUpdate();
    RunPhase(FramePhase::LateUpdate);

    RunPhase(FramePhase::Particles);
    RunPhase(FramePhase::Draw);

    RunPhase(FramePhase::EndOfFrame);
    Routines::TickEndOfFrame();
    // Comes after the last phase and the end-of-frame routines, so destroyed objects are flushed
    // once those have run.
    ObjectWorld::FlushDestroyed();
    // Cleared before the pending scene work, which therefore sees InFrame() as false.
    e.inFrame = false;
    SceneManager::ProcessPending();
}

void Engine::RunHeadless(int frames) {
    // The quit flag is tested between frames, so a frame that asks to quit still runs to its end.
    for (int i = 0; i < frames && !E().quitRequested; ++i) Frame(kHeadlessFrameTime);
}

void Engine::Pause(bool paused) {
    auto& e = E();
    if (e.paused == paused) return;
    // Set before anyone is told, so IsPaused() already gives the new value inside the callbacks.
    // Frame itself does not look at this flag.
    e.paused = paused;
    if (e.pauseObserver) e.pauseObserver(paused);
    ObjectWorld::SendPause(paused);
}

void Engine::SetPauseObserver(std::function<void(bool paused)> observer) { E().pauseObserver = std::move(observer); }

bool Engine::IsPaused() { return E().paused; }

Engine::FixedStepState Engine::GetFixedStepState() { return {E().fixedAccumulator, E().fixedTime}; }

void Engine::SetFixedStepState(const FixedStepState& state) {
    E().fixedAccumulator = state.accumulator;
    E().fixedTime = state.fixedTime;
}

void Engine::Quit() {
    auto& e = E();
    // The quit message goes out once; a callback that calls Quit again returns here.
    if (e.quitRequested) return;
    e.quitRequested = true;
    ObjectWorld::SendQuit();
}

bool Engine::IsQuitRequested() { return E().quitRequested; }

void Engine::AddResetListener(std::function<void()> listener) { E().resetListeners.push_back(std::move(listener)); }

int Engine::ResetCount() { return E().resets; }

void Engine::ResetForTests() {
    auto& e = E();
    // A copy, so a listener may add another while they run. The listeners themselves stay
    // registered across resets.
    auto listeners = e.resetListeners;
    SceneManager::ResetForTests();
    for (auto& l : listeners) l();
    Routines::Reset();
    Timers::Reset();
    for (auto& list : e.systems) list.clear();
    e.frameSystemsInstalled = false;
    // Makes installed() false for each FrameSystem, whose entries were just cleared.
    ++e.resets;
    e.inFrame = false;
    e.paused = false;
    e.quitRequested = false;
    e.fixedAccumulator = 0.0;
    e.fixedTime = 0.0;
    Time::Reset();
}

FrameSystem::FrameSystem(FramePhase phase, std::function<void()> run, int order)
    : _phase(phase), _run(std::move(run)), _order(order) {}

bool FrameSystem::installed() const { return _added && _resetCount == Engine::ResetCount(); }

void FrameSystem::Install() {
    if (installed()) return;
    // Passes a copy of _run, keeping the original for another Install after a reset.
    Engine::AddSystem(_phase, _run, _order);
    _added = true;
    _resetCount = Engine::ResetCount();
}

int Application::targetFrameRate() { return Time::targetFrameRate(); }
void Application::SetTargetFrameRate(int fps) { Time::SetTargetFrameRate(fps); }

}  // namespace sc
