#pragma once
// The main loop. One Frame() runs, in order:
//   input events -> time -> fixed steps (FixedUpdate, then physics; 50 Hz) -> pointer
//   dispatch -> Start/Update (then routines) -> timers -> tweens -> skeletons -> LateUpdate
//   -> particles and trails -> draw and present -> end of frame (deferred destruction,
//   end-of-frame waits, scene changes).
// The subsystems that run each frame (physics, sound, haptics, tweens, skeletons, particles,
// queued input) are listed once, in frame order, in platform/frame/frame_systems.h; the engine
// installs them before its first frame and after each test reset. Owners of a frame's edges
// (the window's events, drawing, screenshots) plug into a phase with AddSystem; the windowed
// loop calls Frame() with the real time of each frame, the headless driver steps a fixed 1/60 s.
#include <functional>
#include <vector>

namespace sc {

enum class FramePhase {
    InputEvents,      // window and input events; pause, resume and quit come from here
    FixedStep,        // once per fixed step, after the behaviours' FixedUpdate (physics)
    PointerDispatch,  // pointer events to interface elements
    Update,           // after Start/Update and routines
    Timers,
    Tweens,
    Skeletons,
    LateUpdate,       // after the behaviours' LateUpdate
    Particles,
    Draw,
    EndOfFrame,       // before deferred destruction
    Count
};

class Engine {
public:
    using SystemId = int;
    // Systems of one phase run by ascending order, then by registration. Returns an id
    // for RemoveSystem.
    static SystemId AddSystem(FramePhase phase, std::function<void()> system, int order = 0);
    static void RemoveSystem(SystemId id);

    static void Frame(float realDeltaSeconds);
    // Runs `frames` frames of exactly 1/60 s each; stops early when quitting.
    static void RunHeadless(int frames);
    static constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
    static bool InFrame();

    // Application state coming from the platform. Pause(true) and Pause(false) reach every
    // enabled behaviour's OnApplicationPause; a repeated state is not sent again.
    static void Pause(bool paused);
    static bool IsPaused();
    // Hears every change of the paused state (the day recorder); an empty function to stop.
    static void SetPauseObserver(std::function<void(bool paused)> observer);
    // OnApplicationQuit to every enabled behaviour, then the loop should stop.
    static void Quit();
    static bool IsQuitRequested();

    // The part of a fixed step that has built up but not run yet, and the fixed clock: a
    // recorded day keeps them so that its replay takes its fixed steps on the same frames.
    struct FixedStepState {
        double accumulator = 0, fixedTime = 0;
    };
    static FixedStepState GetFixedStepState();
    static void SetFixedStepState(const FixedStepState& state);

    // Destroys every object and scene, forgets all systems and resets time (tests).
    static void ResetForTests();
    // Called by ResetForTests so subsystems can clear their own state.
    static void AddResetListener(std::function<void()> listener);
    // How many times ResetForTests has run.
    static int ResetCount();
};

// A frame system added on first use and kept for good (ResetForTests forgets every system; the
// next Install after it adds this one again). The game's subsystems are in the one list of
// platform/frame/frame_systems.h instead: add there, so the frame stays written down.
class FrameSystem {
public:
    FrameSystem(FramePhase phase, std::function<void()> run, int order = 0);
    // Adds the system to its phase unless it is there already.
    void Install();
    bool installed() const;

private:
    FramePhase _phase;
    std::function<void()> _run;
    int _order;
    bool _added = false;
    int _resetCount = 0;  // Engine::ResetCount() when it was added
};

// The enabled instances of a component kind, in the order they were enabled: the component's
// OnEnable adds it, its OnDisable takes it away, and ResetForTests forgets them all.
template <class T>
class EnabledList {
public:
    static std::vector<T*>& All() {
        static std::vector<T*> list;
        static const bool hooked = (Engine::AddResetListener([] { list.clear(); }), true);
        (void)hooked;
        return list;
    }
    static void Add(T* item) { All().push_back(item); }
    static void Remove(T* item) { std::erase(All(), item); }
};

// The game's view of the application.
class Application {
public:
    static void Quit() { Engine::Quit(); }
    static bool isFocused() { return !Engine::IsPaused(); }
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace sc
