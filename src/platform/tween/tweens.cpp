// Making tweens (values through getters and setters, transform shortcuts, delayed calls,
// sequences) and acting on the playing ones by tag or target.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/core/transform.h"
#include "platform/tween/tween_engine.h"

namespace sc {
namespace {
// NaN, infinite and negative durations all become 0, so the playback arithmetic never meets them.
float SafeDuration(float d) { return std::isfinite(d) ? std::max(0.0f, d) : 0.0f; }

// A new tween of a value of `kind` over `duration` seconds, to the end value's parts; the
// caller adds the value's getter and setter.
Ref NewValueTween(ValueKind kind, float duration, std::initializer_list<float> end) {
    Ref r = TweenEngine::NewTween();
    TweenHot& h = TweenEngine::hot[r.index];
    h.kind = kind;
    h.core.duration = SafeDuration(duration);
    // Only the parts of this kind are filled, in the order Startup reads them: one for a float,
    // four for a color.
    std::copy(end.begin(), end.end(), TweenEngine::cold[r.index].end);
    return r;
}
}  // namespace

// The getter is only stored here; Startup calls it when the tween begins, so the start value is
// the one held at that moment. The float setter goes in the hot slot, where PlayPlainFloat finds
// it without touching the cold pool.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    const Ref r = NewValueTween(ValueKind::Float, duration, {endValue});
    TweenEngine::hot[r.index].setFloat = std::move(setter);
    TweenEngine::cold[r.index].getFloat = std::move(getter);
    return Tween(false, r.index, r.generation);
}

Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                 float duration) {
    const Ref r = NewValueTween(ValueKind::Vec2, duration, {endValue.x, endValue.y});
    TweenCold& k = TweenEngine::cold[r.index];
    k.get2 = std::move(getter);
    k.set2 = std::move(setter);
    return Tween(false, r.index, r.generation);
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                 float duration) {
    const Ref r = NewValueTween(ValueKind::Vec3, duration, {endValue.x, endValue.y, endValue.z});
    TweenCold& k = TweenEngine::cold[r.index];
    k.get3 = std::move(getter);
    k.set3 = std::move(setter);
    return Tween(false, r.index, r.generation);
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration) {
    const Ref r = NewValueTween(ValueKind::Color, duration, {endValue.r, endValue.g, endValue.b, endValue.a});
    TweenCold& k = TweenEngine::cold[r.index];
    k.getColor = std::move(getter);
    k.setColor = std::move(setter);
    return Tween(false, r.index, r.generation);
}

// The wait is the tween's duration, not its delay, and kind None means no value is written. The
// callback is the onComplete, so killing the tween early drops the call, while killing it with
// complete = true runs it at once.
Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
    Ref r = TweenEngine::NewTween();
    TweenHot& h = TweenEngine::hot[r.index];
    h.kind = ValueKind::None;
    h.ease = Ease::Linear;
    h.core.duration = SafeDuration(delay);
    h.core.unscaled = unscaled;
    Tween t(false, r.index, r.generation);
    t.OnComplete(std::move(callback));
    return t;
}

Sequence Tweens::NewSequence() {
    Ref r = TweenEngine::NewSequence();
    return Sequence(r.index, r.generation);
}


// The getter and setter hold a bare Transform pointer. Setting the transform as target is what
// lets Startup and Apply notice that it is gone before they call them. A null transform gives an
// empty handle.
#define SC_TRANSFORM_FLOAT(Name, getExpr, setStmt)                                               \
    Tween Tweens::Name(Transform* t, float to, float duration) {                                 \
        if (!t) return Tween();                                                                  \
        Tween tw = To([t]() -> float { return getExpr; }, [t](float v) { setStmt; }, to, duration); \
        return tw.SetTarget(static_cast<const Object*>(t));                                      \
    }
// Each setter reads the whole vector again and changes one part, so MoveX and MoveY can play on
// the same transform together without undoing each other.
SC_TRANSFORM_FLOAT(MoveX, t->position().x, { Vector3 p = t->position(); p.x = v; t->SetPosition(p); })
SC_TRANSFORM_FLOAT(MoveY, t->position().y, { Vector3 p = t->position(); p.y = v; t->SetPosition(p); })
SC_TRANSFORM_FLOAT(MoveZ, t->position().z, { Vector3 p = t->position(); p.z = v; t->SetPosition(p); })
SC_TRANSFORM_FLOAT(LocalMoveX, t->localPosition().x, { Vector3 p = t->localPosition(); p.x = v; t->SetLocalPosition(p); })
SC_TRANSFORM_FLOAT(LocalMoveY, t->localPosition().y, { Vector3 p = t->localPosition(); p.y = v; t->SetLocalPosition(p); })
SC_TRANSFORM_FLOAT(LocalMoveZ, t->localPosition().z, { Vector3 p = t->localPosition(); p.z = v; t->SetLocalPosition(p); })
SC_TRANSFORM_FLOAT(ScaleX, t->localScale().x, { Vector3 s = t->localScale(); s.x = v; t->SetLocalScale(s); })
SC_TRANSFORM_FLOAT(ScaleY, t->localScale().y, { Vector3 s = t->localScale(); s.y = v; t->SetLocalScale(s); })
SC_TRANSFORM_FLOAT(Rotate, t->rotation(), t->SetRotation(v))
SC_TRANSFORM_FLOAT(LocalRotate, t->localRotation(), t->SetLocalRotation(v))
#undef SC_TRANSFORM_FLOAT

Tween Tweens::Move(Transform* t, Vector3 to, float duration) {
    if (!t) return Tween();
    // This writes all three parts at each step, so while it plays it overrides what others do to
    // the position, such as a MoveX on the same transform.
    return To([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration)
        .SetTarget(static_cast<const Object*>(t));
}

Tween Tweens::LocalMove(Transform* t, Vector3 to, float duration) {
    if (!t) return Tween();
    return To([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to, duration)
        .SetTarget(static_cast<const Object*>(t));
}

Tween Tweens::Scale(Transform* t, Vector3 to, float duration) {
    if (!t) return Tween();
    return To([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to, duration)
        .SetTarget(static_cast<const Object*>(t));
}

Tween Tweens::Scale(Transform* t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }

Tween Tweens::TimeScaleTo(Tween tween, float to, float duration) {
    return To([tween] { return tween.timeScale(); },
              [tween](float v) {
                  // The captured handle is const inside the lambda and SetTimeScale is not a const
                  // method, so it is called on a copy, which names the same tween.
                  Tween target = tween;
                  target.SetTimeScale(v);
              },
              to, duration);
}

namespace {
// Visits the live tweens of `list` that stand on their own (not played inside a sequence),
// calling visit(ref, core) until it returns false. Only the entries present at the start are
// looked at, and each Ref is copied first, so the list may grow while visit runs.
template <class Visit>
void VisitStandalone(const std::vector<Ref>& list, Visit visit) {
    // The list may grow during a visit but must not shrink, as entries are read by index up to
    // this count. Callers whose visits run callbacks therefore hold off compaction or pass a copy.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Ref r = list[i];
        // Looked up at the moment of the visit, so a tween killed by an earlier visit is passed
        // over and not counted.
        TweenCore* c = TweenEngine::LiveCore(r);
        if (c && !c->inSequence && !visit(r, *c)) return;
    }
}

// Runs act(ref, core) on each stand-alone tween of `list` that match(ref, core) picks and
// returns how many it ran on.
template <class Match, class Act>
int ForEachMatching(const std::vector<Ref>& list, Match match, Act act) {
    int n = 0;
    VisitStandalone(list, [&](const Ref& r, TweenCore& c) {
        if (match(r, c)) {
            act(r, c);
            ++n;
        }
        return true;
    });
    return n;
}

// True when some stand-alone tween still playing (not yet complete) is one match picks.
template <class Match>
bool AnyPlaying(Match match) {
    bool found = false;
    VisitStandalone(TweenEngine::active, [&](const Ref& r, const TweenCore& c) {
        // Paused tweens count as playing here, since only complete is tested. Returning false ends
        // the walk at the first match.
        found = !c.complete && match(r, c);
        return !found;
    });
    return found;
}

template <class Match>
int KillMatching(Match match, bool complete) {
    // Kills run callbacks that may start or kill other tweens: the list is held still (no
    // compaction) and tweens started meanwhile are not looked at.
    ++TweenEngine::updating;
    const int n = ForEachMatching(TweenEngine::active, match,
                                  [&](const Ref& r, const TweenCore&) { TweenEngine::KillNow(r, complete, false); });
    // The counter must drop before Compact, which does nothing while it is above zero. When this
    // runs from a callback inside Update, the counter is still raised and the cleanup waits for
    // the end of that Update.
    --TweenEngine::updating;
    TweenEngine::Compact();
    return n;
}

// Picks the tweens carrying `tag`.
auto TaggedWith(const TweenTag& tag) {
    // The hash is worked out once and rejects most tweens with an integer compare; the full
    // compare then settles tags that share a hash. The tag is held by reference, so the matcher
    // must not outlive the caller's tag.
    return [&tag, hash = tag.Hash()](const Ref& r, const TweenCore& c) {
        return c.tagHash == hash && TweenEngine::Extra(r).tag == tag;
    };
}

bool Always(const Ref&, const TweenCore&) { return true; }
}  // namespace

int Tweens::Kill(const TweenTag& tag, bool complete) {
    // An empty tag equals the tag of tweens that were given none, so without this test they would
    // be killed too.
    if (tag.empty()) return 0;
    return KillMatching(TaggedWith(tag), complete);
}

int Tweens::KillTarget(const void* target, bool complete) {
    if (!target) return 0;
    return KillMatching([&](const Ref& r, const TweenCore&) { return TweenEngine::Extra(r).target == target; },
                        complete);
}

int Tweens::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    // The target is read for its id, so it must still be a living object when this is called.
    int id = target->GetInstanceID();
    return KillMatching(
        [&](const Ref& r, const TweenCore& c) {
            // Either mark is enough: the object's id, or its address as stored for a plain pointer
            // target.
            return c.targetId == id || TweenEngine::Extra(r).target == static_cast<const void*>(target);
        },
        complete);
}

// Tweens inside sequences are not visited themselves; KillChildren flags them when their sequence
// is killed.
int Tweens::KillAll(bool complete) { return KillMatching(Always, complete); }

int Tweens::Complete(const TweenTag& tag) {
    if (tag.empty()) return 0;
    // Completing runs callbacks and compacts the active list, so walk a copy of it.
    const std::vector<Ref> list = TweenEngine::active;
    // Refs in the copy may be out of date by the time they are reached; VisitStandalone skips
    // those that are no longer live.
    return ForEachMatching(list, TaggedWith(tag),
                           [](const Ref& r, const TweenCore&) { Tween(r.seq, r.index, r.generation).Complete(); });
}

int Tweens::Pause(const TweenTag& tag) {
    // Setting a flag runs no callback, so the active list can be walked directly, without a copy
    // or the updating counter. The count includes tweens that were already paused.
    return ForEachMatching(TweenEngine::active, TaggedWith(tag), [](const Ref&, TweenCore& c) { c.paused = true; });
}

int Tweens::Play(const TweenTag& tag) {
    return ForEachMatching(TweenEngine::active, TaggedWith(tag), [](const Ref&, TweenCore& c) { c.paused = false; });
}

bool Tweens::IsTweening(const TweenTag& tag) { return AnyPlaying(TaggedWith(tag)); }

bool Tweens::IsTweeningTarget(const void* target) {
    return AnyPlaying([&](const Ref& r, const TweenCore&) { return TweenEngine::Extra(r).target == target; });
}

// A sequence counts as one however many tweens it holds. Paused tweens, and completed ones kept by
// auto-kill off, are counted too.
int Tweens::ActiveCount() { return ForEachMatching(TweenEngine::active, Always, [](const Ref&, const TweenCore&) {}); }

int Tweens::TweenCapacity() {
    // Init makes the pools if no tween has been made yet, so the answer is then the initial size
    // and not 0.
    TweenEngine::Init();
    return static_cast<int>(TweenEngine::hot.size());
}

int Tweens::SequenceCapacity() {
    TweenEngine::Init();
    return static_cast<int>(TweenEngine::seqs.size());
}

// Moves the tweens on by the given times, the same step that the frame system set up in JoinFrame
// runs. Calling it by hand as well adds to that step.
void Tweens::Update(float deltaTime, float unscaledDeltaTime) { TweenEngine::Update(deltaTime, unscaledDeltaTime); }

void Tweens::Reset() { TweenEngine::Reset(); }

}  // namespace sc
