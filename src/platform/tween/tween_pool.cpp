/*
 * Hands out pool slots for tweens and sequences and takes them back, with a list of free indices
 * per pool. A new slot joins the active list at once, which keeps the start order. A kill only
 * marks the slot; Compact later drops its entry and frees it, outside the frame update. Freeing
 * raises the slot's generation, so older handles stop matching.
 */
#include "platform/tween/tween_engine.h"

#include <algorithm>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace sc {

namespace {

// Takes a free slot of a pool of `size` slots. With none free the pool grows by half again
// (like the initial pools were meant to), at least by 16: resize(newSize) grows its storage.
template <class Resize>
std::uint32_t TakeSlot(std::vector<std::uint32_t>& free, std::size_t size, Resize resize) {
    if (free.empty()) {
        // With 100 slots, 50 are added and pushed as 149 down to 100, so index 100 is taken first;
        // with 20, the minimum of 16 applies.
        std::size_t grow = std::max<std::size_t>(16, size / 2);
        resize(size + grow);
        for (std::size_t i = size + grow; i-- > size;) free.push_back(static_cast<std::uint32_t>(i));
    }
    std::uint32_t i = free.back();
    free.pop_back();
    return i;
}

// Clears a slot for a new tween or sequence, keeping its generation; puts it in play.
template <class Slot>
Ref Reuse(Slot& slot, bool isSequence, std::uint32_t index) {
    std::uint32_t gen = slot.core.generation;
    // This also resets the generation to 1, hence the copy taken before and put back after.
    slot = Slot{};
    slot.core.generation = gen;
    slot.core.inUse = true;
    Ref r{isSequence, index, gen};
    TweenEngine::active.push_back(r);
    TweenEngine::activeSlots.push_back(isSequence ? nullptr : &TweenEngine::hot[index]);
    return r;
}

}  // namespace

void TweenEngine::Init() {
    if (initialised) return;
    initialised = true;
    for (int i = kInitialTweens - 1; i >= 0; --i) freeTweens.push_back(static_cast<std::uint32_t>(i));
    for (int i = kInitialSeqs - 1; i >= 0; --i) freeSeqs.push_back(static_cast<std::uint32_t>(i));
    hot.resize(kInitialTweens);
    cold.resize(kInitialTweens);
    seqs.resize(kInitialSeqs);
    active.reserve(kInitialTweens + kInitialSeqs);
    activeSlots.reserve(kInitialTweens + kInitialSeqs);
}

void TweenEngine::JoinFrame() {
    // The static initialiser runs once, so the listener is not added again after a reset.
    static const bool resets = (Engine::AddResetListener([] { Reset(); }), true);
    (void)resets;
}

Ref TweenEngine::NewTween() {
    JoinFrame();
    Init();
    // One index addresses both hot and cold, so they must grow together.
    std::uint32_t i = TakeSlot(freeTweens, hot.size(), [](std::size_t n) {
        hot.resize(n);
        cold.resize(n);
    });
    cold[i] = TweenCold{};
    return Reuse(hot[i], false, i);
}

Ref TweenEngine::NewSequence() {
    JoinFrame();
    Init();
    std::uint32_t i = TakeSlot(freeSeqs, seqs.size(), [](std::size_t n) { seqs.resize(n); });
    const Ref r = Reuse(seqs[i], true, i);
    seqs[i].core.duration = 0.0f;
    return r;
}

// Delay 0.5, duration 2 and 3 loops give 6.5 seconds; an endless tween counts as one loop, and a
// stale ref gives 0.
double TweenEngine::StepLength(const Ref& r) {
    TweenCore* c = Core(r);
    if (!c) return 0.0;
    return static_cast<double>(c->delay) + static_cast<double>(c->duration) * std::max(1, c->loops);
}

void TweenEngine::FreeSlot(const Ref& r) {
    if (r.seq) {
        SequenceSlot& s = seqs[r.index];
        if (!s.core.inUse || s.core.generation != r.generation) return;
        // Children go first, because clearing the slot below destroys the steps that name them.
        for (auto& st : s.steps)
            if (!st.isCallback) FreeSlot(st.tween);
        std::uint32_t gen = s.core.generation + 1;
        s = SequenceSlot{};
        // Generation 0 means no tween, so a wrapped counter skips it.
        s.core.generation = gen == 0 ? 1 : gen;
        freeSeqs.push_back(r.index);
    } else {
        TweenHot& h = hot[r.index];
        if (!h.core.inUse || h.core.generation != r.generation) return;
        std::uint32_t gen = h.core.generation + 1;
        h = TweenHot{};
        h.core.generation = gen == 0 ? 1 : gen;
        cold[r.index] = TweenCold{};
        freeTweens.push_back(r.index);
    }
}

void TweenEngine::Compact() {
    // Update holds slot pointers across callbacks; needsCompact stays set, so its closing call
    // does the work.
    if (updating > 0 || !needsCompact) return;
    needsCompact = false;
    std::size_t out = 0;
    for (std::size_t i = 0; i < active.size(); ++i) {
        Ref r = active[i];
        TweenCore* c = Core(r);
        if (!c) continue;
        if (c->killed) {
            // A killed child only leaves the list here; its slot is freed with its sequence.
            if (!c->inSequence) FreeSlot(r);
            continue;
        }
        if (c->inSequence) continue;  // its sequence plays it now
        activeSlots[out] = activeSlots[i];
        active[out++] = r;
    }
    active.resize(out);
    activeSlots.resize(out);
}

void TweenEngine::Reset() {
    hot.clear();
    cold.clear();
    seqs.clear();
    freeTweens.clear();
    freeSeqs.clear();
    active.clear();
    // Swapping releases the capacity that clear keeps.
    std::vector<Ref>().swap(active);
    std::vector<TweenHot*>().swap(activeSlots);
    updating = 0;
    needsCompact = false;
    initialised = false;
    Init();
}

}  // namespace sc
