#include "platform/tween/tween_engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/tween/ease.h"

namespace sc {

namespace {

// The common case, a started tween of one loop somewhere inside it, played without the
// general machinery: no callback can be due there but OnUpdate. Its target was checked
// by the caller. False when the general path must run.
#if defined(__GNUC__)
[[gnu::always_inline]]
#endif
inline bool PlaySimple(std::uint32_t i, double pos) {
    TweenHot& h = TweenEngine::hot[i];
    TweenCore& c = h.core;
    if (!c.started || c.hasOnUpdate || c.loops != 1 || h.kind == ValueKind::None) return false;
    const double local = pos - c.delay;
    if (!(local >= 0.0 && local < c.duration)) return false;
    c.position = pos;
    const float t = static_cast<float>(local * h.invDuration);
    const Ease ease = h.ease == Ease::Unset ? Tweens::defaultEase : h.ease;
    const float e = ease == Ease::Linear ? t : EvaluateEase(ease, t, h.overshoot, h.period);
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

}  // namespace

void TweenEngine::Startup(std::uint32_t i) {
    TweenHot& h = hot[i];
    TweenCold& k = cold[i];
    // The getter of a destroyed target would reach freed memory: start from nothing.
    if (TargetDead(h.core)) {
        if (h.core.speedBased && !h.core.inSequence) h.core.duration = 0.0f;
        return;
    }
    int n = 0;
    switch (h.kind) {
        case ValueKind::None: break;
        case ValueKind::Float:
            n = 1;
            h.start[0] = k.getFloat ? k.getFloat() : 0.0f;
            break;
        case ValueKind::Vec2: {
            n = 2;
            Vector2 v = k.get2 ? k.get2() : Vector2{};
            h.start[0] = v.x;
            h.start[1] = v.y;
            break;
        }
        case ValueKind::Vec3: {
            n = 3;
            Vector3 v = k.get3 ? k.get3() : Vector3{};
            h.start[0] = v.x;
            h.start[1] = v.y;
            h.start[2] = v.z;
            break;
        }
        case ValueKind::Color: {
            n = 4;
            Color v = k.getColor ? k.getColor() : Color{};
            h.start[0] = v.r;
            h.start[1] = v.g;
            h.start[2] = v.b;
            h.start[3] = v.a;
            break;
        }
    }
    float lengthSq = 0.0f;
    for (int j = 0; j < n; ++j) {
        float end = h.core.relative ? h.start[j] + k.end[j] : k.end[j];
        h.change[j] = end - h.start[j];
        lengthSq += h.change[j] * h.change[j];
    }
    if (h.core.speedBased && !h.core.inSequence) {
        float speed = h.core.duration;
        h.core.duration = speed > 0.0f ? std::sqrt(lengthSq) / speed : 0.0f;
    }
    h.invDuration = h.core.duration > 0.0f ? 1.0 / static_cast<double>(h.core.duration) : 0.0;
}

void TweenEngine::Apply(std::uint32_t i, float e, int loopIndex) {
    TweenHot& h = hot[i];
    if (h.kind == ValueKind::None || TargetDead(h.core)) return;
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

TweenEngine::LoopPlace TweenEngine::Place(const TweenCore& c, double local) {
    const bool infinite = c.loops < 0;
    const int loops = std::max(1, c.loops);
    const double d = c.duration;
    LoopPlace p{0, 0.0, 0, false};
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
    p.loopIndex = static_cast<int>(std::min(k, 2.0e9));
    p.cycle = local - k * d;
    p.completed = p.loopIndex;
    return p;
}

void TweenEngine::RenderTween(std::uint32_t i, double pos, bool fire) {
    TweenCore& c = hot[i].core;
    c.position = pos;
    double local = pos - c.delay;
    if (local < 0.0) {
        if (!c.started) return;
        local = 0.0;
    }
    if (!c.started) {
        c.started = true;
        Startup(i);
        if (fire && c.hasCallbacks) Fire(cold[i].extra.onStart);
    }
    LoopPlace p = Place(c, local);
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
    if (!p.atEnd) c.complete = false;
    if (!fire || !c.hasCallbacks) {
        if (p.atEnd) c.complete = true;
        return;
    }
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
    TweenCore* c = LiveCore(r);
    if (!c) return;
    c->killed = true;
    needsCompact = true;
    KillChildren(r);
    if (!quiet && c->hasCallbacks) Fire(Extra(r).onKill);
}

void TweenEngine::Update(float dt, float udt) {
    ++updating;
    const std::size_t n = active.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Ref r = active[i];
        TweenCore* c = Core(r);
        if (!c || c->killed || c->paused || c->inSequence) continue;
        if (c->complete) continue;  // kept alive by auto-kill off
        if (c->targetId != 0 && !Object::IsAlive(c->targetId)) {
            KillNow(r, false, true);
            continue;
        }
        double step = static_cast<double>(c->unscaled ? udt : dt) * c->timeScale;
        if (step <= 0.0 && c->started) continue;
        const double pos = c->position + step;
        if (!r.seq && PlaySimple(r.index, pos)) continue;
        Render(r, pos, true);
        c = Core(r);
        if (c && !c->killed && c->complete && c->autoKill) KillNow(r, false, false);
    }
    --updating;
    Compact();
}

}  // namespace sc
