// Sequences: placing tweens, intervals and callbacks on one timeline, and playing it.
#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/tween/tween_engine.h"

namespace sc {

namespace {
// Gate for the building calls: null for a dead sequence, silently, and for a started one, with a
// warning. Callers then do nothing, which keeps call chains usable.
SequenceSlot* OpenSequence(const Ref& r) {
    TweenCore* c = TweenEngine::LiveCore(r);
    if (!c) return nullptr;
    if (c->started) {
        Log::Warning("Steps cannot be added to a sequence that already started");
        return nullptr;
    }
    return &TweenEngine::seqs[r.index];
}

// Takes `tween` out of the update list and into the sequence; false when it cannot be.
bool Adopt(const Ref& seq, const Ref& child) {
    // A sequence cannot contain itself. All refusals come before the first change, so a rejected
    // tween is left as it was.
    if (child.seq && child.index == seq.index) return false;
    TweenCore* c = TweenEngine::LiveCore(child);
    if (!c) return false;
    if (c->inSequence || c->started) {
        Log::Warning("A tween that started or already sits in a sequence cannot be added to another");
        return false;
    }
    // The loop and speed settings are corrected here because callers ask for StepLength after
    // adopting, and the step's length must fit the corrected tween.
    if (c->loops < 0) {
        Log::Warning("An endless tween inside a sequence plays one loop");
        c->loops = 1;
    }
    if (c->speedBased && !child.seq) {
        Log::Warning("A speed-based tween inside a sequence uses its value as a duration");
        c->speedBased = false;
    }
    c->inSequence = true;
    TweenEngine::needsCompact = true;
    return true;
}

// Shared end of Append, Join and Insert. The duration only grows when the new step ends later.
// Append of 1 s, Join of 2 s, then Append puts the first two at 0 and the third at 2. Steps are
// stored in the order they were added, not by start time.
void Place(Sequence& s, const Ref& seqRef, double at, const Tween& tw, bool join) {
    (void)s;
    SequenceSlot* slot = OpenSequence(seqRef);
    Ref child = TweenEngine::RefOf(tw);
    if (!slot || !Adopt(seqRef, child)) return;
    slot = &TweenEngine::seqs[seqRef.index];
    // Each placed tween becomes the new anchor, so several Joins in a row share one start.
    double start = join ? slot->lastTweenStart : at;
    double length = TweenEngine::StepLength(child);
    SequenceStep st;
    st.tween = child;
    st.start = start;
    st.length = length;
    slot->steps.push_back(std::move(st));
    slot->lastTweenStart = start;
    slot->core.duration = std::max(slot->core.duration, static_cast<float>(start + length));
}
}  // namespace

Sequence& Sequence::Append(Tween tween) {
    Ref r = TweenEngine::RefOf(*this);
    // Appending means starting at the current duration, which includes intervals and callbacks at
    // the end. The live check comes first because the slot is read through the reference's index.
    if (TweenEngine::LiveCore(r)) Place(*this, r, TweenEngine::seqs[r.index].core.duration, tween, false);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    Ref r = TweenEngine::RefOf(*this);
    if (TweenEngine::LiveCore(r)) Place(*this, r, 0.0, tween, true);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    Ref r = TweenEngine::RefOf(*this);
    if (TweenEngine::LiveCore(r)) Place(*this, r, std::max(0.0f, atSeconds), tween, false);
    return *this;
}

// Shifts every existing step, callbacks included, by the new tween's length and puts the tween at
// 0. It also becomes the anchor, so a following Join starts at 0.
Sequence& Sequence::Prepend(Tween tween) {
    Ref r = TweenEngine::RefOf(*this);
    Ref child = TweenEngine::RefOf(tween);
    SequenceSlot* slot = OpenSequence(r);
    if (!slot || !Adopt(r, child)) return *this;
    double length = TweenEngine::StepLength(child);
    for (auto& st : slot->steps) st.start += length;
    SequenceStep st;
    st.tween = child;
    st.start = 0.0;
    st.length = length;
    slot->steps.insert(slot->steps.begin(), std::move(st));
    slot->lastTweenStart = 0.0;
    slot->core.duration += static_cast<float>(length);
    return *this;
}

// An interval is no step, just extra duration that the next Append starts after. Negative and
// non-finite lengths count as 0.
Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceSlot* slot = OpenSequence(TweenEngine::RefOf(*this)))
        slot->core.duration += std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (SequenceSlot* slot = OpenSequence(TweenEngine::RefOf(*this))) {
        double d = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
        for (auto& st : slot->steps) st.start += d;
        // The anchor moves with its tween, so a later Join still lines up with it.
        slot->lastTweenStart += d;
        slot->core.duration += static_cast<float>(d);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    Ref r = TweenEngine::RefOf(*this);
    // Placed at the current end, so it does not lengthen the sequence.
    if (SequenceSlot* slot = OpenSequence(r)) return InsertCallback(slot->core.duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (SequenceSlot* slot = OpenSequence(TweenEngine::RefOf(*this))) {
        SequenceStep st;
        st.isCallback = true;
        st.start = std::max(0.0f, atSeconds);
        st.callback = std::move(callback);
        slot->steps.push_back(std::move(st));
        slot->core.duration = std::max(slot->core.duration, static_cast<float>(st.start));
        // Callbacks keep the order of their times (stable for equal times).
        auto& steps = slot->steps;
        // Walks back over directly preceding callbacks only. Callbacks at 1 and 3 followed by one
        // at 2 end up as 1, 2, 3; the strict comparison keeps equal times in the order they were
        // added.
        for (std::size_t j = steps.size() - 1; j > 0 && steps[j - 1].isCallback && steps[j - 1].start > steps[j].start; --j)
            std::swap(steps[j - 1], steps[j]);
    }
    return *this;
}

// ---- playing the timeline --------------------------------------------------------------------

void TweenEngine::MoveTimeline(std::uint32_t si, double from, double to, bool fire) {
    if (from == to) return;
    const std::size_t n = seqs[si].steps.size();
    if (to > from) {
        for (std::size_t j = 0; j < n; ++j) {
            const SequenceStep& st = seqs[si].steps[j];
            if (st.isCallback) {
                if (fire && from < st.start && st.start <= to) {
                    // The callback is copied because it may kill this sequence, and the step's own
                    // function could go away while running. For the same reason the slot is
                    // checked after each call, and looked up again for each step.
                    auto cb = st.callback;
                    if (cb) cb();
                    if (!seqs[si].core.inUse || seqs[si].core.killed) return;
                }
                continue;
            }
            double end = st.start + st.length;
            if (to < st.start) continue;      // not reached yet
            // A step that lies behind is skipped only if its tween is marked complete; otherwise
            // it is rendered once more at its end.
            if (from >= end && from >= 0.0) {  // done before this move
                TweenCore* c = Core(st.tween);
                if (c && c->complete) continue;
            }
            // A step reached within float error of its end lands on its end value: the
            // timeline's times are sums of float lengths.
            double at = to - st.start;
            // With length 1, a local time of 0.999995 counts as 1. Times beyond the end are cut to
            // the length as well.
            if (at > st.length - 1e-5) at = st.length;
            Render(st.tween, at, fire);
            if (!seqs[si].core.inUse || seqs[si].core.killed) return;
        }
    } else {
        // Backwards, the last steps are undone first, so where two steps drive the same value the
        // earlier one has the final word.
        for (std::size_t j = n; j-- > 0;) {
            const SequenceStep& st = seqs[si].steps[j];
            if (st.isCallback) {
                if (fire && to <= st.start && st.start < from) {
                    auto cb = st.callback;
                    if (cb) cb();
                    if (!seqs[si].core.inUse || seqs[si].core.killed) return;
                }
                continue;
            }
            double end = st.start + st.length;
            if (from <= st.start) continue;  // never reached
            if (to >= end) continue;         // still at its end
            // A move to before the step's start sets the tween to its first value.
            Render(st.tween, std::max(0.0, to - st.start), fire);
            if (!seqs[si].core.inUse || seqs[si].core.killed) return;
        }
    }
}

// Returns the started tweens to time 0, last step first and without callbacks. Setting lastTime to
// -1, before any step, lets callbacks at time 0 fire again in the next loop.
void TweenEngine::RewindTimeline(std::uint32_t si) {
    const std::size_t n = seqs[si].steps.size();
    for (std::size_t j = n; j-- > 0;) {
        const SequenceStep& st = seqs[si].steps[j];
        if (st.isCallback) continue;
        TweenCore* c = Core(st.tween);
        if (c && c->started) Render(st.tween, 0.0, false);
    }
    seqs[si].lastTime = -1.0;
}

void TweenEngine::RenderSequence(std::uint32_t si, double pos, bool fire) {
    // Holds the slot's generation, so the LiveCore checks below notice when a callback has killed
    // the sequence, even if the slot was taken again.
    Ref self{true, si, seqs[si].core.generation};
    TweenCore& c = seqs[si].core;
    double local = 0.0;
    if (!MoveTo(c, pos, local)) return;
    if (!c.started) {
        c.started = true;
        if (fire && c.hasCallbacks) Fire(seqs[si].extra.onStart);
        if (!LiveCore(self)) return;
    }
    // Not the helper above: this one takes the core and the time, and yields the loop index and
    // the time within that loop.
    LoopPlace p = Place(c, local);
    const double d = c.duration;
    // Under Yoyo the odd loops run backwards.
    auto forwardIn = [&](int loop) { return !(c.loopType == LoopType::Yoyo && (loop & 1)); };
    int guard = 0;
    // Plays every loop passed since the last render to its end, so a long frame skips no
    // callbacks. Going from loop 0 into loop 2 finishes loop 0, plays loop 1 whole and leaves the
    // rest to the final move. The guard stops this after 10000 loops in one call.
    while (seqs[si].lastLoop < p.loopIndex && guard++ < 10000) {
        int L = seqs[si].lastLoop;
        MoveTimeline(si, seqs[si].lastTime, forwardIn(L) ? d : 0.0, fire);
        if (!LiveCore(self)) return;
        seqs[si].lastTime = forwardIn(L) ? d : 0.0;
        seqs[si].lastLoop = L + 1;
        // A Yoyo loop goes on from where the last one ended; other types have to jump back to the
        // start first.
        if (c.loopType != LoopType::Yoyo) RewindTimeline(si);
    }
    if (seqs[si].lastLoop < p.loopIndex) seqs[si].lastLoop = p.loopIndex;  // absurdly many loops
    // For Yoyo with duration 2, 0.5 into loop 1 is timeline time 1.5.
    double tt = forwardIn(p.loopIndex) ? p.cycle : d - p.cycle;
    // With no duration the target is 0. Coming from -1 this is still a move, so steps at time 0
    // run.
    if (d <= 0.0) tt = 0.0;
    MoveTimeline(si, seqs[si].lastTime, tt, fire);
    if (!LiveCore(self)) return;
    // Stored only once the sequence is known to have survived its callbacks; the next render
    // continues from here.
    seqs[si].lastTime = tt;
    FinishRender(self, seqs[si].core, seqs[si].extra, p, fire);
}
}  // namespace sc
