#include "platform/tween/tween_engine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <type_traits>

#include "platform/tween/ease.h"
#include "platform/tween/ease_curves.h"

namespace sc {

namespace {

// The eased progress of a one-loop tween `local` seconds into it.
#if defined(__GNUC__)
[[gnu::always_inline]]
#endif
inline float EasedAt(const TweenHot& h, double local) {
    const float t = static_cast<float>(local * h.invDuration);
    // An unset ease is resolved at each step, so a change of defaultEase also reaches tweens
    // already playing.
    const Ease ease = h.ease == Ease::Unset ? Tweens::defaultEase : h.ease;
    return ease == Ease::Linear ? t : ease_curves::Evaluate(ease, t, h.overshoot, h.period);
}

// The common case, a started tween of one loop somewhere inside it, played without the
// general machinery: no callback can be due there but OnUpdate. Its target was checked
// by the caller. False when the general path must run.
#if defined(__GNUC__)
[[gnu::always_inline]]
#endif
inline bool PlaySimple(TweenHot& h, std::uint32_t i, double pos) {
    TweenCore& c = h.core;
    if (!c.started || c.hasOnUpdate || c.loops != 1 || h.kind == ValueKind::None) return false;
    const double local = pos - c.delay;
    // The end is left out because completing is work for the general path. With delay 1 and
    // duration 2, positions from 1 up to but not including 3 are played here.
    if (!(local >= 0.0 && local < c.duration)) return false;
    c.position = pos;
    const float e = EasedAt(h, local);
    if (h.kind == ValueKind::Float) {
        if (h.setFloat) h.setFloat(h.start[0] + h.change[0] * e);
        return true;
    }
    float v[4];
    for (int j = 0; j < 4; ++j) v[j] = h.start[j] + h.change[j] * e;
    TweenCold& k = TweenEngine::cold[i];
    switch (h.kind) {
        case ValueKind::Vec2:
            if (k.set2) k.set2(Vector2{v[0], v[1]});
            break;
        case ValueKind::Vec3:
            if (k.set3) k.set3(Vector3{v[0], v[1], v[2]});
            break;
        case ValueKind::Color:
            if (k.setColor) k.setColor(Color{v[0], v[1], v[2], v[3]});
            break;
        default: break;
    }
    return true;
}

// The flags a frame reads sit side by side in TweenCore, so the common case is decided from two
// words instead of seven branches: in use, not killed, started and not complete is one compare;
// not paused, not in a sequence and no OnUpdate one test. Bools are stored as 0 or 1.
constexpr std::uint32_t kLiveAndStarted =
    std::bit_cast<std::uint32_t>(std::array<std::uint8_t, 4>{1, 0, 1, 0});
constexpr std::uint64_t kHeldOrWatched =
    std::bit_cast<std::uint64_t>(std::array<std::uint8_t, 8>{1, 1, 0, 0, 0, 0, 0, 1});
static_assert(std::is_standard_layout_v<TweenCore>);
static_assert(offsetof(TweenCore, killed) == offsetof(TweenCore, inUse) + 1 &&
              offsetof(TweenCore, started) == offsetof(TweenCore, inUse) + 2 &&
              offsetof(TweenCore, complete) == offsetof(TweenCore, inUse) + 3);
static_assert(offsetof(TweenCore, inSequence) == offsetof(TweenCore, paused) + 1 &&
              offsetof(TweenCore, hasOnUpdate) == offsetof(TweenCore, paused) + 7);

// Most tweens in a frame: a started float tween of one loop inside its duration, with no
// target, no OnUpdate, not paused, played in a few steps. False for any other case (and for
// this one at its ends or with no time to move): the general path then does the same for it.
#if defined(__GNUC__)
[[gnu::always_inline]]
#endif
inline bool PlayPlainFloat(TweenHot& h, std::uint32_t generation, double dt, double udt) {
    TweenCore& c = h.core;
    std::uint32_t head;
    std::uint64_t held;
    std::memcpy(&head, &c.inUse, sizeof head);
    std::memcpy(&held, &c.paused, sizeof held);
    if (c.generation != generation || head != kLiveAndStarted || (held & kHeldOrWatched) != 0 || c.loops != 1 ||
        h.kind != ValueKind::Float)
        return false;
    // A tween on a scene object (the transform shortcuts) plays here too while its target lives;
    // a dead target's tween is killed on the full path.
    if (c.targetId != 0 && !Object::IsAlive(c.targetId)) return false;
    const double step = (c.unscaled ? udt : dt) * c.timeScale;
    if (step <= 0.0) return false;
    const double pos = c.position + step;
    const double local = pos - c.delay;
    if (!(local >= 0.0 && local < c.duration)) return false;
    c.position = pos;
    const float e = EasedAt(h, local);
    if (h.setFloat) h.setFloat(h.start[0] + h.change[0] * e);
    return true;
}

}  // namespace

void TweenEngine::Startup(std::uint32_t i) {
    TweenHot& h = hot[i];
    TweenCold& k = cold[i];
    // The getter of a destroyed target would reach freed memory: start from nothing.
    if (TargetDead(h.core)) {
        // The duration still holds a speed and there is no distance to divide by it, so it must
        // not be taken for seconds.
        if (h.core.speedBased && !h.core.inSequence) h.core.duration = 0.0f;
        return;
    }
    // The value's parts at the start; n of them take part.
    auto keep = [&h](std::initializer_list<float> parts) {
        std::copy(parts.begin(), parts.end(), h.start);
        return static_cast<int>(parts.size());
    };
    int n = 0;
    switch (h.kind) {
        case ValueKind::None: break;
        case ValueKind::Float: n = keep({k.getFloat ? k.getFloat() : 0.0f}); break;
        case ValueKind::Vec2: {
            const Vector2 v = k.get2 ? k.get2() : Vector2{};
            n = keep({v.x, v.y});
            break;
        }
        case ValueKind::Vec3: {
            const Vector3 v = k.get3 ? k.get3() : Vector3{};
            n = keep({v.x, v.y, v.z});
            break;
        }
        case ValueKind::Color: {
            const Color v = k.getColor ? k.getColor() : Color{};
            n = keep({v.r, v.g, v.b, v.a});
            break;
        }
    }
    float lengthSq = 0.0f;
    for (int j = 0; j < n; ++j) {
        // With start 3 and end 5, a relative tween goes to 8 (change 5) and an absolute one to 5
        // (change 2).
        float end = h.core.relative ? h.start[j] + k.end[j] : k.end[j];
        h.change[j] = end - h.start[j];
        lengthSq += h.change[j] * h.change[j];
    }
    // A change of (3, 4) at speed 2.5 has length 5 and so lasts 2 seconds. Tweens inside a
    // sequence are not converted here.
    if (h.core.speedBased && !h.core.inSequence) {
        float speed = h.core.duration;
        h.core.duration = speed > 0.0f ? std::sqrt(lengthSq) / speed : 0.0f;
    }
    // Must follow the speed conversion, since the quick paths multiply by the inverse of the final
    // duration.
    h.invDuration = h.core.duration > 0.0f ? 1.0 / static_cast<double>(h.core.duration) : 0.0;
}

void TweenEngine::Apply(std::uint32_t i, float e, int loopIndex) {
    TweenHot& h = hot[i];
    if (h.kind == ValueKind::None || TargetDead(h.core)) return;
    // Each incremental loop begins where the last one ended: with start 0 and change 10, loopIndex
    // 2 at e = 0.5 gives 10 * 2.5 = 25.
    float inc = h.core.loopType == LoopType::Incremental ? static_cast<float>(loopIndex) : 0.0f;
    float v[4];
    for (int j = 0; j < 4; ++j) v[j] = h.start[j] + h.change[j] * (e + inc);
    switch (h.kind) {
        case ValueKind::Float:
            if (h.setFloat) h.setFloat(v[0]);
            break;
        case ValueKind::Vec2:
            if (cold[i].set2) cold[i].set2(Vector2{v[0], v[1]});
            break;
        case ValueKind::Vec3:
            if (cold[i].set3) cold[i].set3(Vector3{v[0], v[1], v[2]});
            break;
        case ValueKind::Color:
            if (cold[i].setColor) cold[i].setColor(Color{v[0], v[1], v[2], v[3]});
            break;
        case ValueKind::None: break;
    }
}

// Finds the loop that `local` falls in and the time within it. With duration 2 and 3 loops, local
// 5 gives loopIndex 2, cycle 1, completed 2; local 6 gives loopIndex 2, cycle 2, completed 3 and
// atEnd.
TweenEngine::LoopPlace TweenEngine::Place(const TweenCore& c, double local) {
    const bool infinite = c.loops < 0;
    const int loops = std::max(1, c.loops);
    const double d = c.duration;
    LoopPlace p{0, 0.0, 0, false};
    // With no length, a finite tween is at its end at once with its loops done, while an endless
    // one stays in loop 0.
    if (d <= 0.0) {
        p.loopIndex = infinite ? 0 : loops - 1;
        p.completed = infinite ? 0 : loops;
        p.atEnd = !infinite;
        return p;
    }
    double full = infinite ? std::numeric_limits<double>::infinity() : d * loops;
    if (local >= full) {
        p.loopIndex = loops - 1;
        p.cycle = d;
        p.completed = loops;
        p.atEnd = true;
        return p;
    }
    double k = std::floor(local / d);
    // The cap keeps the cast within int when a tiny duration meets a long play time.
    p.loopIndex = static_cast<int>(std::min(k, 2.0e9));
    p.cycle = local - k * d;
    p.completed = p.loopIndex;
    return p;
}

void TweenEngine::RenderTween(std::uint32_t i, double pos, bool fire) {
    TweenCore& c = hot[i].core;
    double local = 0.0;
    if (!MoveTo(c, pos, local)) return;
    if (!c.started) {
        // Set before onStart fires, so a callback that renders this tween again does not start it
        // twice.
        c.started = true;
        Startup(i);
        if (fire && c.hasCallbacks) Fire(cold[i].extra.onStart);
    }
    LoopPlace p = Place(c, local);
    // Odd yoyo loops run backwards: with 2 loops the end falls in loopIndex 1, where t turns from
    // 1 to 0.
    bool forward = !(c.loopType == LoopType::Yoyo && (p.loopIndex & 1));
    float t = c.duration > 0.0f ? static_cast<float>(p.cycle / c.duration) : 1.0f;
    if (!forward) t = 1.0f - t;
    TweenHot& h = hot[i];
    float e = h.ease == Ease::Linear ? t
              : EvaluateEase(h.ease == Ease::Unset ? Tweens::defaultEase : h.ease, t, h.overshoot, h.period);
    Apply(i, e, p.loopIndex);
    FinishRender(Ref{false, i, c.generation}, hot[i].core, cold[i].extra, p, fire);
}

void TweenEngine::FinishRender(const Ref& r, TweenCore& c, TweenExtra& x, const LoopPlace& p, bool fire) {
    int before = c.completedLoops;
    c.completedLoops = p.completed;
    // Moving back from the end clears the flag, so a later arrival there can fire onComplete
    // again.
    if (!p.atEnd) c.complete = false;
    if (!fire || !c.hasCallbacks) {
        if (p.atEnd) c.complete = true;
        return;
    }
    // One step can pass several loops: going from 1 completed to 3 fires onStep twice. Moving
    // backwards fires none.
    for (int k = before; k < p.completed && Core(r); ++k) Fire(x.onStep);
    if (!Core(r)) return;
    Fire(x.onUpdate);
    if (p.atEnd && !c.complete && Core(r)) {
        c.complete = true;
        Fire(x.onComplete);
    }
}

void TweenEngine::Render(const Ref& r, double pos, bool fire) {
    if (!LiveCore(r)) return;
    if (r.seq)
        RenderSequence(r.index, pos, fire);
    else
        RenderTween(r.index, pos, fire);
}

// Children are only flagged, without onKill, down through nested sequences. Their slots go back
// when FreeSlot frees the outer sequence.
void TweenEngine::KillChildren(const Ref& r) {
    if (!r.seq) return;
    for (auto& st : seqs[r.index].steps) {
        if (st.isCallback) continue;
        if (TweenCore* c = Core(st.tween)) {
            c->killed = true;
            needsCompact = true;
            KillChildren(st.tween);
        }
    }
}

void TweenEngine::CompleteNow(const Ref& r) {
    TweenCore* c = LiveCore(r);
    if (!c || c->complete) return;
    double endPos;
    if (c->loops >= 0) {
        // A loop count of 0 plays as one. With delay 1, duration 2 and 3 loops the end is at 7.
        endPos = c->delay + static_cast<double>(c->duration) * std::max(1, c->loops);
        if (!c->started && c->speedBased && !r.seq) {
            Render(r, c->delay, true);  // learn the real duration first
            c = LiveCore(r);
            if (!c) return;
            endPos = c->delay + static_cast<double>(c->duration) * std::max(1, c->loops);
        }
        Render(r, endPos, true);
    } else {
        // Endless: finish the loop under way.
        double local = std::max(0.0, c->position - c->delay);
        double d = c->duration;
        // At 5 seconds into loops of 2, k is 3 and the tween moves to 6. Place never reports an
        // end for endless loops, so complete is set by hand below.
        double k = d > 0.0 ? std::floor(local / d) + 1.0 : 1.0;
        Render(r, c->delay + k * d, true);
        c = LiveCore(r);
        if (c && !c->complete) {
            c->complete = true;
            Fire(Extra(r).onComplete);
        }
    }
}

void TweenEngine::KillNow(const Ref& r, bool complete, bool quiet) {
    if (!LiveCore(r)) return;
    if (complete) CompleteNow(r);
    // Completing runs callbacks that may already have killed this tween; looking it up again keeps
    // onKill from firing twice.
    TweenCore* c = LiveCore(r);
    if (!c) return;
    c->killed = true;
    needsCompact = true;
    KillChildren(r);
    if (!quiet && c->hasCallbacks) Fire(Extra(r).onKill);
}

void TweenEngine::Update(float dt, float udt) {
    ++updating;
    const double dtd = dt, udtd = udt;
    // The count is fixed here, so tweens added by callbacks wait for the next frame. The raised
    // counter keeps Compact from moving entries under the loop.
    const std::size_t n = active.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Ref r = active[i];
        if (TweenHot* slot = activeSlots[i]; slot && PlayPlainFloat(*slot, r.generation, dtd, udtd)) continue;
        TweenCore* c;
        TweenHot* h = nullptr;
        if (r.seq) {
            c = Core(r);
            if (!c) continue;
        } else {
            // A tween's slot is found once and serves both the checks and the play below.
            if (r.generation == 0 || r.index >= hot.size()) continue;
            h = &hot[r.index];
            c = &h->core;
            if (!c->inUse || c->generation != r.generation) continue;
        }
        if (c->killed || c->paused || c->inSequence) continue;
        if (c->complete) continue;  // kept alive by auto-kill off
        if (c->targetId != 0 && !Object::IsAlive(c->targetId)) {
            KillNow(r, false, true);
            continue;
        }
        double step = static_cast<double>(c->unscaled ? udt : dt) * c->timeScale;
        // With no time to move, a started tween is skipped, but one not yet started still goes on
        // to Render.
        if (step <= 0.0 && c->started) continue;
        const double pos = c->position + step;
        if (h && PlaySimple(*h, r.index, pos)) continue;
        Render(r, pos, true);
        c = Core(r);
        // Render has fired onComplete by now, so onKill comes after it.
        if (c && !c->killed && c->complete && c->autoKill) KillNow(r, false, false);
    }
    --updating;
    Compact();
}

}  // namespace sc
