/*
 * Runs coroutines from a list of entries, each holding the root frame, the innermost frame to
 * resume and the current wait. Start links a frame to its entry and resumes it; a co_await records
 * the wait through SetWait, and Tick or TickEndOfFrame resumes the entry once that wait is over.
 * Stopping only sets a flag, and Sweep later frees the frames that are not executing.
 */
#include "platform/core/routine.h"

#include <exception>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/object_world.h"
#include "platform/core/time.h"

namespace sc {

struct RoutineEntry {
    int id = 0;
    Routine root;
    // The innermost nested routine, the one to resume; it equals root while nothing is nested.
    std::coroutine_handle<> leaf;
    bool hasOwner = false;
    Handle<Behaviour> owner;
    routine_detail::WaitKind wait = routine_detail::WaitKind::None;
    double wakeAt = 0.0;
    int frameOfWait = 0;
    std::function<bool()> condition;
    // True while the frame is executing, which keeps Sweep from destroying it and the ticks from
    // resuming it again.
    bool running = false;
    bool stopped = false;
};

namespace {

struct RoutineState {
    std::vector<std::unique_ptr<RoutineEntry>> entries;
    int nextId = 1;
    bool listening = false;
    bool inEndOfFrame = false;
};

RoutineState& R() {
    static RoutineState r;
    return r;
}

RoutineEntry* FindEntry(int id) {
    for (auto& e : R().entries)
        if (e->id == id) return e.get();
    return nullptr;
}

bool Finished(const RoutineEntry& e) { return e.stopped || e.root.done(); }

// Destroys finished and stopped routines that are not on the stack right now. Frames are
// destroyed after they leave the list, since their locals' destructors may start or stop
// other routines.
void Sweep() {
    auto& entries = R().entries;
    std::vector<std::unique_ptr<RoutineEntry>> doomed;
    for (auto& e : entries)
        if (!e->running && Finished(*e)) doomed.push_back(std::move(e));
    std::erase_if(entries, [](const std::unique_ptr<RoutineEntry>& e) { return !e; });
    doomed.clear();
}

void Resume(RoutineEntry* e) {
    // Cleared before resuming, because the routine records its next wait during resume(); clearing
    // afterwards would erase it.
    e->wait = routine_detail::WaitKind::None;
    e->condition = nullptr;
    e->running = true;
    e->leaf.resume();
    e->running = false;
}

bool OwnerGone(const RoutineEntry& e) {
    if (!e.hasOwner) return false;
    Behaviour* b = e.owner.Get();
    // A dead owner and a disabled one count alike.
    return !b || !b->isActiveAndEnabled();
}

}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // A nested routine hands control back to its awaiter, unless the whole entry was stopped. With
    // no awaiter, or when stopped, control returns to Resume.
    if (p.continuation && !(p.entry && p.entry->stopped)) {
        SetLeaf(p.entry, p.continuation);
        return p.continuation;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Error(std::string("A routine stopped on an error: ") + ex.what());
    } catch (...) {
        Log::Error("A routine stopped on an unknown error");
    }
    // The entry is shared by the nested routines, so an error in an inner one ends the outer ones
    // too.
    if (entry) entry->stopped = true;
}

void Routine::SetLeaf(RoutineEntry* entry, std::coroutine_handle<> leaf) {
    if (entry) entry->leaf = leaf;
}

void routine_detail::SetWait(RoutineEntry* e, WaitKind kind, double seconds, std::function<bool()> condition) {
    if (!e) return;
    e->wait = kind;
    e->frameOfWait = Time::frameCount();
    e->condition = std::move(condition);
    // The deadline is absolute: 0.5 seconds asked at time 12.0 wakes at 12.5.
    if (kind == WaitKind::Seconds) e->wakeAt = Time::timeAsDouble() + seconds;
    if (kind == WaitKind::SecondsRealtime) e->wakeAt = Time::unscaledTimeAsDouble() + seconds;
    // A wait for the end of the frame asked during the end of the frame means the next one.
    if (kind == WaitKind::EndOfFrame && R().inEndOfFrame) e->frameOfWait = Time::frameCount();
}

RoutineHandle Routines::Start(Routine routine, Behaviour* owner) {
    auto& r = R();
    if (!routine.valid() || routine.done()) return {};
    if (owner && !owner->isActiveAndEnabled()) {
        Log::Warning("Routine not started: \"" + owner->name() + "\" is inactive or disabled");
        return {};
    }
    // The listener is registered once, on the first start, and then serves every owner.
    if (!r.listening) {
        r.listening = true;
        ObjectWorld::AddBehaviourStoppedListener([](Behaviour* b) { Routines::StopAll(b); });
    }
    auto e = std::make_unique<RoutineEntry>();
    e->id = r.nextId++;
    e->hasOwner = owner != nullptr;
    e->owner = owner;
    Routine::Handle h = routine.release();
    // Must be set before the first resume, since SetWait reaches the entry through the promise and
    // does nothing without it.
    h.promise().entry = e.get();
    e->leaf = h;
    e->root = Routine(h);
    // The entry is held by unique_ptr, so this pointer stays valid when the list grows while the
    // routine runs.
    RoutineEntry* raw = e.get();
    int id = e->id;
    r.entries.push_back(std::move(e));
    Resume(raw);  // runs up to the first wait
    if (!r.inEndOfFrame) Sweep();
    return RoutineHandle(id);
}

void Routines::Stop(RoutineHandle handle) {
    // A routine may stop itself while executing, so its frame is left for Sweep to destroy.
    if (RoutineEntry* e = FindEntry(handle.id())) e->stopped = true;
}

void Routines::StopAll(const Behaviour* owner) {
    if (!owner) return;
    for (auto& e : R().entries)
        if (e->hasOwner && e->owner.instanceId() == owner->GetInstanceID()) e->stopped = true;
}

int Routines::RunningCount() {
    int n = 0;
    for (auto& e : R().entries) n += Finished(*e) ? 0 : 1;
    return n;
}

bool RoutineHandle::IsRunning() const {
    RoutineEntry* e = FindEntry(_id);
    return e && !Finished(*e);
}
void RoutineHandle::Stop() const { Routines::Stop(*this); }

void Routines::Tick() {
    using routine_detail::WaitKind;
    auto& r = R();
    // Routines started during this walk are appended past n and wait for a later tick.
    const size_t n = r.entries.size();
    for (size_t i = 0; i < n && i < r.entries.size(); ++i) {
        RoutineEntry* e = r.entries[i].get();
        if (Finished(*e) || e->running) continue;
        if (OwnerGone(*e)) {
            e->stopped = true;
            continue;
        }
        bool due = false;
        switch (e->wait) {
            // A wait made in frame 10 is due from frame 11 on.
            case WaitKind::Frame: due = Time::frameCount() > e->frameOfWait; break;
            // The small margin absorbs rounding in the summed times.
            case WaitKind::Seconds: due = Time::timeAsDouble() + 1e-9 >= e->wakeAt; break;
            case WaitKind::SecondsRealtime: due = Time::unscaledTimeAsDouble() + 1e-9 >= e->wakeAt; break;
            // The condition is first tested in the next frame, and an empty one counts as met.
            // End-of-frame waits fall to the default and are left to TickEndOfFrame.
            case WaitKind::Until: due = Time::frameCount() > e->frameOfWait && (!e->condition || e->condition()); break;
            default: break;
        }
        if (due) Resume(e);
    }
    Sweep();
}

void Routines::TickEndOfFrame() {
    auto& r = R();
    r.inEndOfFrame = true;
    const size_t n = r.entries.size();
    for (size_t i = 0; i < n && i < r.entries.size(); ++i) {
        RoutineEntry* e = r.entries[i].get();
        if (Finished(*e) || e->running || e->wait != routine_detail::WaitKind::EndOfFrame) continue;
        if (OwnerGone(*e)) {
            e->stopped = true;
            continue;
        }
        Resume(e);
    }
    r.inEndOfFrame = false;
    Sweep();
}

void Routines::Reset() {
    auto& r = R();
    for (auto& e : r.entries) e->stopped = true;
    // Moved out before the frames are destroyed, so destructors of their locals that call Start or
    // Stop work on an intact list.
    auto doomed = std::move(r.entries);
    r.entries.clear();
    doomed.clear();
}

}  // namespace sc
