// A tween's handle: its settings, callbacks, state and controls, all checked against the slot's
// generation so a handle of a finished tween does nothing.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/tween/tween_engine.h"

namespace sc {

namespace {
// Gives null for a stale handle and also for a killed tween whose slot is not freed yet, so a
// setter that tests the result does nothing in either case.
[[maybe_unused]] TweenCore* Live(const Tween& t, const Ref& r) {
    (void)t;
    return TweenEngine::LiveCore(r);
}
// Settings that change the timeline are refused once a tween plays inside a sequence.
bool Configurable(TweenCore* c, const char* what) {
    // A dead handle is refused without a warning, since using one is allowed.
    if (!c) return false;
    // By then other values may rest on these settings: a sequence step keeps its own start and
    // length, and invDuration is worked out at the start.
    if (c->inSequence || c->started) {
        Log::Warning(std::string("Tween setting ignored: ") + what + " cannot change once a tween started or joined a sequence");
        return false;
    }
    return true;
}
}  // namespace

bool Tween::IsActive() const { return TweenEngine::LiveCore(TweenEngine::RefOf(*this)) != nullptr; }
bool Tween::IsPlaying() const {
    TweenCore* c = TweenEngine::LiveCore(TweenEngine::RefOf(*this));
    // Still true while the tween waits out its delay, since only the paused and complete flags are
    // tested.
    return c && !c->paused && !c->complete;
}
bool Tween::IsComplete() const {
    // Uses Core, not LiveCore, so a killed tween still answers until its slot is freed.
    TweenCore* c = TweenEngine::Core(TweenEngine::RefOf(*this));
    return c && c->complete;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    Ref r = TweenEngine::RefOf(*this);
    // A sequence's index counts in seqs, so using it on hot would change an unrelated tween.
    if (!r.seq && Live(*this, r)) {
        TweenHot& h = TweenEngine::hot[r.index];
        h.ease = ease;
        h.overshoot = overshootOrAmplitude;
        h.period = period;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TweenCore* c = Live(*this, TweenEngine::RefOf(*this));
    // Negative, NaN and infinite delays all become 0, so MoveTo can subtract the delay from a
    // position without further checks.
    if (Configurable(c, "delay")) c->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    TweenCore* c = Live(*this, TweenEngine::RefOf(*this));
    if (Configurable(c, "loops")) {
        // Every negative count is stored as -1 and 0 becomes 1: -3 gives -1, 0 gives 1, 4 stays 4.
        c->loops = loops < 0 ? -1 : std::max(1, loops);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    TweenCore* c = Live(*this, TweenEngine::RefOf(*this));
    if (Configurable(c, "relative")) c->relative = relative;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    TweenCore* c = Live(*this, TweenEngine::RefOf(*this));
    if (Configurable(c, "speed")) c->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetId(const TweenTag& tag) {
    Ref r = TweenEngine::RefOf(*this);
    if (TweenCore* c = Live(*this, r)) {
        TweenEngine::Extra(r).tag = tag;
        // The hash must change together with the tag, because tag searches compare it first and
        // would miss the tween if it were old.
        c->tagHash = tag.Hash();
    }
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    Ref r = TweenEngine::RefOf(*this);
    if (TweenCore* c = Live(*this, r)) {
        // An id of 0 turns off the check in TargetDead, so a null target never stops the tween.
        c->targetId = target ? target->GetInstanceID() : 0;
        TweenEngine::Extra(r).target = target;
    }
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    Ref r = TweenEngine::RefOf(*this);
    if (TweenCore* c = Live(*this, r)) {
        // Clears the id of an earlier Object target; otherwise the death of that object would
        // still count against this tween.
        c->targetId = 0;
        TweenEngine::Extra(r).target = target;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (TweenCore* c = Live(*this, TweenEngine::RefOf(*this))) c->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    // A scale of -1 becomes 0, while NaN or infinity leaves the current scale as it was.
    if (TweenCore* c = Live(*this, TweenEngine::RefOf(*this)))
        c->timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : c->timeScale;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenCore* c = Live(*this, TweenEngine::RefOf(*this))) c->autoKill = autoKill;
    return *this;
}

// Each generated setter replaces the earlier callback. An empty function also sets hasCallbacks,
// which does no harm because Fire tests for empty ones.
#define SC_TWEEN_CALLBACK(Method, field)                                    \
    Tween& Tween::Method(std::function<void()> callback) {                \
        Ref r = TweenEngine::RefOf(*this);                                  \
        if (TweenCore* c = Live(*this, r)) {                                \
            TweenEngine::Extra(r).field = std::move(callback);              \
            c->hasCallbacks = true;                                         \
        }                                                                   \
        return *this;                                                       \
    }
SC_TWEEN_CALLBACK(OnStart, onStart)
Tween& Tween::OnUpdate(std::function<void()> callback) {
    // Written out because it must also set hasOnUpdate, a flag the macro does not touch.
    Ref r = TweenEngine::RefOf(*this);
    if (TweenCore* c = Live(*this, r)) {
        TweenEngine::Extra(r).onUpdate = std::move(callback);
        c->hasCallbacks = true;
        c->hasOnUpdate = true;
    }
    return *this;
}
SC_TWEEN_CALLBACK(OnStepComplete, onStep)
SC_TWEEN_CALLBACK(OnComplete, onComplete)
SC_TWEEN_CALLBACK(OnKill, onKill)
#undef SC_TWEEN_CALLBACK

float Tween::timeScale() const {
    TweenCore* c = TweenEngine::Core(TweenEngine::RefOf(*this));
    return c ? c->timeScale : 0.0f;
}
float Tween::delay() const {
    TweenCore* c = TweenEngine::Core(TweenEngine::RefOf(*this));
    return c ? c->delay : 0.0f;
}
float Tween::duration() const {
    TweenCore* c = TweenEngine::Core(TweenEngine::RefOf(*this));
    if (!c) return 0.0f;
    // A speed-based tween reports 0 until it starts.
    return c->speedBased && !c->started ? 0.0f : c->duration;
}
float Tween::elapsed() const {
    TweenCore* c = TweenEngine::Core(TweenEngine::RefOf(*this));
    // Position includes the delay: with a delay of 0.5, position 0.3 gives 0 and position 1.2
    // gives 0.7.
    return c ? static_cast<float>(std::max(0.0, c->position - c->delay)) : 0.0f;
}
int Tween::completedLoops() const {
    TweenCore* c = TweenEngine::Core(TweenEngine::RefOf(*this));
    return c ? c->completedLoops : 0;
}
const TweenTag& Tween::tag() const {
    // Static because a reference is returned and must outlive the call.
    static const TweenTag kNone;
    Ref r = TweenEngine::RefOf(*this);
    return TweenEngine::Core(r) ? TweenEngine::Extra(r).tag : kNone;
}

void Tween::Complete() {
    Ref r = TweenEngine::RefOf(*this);
    TweenCore* c = TweenEngine::LiveCore(r);
    if (!c || c->inSequence) return;
    TweenEngine::CompleteNow(r);
    // Looked up again, since callbacks run while completing may have killed the tween.
    c = TweenEngine::LiveCore(r);
    // With autoKill off the slot is kept, so Restart can play the tween again.
    if (c && c->complete && c->autoKill) TweenEngine::KillNow(r, false, false);
    TweenEngine::Compact();
}

void Tween::Kill(bool complete) {
    Ref r = TweenEngine::RefOf(*this);
    TweenCore* c = TweenEngine::LiveCore(r);
    if (!c) return;
    // The sequence's steps still refer to this tween, so it has to live as long as they do.
    if (c->inSequence) {
        Log::Warning("A tween inside a sequence is killed with its sequence");
        return;
    }
    TweenEngine::KillNow(r, complete, false);
    TweenEngine::Compact();
}

void Tween::Pause() {
    // Only the flag changes; the position is kept, so Play goes on from the same place.
    if (TweenCore* c = TweenEngine::LiveCore(TweenEngine::RefOf(*this))) c->paused = true;
}
void Tween::Play() {
    if (TweenCore* c = TweenEngine::LiveCore(TweenEngine::RefOf(*this))) c->paused = false;
}

void Tween::Restart() {
    Ref r = TweenEngine::RefOf(*this);
    TweenCore* c = TweenEngine::LiveCore(r);
    if (!c || c->inSequence) return;
    c->paused = false;
    c->complete = false;
    if (r.seq) {
        TweenEngine::RewindTimeline(r.index);
        TweenEngine::seqs[r.index].lastLoop = 0;
    } else if (c->started) {
        // Position equal to the delay means local time 0, which puts the start value back without
        // callbacks. A tween that has not started is left alone, as this position would pass the
        // delay check in MoveTo.
        TweenEngine::Render(r, c->delay, false);
    }
    // Setters run by the rewind may have killed the tween, so the old pointer is not relied on.
    c = TweenEngine::LiveCore(r);
    if (!c) return;
    c->completedLoops = 0;
    // Set last, because rendering leaves the position at the delay; from 0 the delay is waited out
    // again.
    c->position = 0.0;
}

void Tween::Goto(float seconds) {
    Ref r = TweenEngine::RefOf(*this);
    TweenCore* c = TweenEngine::LiveCore(r);
    if (!c || c->inSequence) return;
    // Seconds count from the end of the delay: with a delay of 0.5, Goto(1) renders position 1.5.
    // Negative values go to the start, and callbacks may fire.
    TweenEngine::Render(r, c->delay + std::max(0.0f, seconds), true);
}

}  // namespace sc
