/*
 * Holds delayed and repeating calls in one list and fires the due ones from Update. Cancelling
 * only marks a timer; Compact removes marked ones once no Update is running, so indices stay valid
 * while callbacks add or cancel timers. Due times are absolute values on either the scaled or the
 * unscaled clock.
 */
#include "platform/core/timers.h"

#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"

namespace sc {
namespace {

struct Timer {
    Timers::TimerId id = 0;
    // An id instead of a pointer, so a destroyed owner can be detected through Object::IsAlive
    // without touching freed memory.
    int ownerId = 0;  // 0: no owner
    std::string name;
    // Absolute time on the clock that `unscaled` selects, not a countdown.
    double next = 0.0;
    double interval = 0.0;  // 0: one shot
    bool unscaled = false;
    bool cancelled = false;
    std::function<void()> action;
};

struct TimerState {
    std::vector<Timer> timers;  // creation order
    Timers::TimerId nextId = 1;
    // Above 0 while Update walks the list, which makes Compact hold back.
    int updating = 0;
};

TimerState& T() {
    static TimerState t;
    return t;
}

double Now(bool unscaled) { return unscaled ? Time::unscaledTimeAsDouble() : Time::timeAsDouble(); }

bool Valid(float v) { return std::isfinite(v); }

void Compact() {
    if (T().updating == 0) std::erase_if(T().timers, [](const Timer& t) { return t.cancelled; });
}

}  // namespace

Timers::TimerId Timers::Delay(float seconds, std::function<void()> action, Object* owner, bool unscaled) {
    if (!action) return 0;
    if (!Valid(seconds)) {
        Log::Warning("Delayed call refused: its delay is not a number");
        return 0;
    }
    Timer t;
    // Ids start at 1, which leaves 0 free to mean that nothing was scheduled.
    t.id = T().nextId++;
    t.ownerId = owner ? owner->GetInstanceID() : 0;
    // A negative delay counts as 0, so the call is due at the next Update.
    t.next = Now(unscaled) + std::max(0.0f, seconds);
    t.unscaled = unscaled;
    t.action = std::move(action);
    T().timers.push_back(std::move(t));
    return T().timers.back().id;
}

Timers::TimerId Timers::Repeat(Object* owner, const std::string& name, float firstDelay, float interval,
                               std::function<void()> action, bool unscaled) {
    if (!action) return 0;
    if (!Valid(firstDelay) || !Valid(interval) || interval <= 0.0f) {
        Log::Warning("Repeating timer \"" + name + "\" refused: its interval must be a number above 0");
        return 0;
    }
    // Replacement needs an owner: timers without one may share a name and run side by side.
    if (owner) Cancel(owner, name);
    Timer t;
    t.id = T().nextId++;
    t.ownerId = owner ? owner->GetInstanceID() : 0;
    t.name = name;
    t.next = Now(unscaled) + std::max(0.0f, firstDelay);
    t.interval = interval;
    t.unscaled = unscaled;
    t.action = std::move(action);
    T().timers.push_back(std::move(t));
    return T().timers.back().id;
}

bool Timers::Cancel(TimerId id) {
    for (auto& t : T().timers)
        if (t.id == id && !t.cancelled) {
            t.cancelled = true;
            Compact();
            return true;
        }
    return false;
}

bool Timers::Cancel(const Object* owner, const std::string& name) {
    if (!owner) return false;
    bool any = false;
    for (auto& t : T().timers)
        if (!t.cancelled && t.ownerId == owner->GetInstanceID() && t.name == name) t.cancelled = any = true;
    Compact();
    return any;
}

void Timers::CancelAll(const Object* owner) {
    if (!owner) return;
    for (auto& t : T().timers)
        if (t.ownerId == owner->GetInstanceID()) t.cancelled = true;
    Compact();
}

bool Timers::IsScheduled(const Object* owner, const std::string& name) {
    if (!owner) return false;
    for (auto& t : T().timers)
        if (!t.cancelled && t.ownerId == owner->GetInstanceID() && t.name == name) return true;
    return false;
}

bool Timers::IsScheduled(TimerId id) {
    for (auto& t : T().timers)
        if (t.id == id && !t.cancelled) return true;
    return false;
}

int Timers::Count() {
    int n = 0;
    // Cancelled timers can still sit in the list during an Update, so the list's size would count
    // too many.
    for (auto& t : T().timers) n += t.cancelled ? 0 : 1;
    return n;
}

void Timers::Update() {
    auto& s = T();
    ++s.updating;
    const size_t n = s.timers.size();  // timers made by callbacks wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        // Callbacks may add timers (reallocating the list): index, never hold references.
        if (s.timers[i].cancelled) continue;
        if (s.timers[i].ownerId != 0 && !Object::IsAlive(s.timers[i].ownerId)) {
            s.timers[i].cancelled = true;
            continue;
        }
        // A long frame catches up on every missed call of a repeating timer.
        while (!s.timers[i].cancelled && Now(s.timers[i].unscaled) + 1e-9 >= s.timers[i].next) {
            if (s.timers[i].interval > 0.0) {
                // Steps from the planned time and not from now, so the rhythm does not drift. With
                // an interval of 0.5, next at 1.0 and the clock at 2.1, the action runs three
                // times and next ends at 2.5. The 1e-9 in the loop condition lets a timer fire
                // when rounding leaves the clock a hair short.
                s.timers[i].next += s.timers[i].interval;
            } else {
                // Marked before the action runs, so the loop ends after one call and IsScheduled
                // is already false inside it.
                s.timers[i].cancelled = true;
            }
            // The copy also keeps the running function alive when the callback adds a timer and
            // the vector moves its elements.
            auto action = s.timers[i].action;  // the timer may be cancelled from inside
            action();
            // An action may destroy its own owner; this stops the remaining catch-up calls.
            if (s.timers[i].ownerId != 0 && !Object::IsAlive(s.timers[i].ownerId)) s.timers[i].cancelled = true;
        }
    }
    --s.updating;
    Compact();
}

void Timers::Reset() {
    // nextId carries on, so an id kept from before the reset cannot match a newer timer.
    T().timers.clear();
    T().updating = 0;
}

}  // namespace sc
