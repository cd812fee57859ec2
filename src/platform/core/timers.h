#pragma once
// Delayed calls and named repeating timers on objects. A timer whose owner has been destroyed
// is dropped without calling it. Timers run after the frame's updates, on game time unless
// asked for unscaled time.
#include <functional>
#include <string>

namespace sc {

class Object;

class Timers {
public:
    using TimerId = int;

    // Calls `action` once, `seconds` from now. Returns 0 when nothing was scheduled.
    static TimerId Delay(float seconds, std::function<void()> action, Object* owner = nullptr,
                         bool unscaled = false);
    // First call after `firstDelay`, then every `interval`. A timer of the same owner and name
    // is replaced. An interval that is not above zero is refused with a warning.
    static TimerId Repeat(Object* owner, const std::string& name, float firstDelay, float interval,
                          std::function<void()> action, bool unscaled = false);

    static bool Cancel(TimerId id);
    static bool Cancel(const Object* owner, const std::string& name);
    static void CancelAll(const Object* owner);
    static bool IsScheduled(const Object* owner, const std::string& name);
    static bool IsScheduled(TimerId id);
    static int Count();

    // Engine side: fires what is due.
    static void Update();
    static void Reset();
};

}  // namespace sc
