#pragma once
// Stepwise routines as C++20 coroutines:
//
//   Routine Intro() {
//       co_await WaitSeconds(0.5f);        // game time (scaled)
//       co_await WaitSecondsRealtime(1);   // unscaled
//       co_await WaitFrame();              // resumes after the next frame's updates
//       co_await WaitEndOfFrame();         // resumes at the end of this frame
//       co_await WaitUntil([] { return DataManager::Instance->isReady; });
//       co_await Other();                  // runs a nested routine to its end
//   }
//   StartRoutine(Intro());                 // inside a Behaviour
//
// A routine runs at once up to its first wait. One started by a behaviour stops (its frame is
// destroyed, locals included) when that behaviour is disabled or destroyed.
#include <coroutine>
#include <functional>
#include <utility>

namespace sc {

class Behaviour;
struct RoutineEntry;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineEntry* entry = nullptr;
        std::coroutine_handle<> continuation;  // the routine that awaits this one

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(_h); }
    bool done() const { return !_h || _h.done(); }

    // co_await on a routine runs it nested.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            child.promise().continuation = parent;
            child.promise().entry = parent.promise().entry;
            SetLeaf(child.promise().entry, child);
            return child;
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & noexcept { return Awaiter{_h}; }
    Awaiter operator co_await() && noexcept { return Awaiter{_h}; }

    Handle release() { return std::exchange(_h, {}); }

    static void SetLeaf(RoutineEntry* entry, std::coroutine_handle<> leaf);

private:
    void Reset() {
        if (_h) _h.destroy();
        _h = {};
    }
    Handle _h;
};

// Waits. Each is awaited inside a Routine.
struct WaitFrame {};
struct WaitEndOfFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(int id) : _id(id) {}
    bool IsRunning() const;
    void Stop() const;
    int id() const { return _id; }

private:
    int _id = 0;
};

class Routines {
public:
    // Starts a routine; with an owner it stops when the owner is disabled or destroyed, and
    // an owner that is not active and enabled refuses to start it (with a warning).
    static RoutineHandle Start(Routine routine, Behaviour* owner = nullptr);
    static void Stop(RoutineHandle handle);
    static void StopAll(const Behaviour* owner);
    static int RunningCount();

    // Engine side: after the updates, and at the end of the frame.
    static void Tick();
    static void TickEndOfFrame();
    static void Reset();
};

// The waits' awaiters; they tell the routine's entry what it is waiting for.
namespace routine_detail {
enum class WaitKind { None, Frame, EndOfFrame, Seconds, SecondsRealtime, Until };
void SetWait(RoutineEntry* entry, WaitKind kind, double seconds, std::function<bool()> condition);

struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        SetWait(h.promise().entry, kind, seconds, std::move(condition));
    }
    void await_resume() const noexcept {}
};
}  // namespace routine_detail

inline routine_detail::WaitAwaiter operator co_await(WaitFrame) {
    return {routine_detail::WaitKind::Frame, 0.0, {}};
}
inline routine_detail::WaitAwaiter operator co_await(WaitEndOfFrame) {
    return {routine_detail::WaitKind::EndOfFrame, 0.0, {}};
}
inline routine_detail::WaitAwaiter operator co_await(WaitSeconds w) {
    return {routine_detail::WaitKind::Seconds, w.seconds, {}};
}
inline routine_detail::WaitAwaiter operator co_await(WaitSecondsRealtime w) {
    return {routine_detail::WaitKind::SecondsRealtime, w.seconds, {}};
}
inline routine_detail::WaitAwaiter operator co_await(WaitUntil w) {
    return {routine_detail::WaitKind::Until, 0.0, std::move(w.condition)};
}

}  // namespace sc
