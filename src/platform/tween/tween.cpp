/*
 * Plays tweens and sequences held in pooled slots, which callers reach through handles made of an
 * index and a generation. Once a frame TweenEngine::Update walks the active list, advances each
 * position and renders it: the first render past the delay reads the start value, and later ones
 * compute the value from the absolute position instead of adding steps. A sequence takes its
 * tweens off that list and renders them itself as it moves along its own timeline. A kill only
 * marks a slot; Compact frees it later, and it waits while `updating` is above zero, so callbacks
 * can create and kill tweens while others are being played.
 */
#include "platform/tween/tween.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace sc {

// Selects the getter and setter pair of a tween and how many of its four floats are in use. None
// applies no value at all: such a tween only spends time and fires callbacks, as DelayedCall
// needs.
enum class ValueKind : std::uint8_t { None, Float, Vec2, Vec3, Color };

// What tweens and sequences share; kept small, it is read every frame.
struct TweenCore {
    // Starts at 1 because Core refuses generation 0, which therefore stands for a reference to
    // nothing.
    std::uint32_t generation = 1;
    bool inUse = false;
    // The slot stays in use until Compact or its sequence frees it; meanwhile Core still finds it
    // and LiveCore does not.
    bool killed = false;
    bool started = false;
    // Set at the end of the last loop and cleared again by a render that lands short of it, so a
    // tween moved back can complete once more.
    bool complete = false;
    bool paused = false;
    // Update skips the tween from the moment this is set, even while its entry still waits in the
    // active list for the next compaction.
    bool inSequence = false;
    bool autoKill = true;
    bool unscaled = false;
    bool relative = false;
    // While this is set and the tween has not started, `duration` holds a speed in units per
    // second; Startup turns it into seconds.
    bool speedBased = false;
    // Must be set along with any callback: FinishRender and the start of a render skip the
    // callbacks altogether without it.
    bool hasCallbacks = false;
    // Keeps the tween off the PlaySimple path, which fires nothing.
    bool hasOnUpdate = false;
    LoopType loopType = LoopType::Restart;
    // -1 plays endlessly; SetLoops otherwise stores at least 1.
    int loops = 1;
    int completedLoops = 0;
    // Instance ID of an Object target, whose life is then checked before its getters and setters
    // are used. 0 means no such check.
    int targetId = 0;
    std::uint32_t tagHash = 0;  // TweenTag::Hash of its tag: most tag searches stop here
    float delay = 0.0f;
    // Seconds of one loop, without the delay. For a sequence it grows as steps and intervals are
    // added.
    float duration = 0.0f;
    float timeScale = 1.0f;
    double position = 0.0;  // time on its own timeline, delay included
};

// The part needed for searches and callbacks, kept apart from the core that each frame reads.
// `target` is compared by address here and not dereferenced.
struct TweenExtra {
    TweenTag tag;
    const void* target = nullptr;
    std::function<void()> onStart, onUpdate, onStep, onComplete, onKill;
};

// What playing a float tween takes, its setter included, so that the commonest kind of frame step
// need not touch the cold slot. The other kinds find their setters in TweenCold.
struct TweenHot {
    TweenCore core;
    ValueKind kind = ValueKind::None;
    Ease ease = Ease::Unset;
    float overshoot = kDefaultOvershoot;
    float period = kDefaultPeriod;
    float start[4] = {0, 0, 0, 0};
    // End minus start, so the value at eased progress e is start + change * e. From 2 to 10 the
    // change is 8, and e = 0.25 gives 4.
    float change[4] = {0, 0, 0, 0};
    double invDuration = 0.0;  // 1 / duration once started, 0 for no duration
    std::function<void(float)> setFloat;
};

// Shares its index with the TweenHot of the same tween, so both arrays must grow together. `end`
// is read once, in Startup, where a relative tween takes it as an offset from the start value.
struct TweenCold {
    TweenExtra extra;
    float end[4] = {0, 0, 0, 0};
    std::function<float()> getFloat;
    std::function<Vector2()> get2;
    std::function<void(Vector2)> set2;
    std::function<Vector3()> get3;
    std::function<void(Vector3)> set3;
    std::function<Color()> getColor;
    std::function<void(Color)> setColor;
};

// Names a slot: which pool, which index, and the generation it had when the reference was made. A
// mismatch of generation means the slot has been freed since.
struct Ref {
    bool seq = false;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

// One entry of a timeline. `start` counts from the end of the sequence's own delay, and `length`
// covers the child's delay and all of its loops. A callback step keeps length 0.
struct SequenceStep {
    bool isCallback = false;
    Ref tween;
    double start = 0.0;
    double length = 0.0;
    std::function<void()> callback;
};

struct SequenceSlot {
    TweenCore core;
    TweenExtra extra;
    std::vector<SequenceStep> steps;
    // Where the last tween was placed, which is where Join puts the next one.
    double lastTweenStart = 0.0;
    double lastTime = -1.0;  // timeline time last rendered; -1 before the first
    // The loop that lastTime belongs to. RenderSequence plays out the loops between this one and
    // the one it has to reach.
    int lastLoop = 0;
};

// Slots in fixed chunks: growing never moves a slot (callbacks create tweens while others are
// being played), and finding one is a shift and a mask.
template <class T>
class SlotArray {
public:
    static constexpr std::size_t kShift = 6;
    static constexpr std::size_t kChunk = std::size_t{1} << kShift;
    // With 64 slots a chunk, index 130 is entry 2 of chunk 2. Nothing is checked here, so a
    // doubtful index must be compared with size() first, as Core does.
    T& operator[](std::size_t i) { return _chunks[i >> kShift][i & (kChunk - 1)]; }
    std::size_t size() const { return _size; }
    // Only grows; new slots are default-constructed.
    void resize(std::size_t n) {
        while (_chunks.size() * kChunk < n) _chunks.push_back(std::make_unique<T[]>(kChunk));
        // Storage is rounded up to whole chunks while the size is not: resize(70) allocates 128
        // slots and reports 70.
        if (n > _size) _size = n;
    }
    // Unlike growing, this destroys the slots, so every pointer or reference into them is dead
    // afterwards.
    void clear() {
        _chunks.clear();
        _size = 0;
    }

private:
    std::vector<std::unique_ptr<T[]>> _chunks;
    std::size_t _size = 0;
};

// All tween state is static and shared by the handles, the sequence builders and the searches
// below. `hot` and `cold` are two halves of one pool, while sequences have a pool of their own.
struct TweenEngine {
    static inline SlotArray<TweenHot> hot;
    static inline SlotArray<TweenCold> cold;
    static inline SlotArray<SequenceSlot> seqs;
    static inline std::vector<std::uint32_t> freeTweens;
    static inline std::vector<std::uint32_t> freeSeqs;
    static inline std::vector<Ref> active;  // start order
    // A depth and not a flag, because a callback inside Update can enter KillMatching, which
    // raises it again. Compaction has to wait until the outermost holder is done.
    static inline int updating = 0;
    static inline bool initialised = false;
    // Something was killed or moved into a sequence since the last compaction.
    static inline bool needsCompact = false;

    static void Init() {
        if (initialised) return;
        initialised = true;
        // Pushed from high to low because TakeSlot pops from the back, so slot 0 is handed out
        // first.
        for (int i = kInitialTweens - 1; i >= 0; --i) freeTweens.push_back(static_cast<std::uint32_t>(i));
        for (int i = kInitialSeqs - 1; i >= 0; --i) freeSeqs.push_back(static_cast<std::uint32_t>(i));
        hot.resize(kInitialTweens);
        cold.resize(kInitialTweens);
        seqs.resize(kInitialSeqs);
        active.reserve(kInitialTweens + kInitialSeqs);
    }
    static constexpr int kInitialTweens = Tweens::kInitialTweenCapacity;
    static constexpr int kInitialSeqs = Tweens::kInitialSequenceCapacity;

    // Takes a free slot of a pool of `size` slots. With none free the pool grows by half again
    // (like the initial pools were meant to), at least by 16: resize(newSize) grows its storage.
    template <class Resize>
    static std::uint32_t TakeSlot(std::vector<std::uint32_t>& free, std::size_t size, Resize resize) {
        if (free.empty()) {
            // A full pool of 40 slots grows by 20 to 60, and the indices 59 down to 40 become
            // free, so 40 is taken next. A full pool of 20 grows by the minimum of 16.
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
    static Ref Reuse(Slot& slot, bool isSequence, std::uint32_t index) {
        // The generation has to survive the wipe: falling back to 1 could make an old handle to
        // this slot match again.
        std::uint32_t gen = slot.core.generation;
        slot = Slot{};
        slot.core.generation = gen;
        slot.core.inUse = true;
        Ref r{isSequence, index, gen};
        // Appending during an Update is harmless to its walk, which copies each Ref and fixed its
        // count beforehand.
        active.push_back(r);
        return r;
    }

    // Tweens join the frame like the other subsystems: once the first tween or sequence is
    // made, they play in their phase ahead of anything else there; a reset of the engine
    // clears them.
    static void JoinFrame() {
        // A function-local static, so the system is built once, at the first creation. The lowest
        // int as its order puts it ahead of others in the phase.
        static FrameSystem system(
            FramePhase::Tweens, [] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); },
            std::numeric_limits<int>::min());
        // The comma expression only supplies a value for the static, which makes the listener
        // register a single time however many tweens are created.
        static const bool resets = (Engine::AddResetListener([] { Reset(); }), true);
        (void)resets;
        system.Install();
    }

    static Ref NewTween() {
        JoinFrame();
        Init();
        // Both halves are resized in the same step, since one index addresses the two of them.
        std::uint32_t i = TakeSlot(freeTweens, hot.size(), [](std::size_t n) {
            hot.resize(n);
            cold.resize(n);
        });
        // Reuse wipes only the slot it is given, here the hot half, so the cold half is cleared
        // separately.
        cold[i] = TweenCold{};
        return Reuse(hot[i], false, i);
    }

    static Ref NewSequence() {
        JoinFrame();
        Init();
        std::uint32_t i = TakeSlot(freeSeqs, seqs.size(), [](std::size_t n) { seqs.resize(n); });
        const Ref r = Reuse(seqs[i], true, i);
        seqs[i].core.duration = 0.0f;
        return r;
    }

    // Finds the slot behind a reference, killed or not, and gives null once it was freed. The
    // index is compared with the size because Reset can leave a pool smaller than it was when the
    // handle was made.
    static TweenCore* Core(const Ref& r) {
        if (r.generation == 0) return nullptr;
        if (r.seq) {
            if (r.index >= seqs.size()) return nullptr;
            TweenCore& c = seqs[r.index].core;
            return c.inUse && c.generation == r.generation ? &c : nullptr;
        }
        if (r.index >= hot.size()) return nullptr;
        TweenCore& c = hot[r.index].core;
        return c.inUse && c.generation == r.generation ? &c : nullptr;
    }
    // For anything that changes or plays a tween. Plain readers such as delay() use Core, so they
    // still answer between the kill and the freeing of the slot.
    static TweenCore* LiveCore(const Ref& r) {
        TweenCore* c = Core(r);
        return c && !c->killed ? c : nullptr;
    }
    // Does no checking of its own: pass only a reference that Core or LiveCore has just accepted.
    static TweenExtra& Extra(const Ref& r) { return r.seq ? seqs[r.index].extra : cold[r.index].extra; }

    static Ref RefOf(const Tween& t) { return Ref{t._isSequence, t._index, t._generation}; }

    static void Fire(const std::function<void()>& cb) {
        // Calling an empty std::function would throw, so an unset callback is passed over.
        if (cb) {
            auto copy = cb;  // the callback may replace itself
            copy();
        }
    }

    static bool TargetDead(const TweenCore& c) { return c.targetId != 0 && !Object::IsAlive(c.targetId); }

    // The room a child takes on a timeline. A delay of 0.5 with three loops of 2 seconds gives
    // 6.5.
    static double StepLength(const Ref& r) {
        TweenCore* c = Core(r);
        if (!c) return 0.0;
        return static_cast<double>(c->delay) + static_cast<double>(c->duration) * std::max(1, c->loops);
    }

    // ---- simple tweens -------------------------------------------------------------------

    static void Startup(std::uint32_t i) {
        // Runs once, when the delay has passed, so the getter sees the value of that moment and
        // not the one at creation. Restart leaves `started` set and thereby keeps these start
        // values.
        TweenHot& h = hot[i];
        TweenCold& k = cold[i];
        // The getter of a destroyed target would reach freed memory: start from nothing.
        if (TargetDead(h.core)) {
            // The duration still holds a speed here and cannot be converted without a distance.
            // Zero lets the tween finish at once.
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
            // For a relative tween starting at 3 with an end of 2, the real end is 5 and the
            // change is 2.
            float end = h.core.relative ? h.start[j] + k.end[j] : k.end[j];
            h.change[j] = end - h.start[j];
            lengthSq += h.change[j] * h.change[j];
        }
        if (h.core.speedBased && !h.core.inSequence) {
            // The distance is the length over all components: a change of (3, 4) is 5 long and
            // takes 2.5 seconds at speed 2. A speed of zero or less gives no duration, so the
            // tween jumps to its end.
            float speed = h.core.duration;
            h.core.duration = speed > 0.0f ? std::sqrt(lengthSq) / speed : 0.0f;
        }
        h.invDuration = h.core.duration > 0.0f ? 1.0 / static_cast<double>(h.core.duration) : 0.0;
    }

    static void Apply(std::uint32_t i, float e, int loopIndex) {
        TweenHot& h = hot[i];
        // The target is checked again here because the OnStart callback runs between the check in
        // Startup and this one and may destroy it.
        if (h.kind == ValueKind::None || TargetDead(h.core)) return;
        // An incremental loop starts where the one before it ended. With start 0 and change 10,
        // loop index 2 at e = 0.5 gives 0 + 10 * 2.5 = 25.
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

    struct LoopPlace {
        int loopIndex;       // the loop being played
        double cycle;        // seconds into it
        int completed;       // loops finished
        // At or past the end of the last loop; stays false for an endless tween.
        bool atEnd;
    };

    // Turns seconds after the delay into a loop and a time within it. With a duration of 2 and
    // three loops, 5 seconds is loop index 2, cycle 1, with two loops completed.
    static LoopPlace Place(const TweenCore& c, double local) {
        const bool infinite = c.loops < 0;
        const int loops = std::max(1, c.loops);
        const double d = c.duration;
        LoopPlace p{0, 0.0, 0, false};
        // Without a duration the division below is impossible. A finite tween is at its end at
        // once, while an endless one stays in loop 0 and never ends.
        if (d <= 0.0) {
            p.loopIndex = infinite ? 0 : loops - 1;
            p.completed = infinite ? 0 : loops;
            p.atEnd = !infinite;
            return p;
        }
        double full = infinite ? std::numeric_limits<double>::infinity() : d * loops;
        // The end belongs to the last loop: with three loops of 2 seconds, 6 gives index 2 and
        // cycle 2, not index 3 and cycle 0, so the end value is what gets rendered.
        if (local >= full) {
            p.loopIndex = loops - 1;
            p.cycle = d;
            p.completed = loops;
            p.atEnd = true;
            return p;
        }
        double k = std::floor(local / d);
        // The cap keeps the value within the range of int before the cast.
        p.loopIndex = static_cast<int>(std::min(k, 2.0e9));
        p.cycle = local - k * d;
        p.completed = p.loopIndex;
        return p;
    }

    // Puts a tween at an absolute position, delay included. With `fire` false the values and the
    // completion state are still updated, but no callback runs.
    static void RenderTween(std::uint32_t i, double pos, bool fire) {
        TweenCore& c = hot[i].core;
        c.position = pos;
        double local = pos - c.delay;
        // Inside the delay a tween that has not started leaves its target alone. One that started
        // earlier and was moved back shows its start value.
        if (local < 0.0) {
            if (!c.started) return;
            local = 0.0;
        }
        if (!c.started) {
            // Set before the getter and OnStart run, so a render they cause on this same tween
            // does not start it a second time.
            c.started = true;
            Startup(i);
            if (fire && c.hasCallbacks) Fire(cold[i].extra.onStart);
        }
        // Only worked out after Startup, which may have replaced a speed by the real duration.
        LoopPlace p = Place(c, local);
        // Odd loops of a yoyo run backwards by mirroring t before easing, so the curve is
        // retraced. Two yoyo loops therefore end at t = 0, on the start value.
        bool forward = !(c.loopType == LoopType::Yoyo && (p.loopIndex & 1));
        float t = c.duration > 0.0f ? static_cast<float>(p.cycle / c.duration) : 1.0f;
        if (!forward) t = 1.0f - t;
        TweenHot& h = hot[i];
        // An unset ease looks up the default at each render, so changing the default also affects
        // tweens already playing. PlaySimple does the same.
        float e = h.ease == Ease::Linear ? t
                  : EvaluateEase(h.ease == Ease::Unset ? Tweens::defaultEase : h.ease, t, h.overshoot, h.period);
        Apply(i, e, p.loopIndex);
        FinishRender(Ref{false, i, c.generation}, hot[i].core, cold[i].extra, p, fire);
    }

    // Closes a render in a fixed order: OnStepComplete once for each loop newly finished, then
    // OnUpdate, then OnComplete. The slot is looked up again between them, because a callback may
    // have freed it.
    static void FinishRender(const Ref& r, TweenCore& c, TweenExtra& x, const LoopPlace& p, bool fire) {
        int before = c.completedLoops;
        c.completedLoops = p.completed;
        if (!p.atEnd) c.complete = false;
        if (!fire || !c.hasCallbacks) {
            // Completion is recorded even in silence, since MoveTimeline relies on this flag to
            // skip children that are done.
            if (p.atEnd) c.complete = true;
            return;
        }
        // Going from 1 completed loop to 3 in one render fires the step callback twice. Moving
        // backwards fires none.
        for (int k = before; k < p.completed && Core(r); ++k) Fire(x.onStep);
        if (!Core(r)) return;
        Fire(x.onUpdate);
        if (p.atEnd && !c.complete && Core(r)) {
            // Set before the callback, so that a Restart made inside it can clear the flag and
            // keep the tween from being auto-killed.
            c.complete = true;
            Fire(x.onComplete);
        }
    }

    // ---- sequences -----------------------------------------------------------------------

    static void Render(const Ref& r, double pos, bool fire) {
        if (!LiveCore(r)) return;
        if (r.seq)
            RenderSequence(r.index, pos, fire);
        else
            RenderTween(r.index, pos, fire);
    }

    // Moves the timeline within one loop and renders the children it passes. A callback fires
    // forwards when from < start <= to, and backwards when to <= start < from. One at 2.0 thus
    // fires on the move from 1.9 to 2.0 and not again on the move from 2.0 to 2.1. Starting from
    // -1 lets a callback at 0 fire.
    static void MoveTimeline(std::uint32_t si, double from, double to, bool fire) {
        if (from == to) return;
        // The count cannot change during the move, because OpenSequence refuses new steps once a
        // sequence has started.
        const std::size_t n = seqs[si].steps.size();
        if (to > from) {
            for (std::size_t j = 0; j < n; ++j) {
                const SequenceStep& st = seqs[si].steps[j];
                if (st.isCallback) {
                    if (fire && from < st.start && st.start <= to) {
                        // Copied so that the function outlives its step if the call gets the
                        // sequence freed.
                        auto cb = st.callback;
                        if (cb) cb();
                        // A callback may have killed this sequence, in which case its remaining
                        // steps must not play.
                        if (!seqs[si].core.inUse || seqs[si].core.killed) return;
                    }
                    continue;
                }
                double end = st.start + st.length;
                if (to < st.start) continue;      // not reached yet
                if (from >= end && from >= 0.0) {  // done before this move
                    // A passed step is left out only once its tween is complete; otherwise it is
                    // rendered again at its end value.
                    TweenCore* c = Core(st.tween);
                    if (c && c->complete) continue;
                }
                // A step reached within float error of its end lands on its end value: the
                // timeline's times are sums of float lengths.
                double at = to - st.start;
                // A step of length 0.3 reached at 0.299995 is rendered at 0.3, which marks it
                // complete.
                if (at > st.length - 1e-5) at = st.length;
                Render(st.tween, at, fire);
                if (!seqs[si].core.inUse || seqs[si].core.killed) return;
            }
        } else {
            // Backwards in reverse order: when two steps drive the same property, the earlier one
            // must write last to leave its own start value in place.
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
                // A move to before the step is clamped to 0, which puts its tween back on its
                // start value.
                Render(st.tween, std::max(0.0, to - st.start), fire);
                if (!seqs[si].core.inUse || seqs[si].core.killed) return;
            }
        }
    }

    // Back to the start of the timeline for a restarted loop: start values, no callbacks.
    static void RewindTimeline(std::uint32_t si) {
        const std::size_t n = seqs[si].steps.size();
        // In reverse for the same reason as moving backwards: the earliest step has the last word
        // on a shared property.
        for (std::size_t j = n; j-- > 0;) {
            const SequenceStep& st = seqs[si].steps[j];
            if (st.isCallback) continue;
            TweenCore* c = Core(st.tween);
            // A child that has not started has changed nothing yet, and rendering it at 0 could
            // make it read its start value too early.
            if (c && c->started) Render(st.tween, 0.0, false);
        }
        // Back to -1 so that callbacks at time 0 fire again in the next loop.
        seqs[si].lastTime = -1.0;
    }

    static void RenderSequence(std::uint32_t si, double pos, bool fire) {
        // Kept to recognise this very sequence after callbacks. The reference `c` below stays
        // usable because slots do not move when the pool grows.
        Ref self{true, si, seqs[si].core.generation};
        TweenCore& c = seqs[si].core;
        c.position = pos;
        double local = pos - c.delay;
        if (local < 0.0) {
            if (!c.started) return;
            local = 0.0;
        }
        if (!c.started) {
            c.started = true;
            if (fire && c.hasCallbacks) Fire(seqs[si].extra.onStart);
            if (!LiveCore(self)) return;
        }
        LoopPlace p = Place(c, local);
        const double d = c.duration;
        auto forwardIn = [&](int loop) { return !(c.loopType == LoopType::Yoyo && (loop & 1)); };
        int guard = 0;
        // Loops passed since the last render are played out one by one so their callbacks are not
        // lost. With a restarted timeline of 2 seconds, going from 1.5 to 4.5 moves 1.5 to 2,
        // rewinds, plays a whole loop from -1 to 2, rewinds, and leaves -1 to 0.5 for the move
        // after the loop. The guard limits one render to 10000 such loops.
        while (seqs[si].lastLoop < p.loopIndex && guard++ < 10000) {
            int L = seqs[si].lastLoop;
            MoveTimeline(si, seqs[si].lastTime, forwardIn(L) ? d : 0.0, fire);
            if (!LiveCore(self)) return;
            seqs[si].lastTime = forwardIn(L) ? d : 0.0;
            seqs[si].lastLoop = L + 1;
            // A yoyo turns round where it stands, so it needs no rewind: its next loop starts from
            // the end this one reached.
            if (c.loopType != LoopType::Yoyo) RewindTimeline(si);
        }
        if (seqs[si].lastLoop < p.loopIndex) seqs[si].lastLoop = p.loopIndex;  // absurdly many loops
        // In a backward loop the timeline is read from its end: 0.5 seconds into a loop of 2 is
        // time 1.5.
        double tt = forwardIn(p.loopIndex) ? p.cycle : d - p.cycle;
        // A timeline without length still moves from -1 to 0, which runs the steps placed at 0.
        if (d <= 0.0) tt = 0.0;
        MoveTimeline(si, seqs[si].lastTime, tt, fire);
        if (!LiveCore(self)) return;
        // Recorded only after the move succeeded, as the starting point of the next one.
        seqs[si].lastTime = tt;
        FinishRender(self, seqs[si].core, seqs[si].extra, p, fire);
    }

    // ---- life ----------------------------------------------------------------------------

    static void KillChildren(const Ref& r) {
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

    // Renders the tween at its final position with callbacks on, so the setter receives the end
    // value before OnComplete runs. A delay of 1 and three loops of 2 seconds end at position 7.
    static void CompleteNow(const Ref& r) {
        TweenCore* c = LiveCore(r);
        if (!c || c->complete) return;
        double endPos;
        if (c->loops >= 0) {
            endPos = c->delay + static_cast<double>(c->duration) * std::max(1, c->loops);
            // Until it starts, a speed-based tween holds a speed in `duration`, and an end
            // position made from that would be wrong. Rendering at the end of the delay runs
            // Startup.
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
            // An endless tween never reports an end, so FinishRender cannot complete it; the flag
            // and the callback are handled here.
            if (c && !c->complete) {
                c->complete = true;
                Fire(Extra(r).onComplete);
            }
        }
    }

    // Leaves freeing to Compact, which the caller must see to. `quiet` suppresses OnKill, as
    // Update asks for when the target has been destroyed.
    static void KillNow(const Ref& r, bool complete, bool quiet) {
        if (!LiveCore(r)) return;
        if (complete) CompleteNow(r);
        // Looked up again because OnComplete may have killed or freed the tween.
        TweenCore* c = LiveCore(r);
        if (!c) return;
        // Set before OnKill fires, so killing the same tween from that callback returns at the top
        // instead of recursing.
        c->killed = true;
        needsCompact = true;
        KillChildren(r);
        if (!quiet && c->hasCallbacks) Fire(Extra(r).onKill);
    }

    // Raising the generation is what invalidates the outstanding handles. The check against it
    // also makes freeing the same reference twice do nothing the second time.
    static void FreeSlot(const Ref& r) {
        if (r.seq) {
            SequenceSlot& s = seqs[r.index];
            if (!s.core.inUse || s.core.generation != r.generation) return;
            // Compact does not free children that sit in a sequence, so this is done here, before
            // the step list naming them is wiped.
            for (auto& st : s.steps)
                if (!st.isCallback) FreeSlot(st.tween);
            std::uint32_t gen = s.core.generation + 1;
            s = SequenceSlot{};
            // After the largest 32-bit value the count wraps to 0, which means no reference, so it
            // goes on at 1.
            s.core.generation = gen == 0 ? 1 : gen;
            freeSeqs.push_back(r.index);
        } else {
            TweenHot& h = hot[r.index];
            if (!h.core.inUse || h.core.generation != r.generation) return;
            std::uint32_t gen = h.core.generation + 1;
            h = TweenHot{};
            h.core.generation = gen == 0 ? 1 : gen;
            // Also releases whatever the getters, setters and callbacks had captured.
            cold[r.index] = TweenCold{};
            freeTweens.push_back(r.index);
        }
    }

    // Drops killed tweens from the update list and frees their slots (never mid-update).
    static void Compact() {
        // Filters the list in place and keeps its order. While it is held off, needsCompact stays
        // set, so a later call does the work.
        if (updating > 0 || !needsCompact) return;
        needsCompact = false;
        std::size_t out = 0;
        for (std::size_t i = 0; i < active.size(); ++i) {
            Ref r = active[i];
            TweenCore* c = Core(r);
            if (!c) continue;
            if (c->killed) {
                // A killed child only leaves the list here; FreeSlot of its sequence gives back
                // the slot.
                if (!c->inSequence) FreeSlot(r);
                continue;
            }
            if (c->inSequence) continue;  // its sequence plays it now
            active[out++] = r;
        }
        active.resize(out);
    }

    // The common case, a started tween of one loop somewhere inside it, played without the
    // general machinery: no callback can be due there but OnUpdate. Its target was checked
    // by the caller. False when the general path must run.
#if defined(__GNUC__)
    [[gnu::always_inline]]
#endif
    static inline bool PlaySimple(std::uint32_t i, double pos) {
        TweenHot& h = hot[i];
        TweenCore& c = h.core;
        // With a single loop there is no yoyo direction and no increment to consider, which is why
        // neither appears below.
        if (!c.started || c.hasOnUpdate || c.loops != 1 || h.kind == ValueKind::None) return false;
        const double local = pos - c.delay;
        // The frame that reaches the duration is left to the general path, which handles
        // completion. The negated form also sends a NaN position there.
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
        TweenCold& k = cold[i];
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

    static void Update(float dt, float udt) {
        ++updating;
        // Taken beforehand, so tweens created by callbacks during this walk get their first step
        // in the next update.
        const std::size_t n = active.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Copied, because a callback that creates a tween may reallocate the list.
            const Ref r = active[i];
            TweenCore* c = Core(r);
            if (!c || c->killed || c->paused || c->inSequence) continue;
            if (c->complete) continue;  // kept alive by auto-kill off
            if (c->targetId != 0 && !Object::IsAlive(c->targetId)) {
                KillNow(r, false, true);
                continue;
            }
            double step = static_cast<double>(c->unscaled ? udt : dt) * c->timeScale;
            // A zero step, as with time stopped, changes nothing for a started tween. One not yet
            // started goes on, so that it can start even then.
            if (step <= 0.0 && c->started) continue;
            const double pos = c->position + step;
            if (!r.seq && PlaySimple(r.index, pos)) continue;
            Render(r, pos, true);
            // Callbacks have run since the last lookup, so the old pointer may belong to a freed
            // slot.
            c = Core(r);
            if (c && !c->killed && c->complete && c->autoKill) KillNow(r, false, false);
        }
        --updating;
        // Must follow the decrement, as Compact does nothing while the depth is above zero.
        Compact();
    }

    // Drops every tween at once without firing OnKill or OnComplete, then sets up the pools at
    // their initial capacity.
    static void Reset() {
        hot.clear();
        cold.clear();
        seqs.clear();
        freeTweens.clear();
        freeSeqs.clear();
        active.clear();
        // clear() keeps the allocation; swapping with an empty vector gives it back before Init
        // reserves the initial size.
        std::vector<Ref>().swap(active);
        updating = 0;
        needsCompact = false;
        initialised = false;
        Init();
    }
};

// ---- Tween handle --------------------------------------------------------------------------

namespace {
[[maybe_unused]] TweenCore* Live(const Tween& t, const Ref& r) {
    (void)t;
    return TweenEngine::LiveCore(r);
}
// Settings that change the timeline are refused once a tween plays inside a sequence.
bool Configurable(TweenCore* c, const char* what) {
    // A handle whose tween is gone is refused without a warning.
    if (!c) return false;
    // A sequence fixes the place and length of a step when it is added, and a started tween has a
    // position that depends on these settings, so changing them later would shift what has already
    // been laid out.
    if (c->inSequence || c->started) {
        Log::Warning(std::string("Tween setting ignored: ") + what + " cannot change once a tween started or joined a sequence");
        return false;
    }
    return true;
}
}  // namespace

// A completed tween with auto-kill off still counts as active.
bool Tween::IsActive() const { return TweenEngine::LiveCore(TweenEngine::RefOf(*this)) != nullptr; }
bool Tween::IsPlaying() const {
    TweenCore* c = TweenEngine::LiveCore(TweenEngine::RefOf(*this));
    return c && !c->paused && !c->complete;
}
bool Tween::IsComplete() const {
    // Still true between a kill and the freeing of the slot, and false afterwards, so an
    // auto-killed tween does not report completion for long.
    TweenCore* c = TweenEngine::Core(TweenEngine::RefOf(*this));
    return c && c->complete;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    Ref r = TweenEngine::RefOf(*this);
    // Sequences have no ease of their own and ignore the call. Unlike the timeline settings, it
    // also works on a tween that is already playing.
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
    // Negative, NaN and infinite delays become 0, since positions are compared and subtracted with
    // this value.
    if (Configurable(c, "delay")) c->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    TweenCore* c = Live(*this, TweenEngine::RefOf(*this));
    if (Configurable(c, "loops")) {
        // Any negative count becomes -1 for endless, and 0 becomes 1.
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
        // Tag and hash must change together: searches compare the hash first and would miss the
        // tween otherwise.
        TweenEngine::Extra(r).tag = tag;
        c->tagHash = tag.Hash();
    }
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    Ref r = TweenEngine::RefOf(*this);
    if (TweenCore* c = Live(*this, r)) {
        // Storing the ID ties the tween to the object's life: once it is destroyed, Update kills
        // the tween.
        c->targetId = target ? target->GetInstanceID() : 0;
        TweenEngine::Extra(r).target = target;
    }
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    Ref r = TweenEngine::RefOf(*this);
    if (TweenCore* c = Live(*this, r)) {
        // A plain pointer has no life to check. Clearing the ID also removes the check left by an
        // earlier Object target.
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
    // A scale of 0 holds a started tween in place. Negative values are raised to 0, and NaN or
    // infinity keeps the old scale.
    if (TweenCore* c = Live(*this, TweenEngine::RefOf(*this)))
        c->timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : c->timeScale;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenCore* c = Live(*this, TweenEngine::RefOf(*this))) c->autoKill = autoKill;
    return *this;
}

// Generates the callback setters. Each stores one function, replacing any earlier one, and raises
// hasCallbacks, without which it would not be fired.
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
    Ref r = TweenEngine::RefOf(*this);
    if (TweenCore* c = Live(*this, r)) {
        TweenEngine::Extra(r).onUpdate = std::move(callback);
        c->hasCallbacks = true;
        // The reason this setter is not generated by the macro: the flag takes the tween off the
        // fast path.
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
    // Before the start the field of a speed-based tween is a speed, so 0 is reported until the
    // real duration is known.
    return c->speedBased && !c->started ? 0.0f : c->duration;
}
float Tween::elapsed() const {
    TweenCore* c = TweenEngine::Core(TweenEngine::RefOf(*this));
    // Counts from the end of the delay across all loops, and is 0 during the delay.
    return c ? static_cast<float>(std::max(0.0, c->position - c->delay)) : 0.0f;
}
int Tween::completedLoops() const {
    TweenCore* c = TweenEngine::Core(TweenEngine::RefOf(*this));
    return c ? c->completedLoops : 0;
}
const TweenTag& Tween::tag() const {
    static const TweenTag kNone;
    Ref r = TweenEngine::RefOf(*this);
    // The reference points into the slot and changes with it, so copy the tag if it must outlast
    // the tween. A dead handle gets the static empty tag.
    return TweenEngine::Core(r) ? TweenEngine::Extra(r).tag : kNone;
}

void Tween::Complete() {
    Ref r = TweenEngine::RefOf(*this);
    TweenCore* c = TweenEngine::LiveCore(r);
    // The position of a child is dictated by its sequence and cannot be completed separately.
    if (!c || c->inSequence) return;
    TweenEngine::CompleteNow(r);
    c = TweenEngine::LiveCore(r);
    if (c && c->complete && c->autoKill) TweenEngine::KillNow(r, false, false);
    // Frees the slot right away when called from outside; during an update it is left for the end
    // of that update.
    TweenEngine::Compact();
}

void Tween::Kill(bool complete) {
    Ref r = TweenEngine::RefOf(*this);
    TweenCore* c = TweenEngine::LiveCore(r);
    if (!c) return;
    if (c->inSequence) {
        Log::Warning("A tween inside a sequence is killed with its sequence");
        return;
    }
    TweenEngine::KillNow(r, complete, false);
    TweenEngine::Compact();
}

void Tween::Pause() {
    // Among the code that moves tweens, Update is what looks at this flag, so Goto and Complete
    // still act on a paused tween.
    if (TweenCore* c = TweenEngine::LiveCore(TweenEngine::RefOf(*this))) c->paused = true;
}
void Tween::Play() {
    if (TweenCore* c = TweenEngine::LiveCore(TweenEngine::RefOf(*this))) c->paused = false;
}

// Goes back to position 0 and waits the delay again. `started` stays set, so start values are not
// read anew and OnStart does not fire again.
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
        // The end of the delay is progress 0, which puts the start value back without callbacks.
        TweenEngine::Render(r, c->delay, false);
    }
    c = TweenEngine::LiveCore(r);
    if (!c) return;
    // Reset after the render, because rendering writes both fields itself.
    c->completedLoops = 0;
    c->position = 0.0;
}

void Tween::Goto(float seconds) {
    Ref r = TweenEngine::RefOf(*this);
    TweenCore* c = TweenEngine::LiveCore(r);
    if (!c || c->inSequence) return;
    // `seconds` leaves out the delay: with a delay of 1, Goto(2) renders position 3. Callbacks
    // passed on the way fire.
    TweenEngine::Render(r, c->delay + std::max(0.0f, seconds), true);
}

// ---- Sequence --------------------------------------------------------------------------------

namespace {
// The gate for all building calls. A started sequence takes no more steps, which lets MoveTimeline
// walk the list while callbacks run. The returned pointer stays valid when the pool grows.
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
    // A sequence cannot be its own step; playing or killing it would recurse without end.
    if (child.seq && child.index == seq.index) return false;
    TweenCore* c = TweenEngine::LiveCore(child);
    if (!c) return false;
    if (c->inSequence || c->started) {
        Log::Warning("A tween that started or already sits in a sequence cannot be added to another");
        return false;
    }
    // A step needs a finite length to have an end on the timeline.
    if (c->loops < 0) {
        Log::Warning("An endless tween inside a sequence plays one loop");
        c->loops = 1;
    }
    // The length is needed now, but the distance is only known once the start value is read, so a
    // speed cannot be converted yet.
    if (c->speedBased && !child.seq) {
        Log::Warning("A speed-based tween inside a sequence uses its value as a duration");
        c->speedBased = false;
    }
    c->inSequence = true;
    TweenEngine::needsCompact = true;
    return true;
}

void Place(Sequence& s, const Ref& seqRef, double at, const Tween& tw, bool join) {
    (void)s;
    SequenceSlot* slot = OpenSequence(seqRef);
    Ref child = TweenEngine::RefOf(tw);
    // The sequence is checked first, so a tween offered to a started sequence is not adopted and
    // goes on playing alone.
    if (!slot || !Adopt(seqRef, child)) return;
    slot = &TweenEngine::seqs[seqRef.index];
    double start = join ? slot->lastTweenStart : at;
    // Measured after Adopt, which may have changed the loops or the meaning of the duration.
    double length = TweenEngine::StepLength(child);
    SequenceStep st;
    st.tween = child;
    st.start = start;
    st.length = length;
    slot->steps.push_back(std::move(st));
    slot->lastTweenStart = start;
    // The timeline grows only if the step reaches past its end. With a duration of 3, a step of
    // length 1 at 1 leaves it at 3, and at 2.5 makes it 3.5.
    slot->core.duration = std::max(slot->core.duration, static_cast<float>(start + length));
}
}  // namespace

Sequence& Sequence::Append(Tween tween) {
    Ref r = TweenEngine::RefOf(*this);
    // The current duration includes intervals at the end, so the tween starts after them.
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

Sequence& Sequence::Prepend(Tween tween) {
    Ref r = TweenEngine::RefOf(*this);
    Ref child = TweenEngine::RefOf(tween);
    SequenceSlot* slot = OpenSequence(r);
    if (!slot || !Adopt(r, child)) return *this;
    double length = TweenEngine::StepLength(child);
    // Makes room at the front by moving the existing steps later, callbacks included.
    for (auto& st : slot->steps) st.start += length;
    SequenceStep st;
    st.tween = child;
    st.start = 0.0;
    st.length = length;
    slot->steps.insert(slot->steps.begin(), std::move(st));
    // A following Join now goes with the prepended tween.
    slot->lastTweenStart = 0.0;
    slot->core.duration += static_cast<float>(length);
    return *this;
}

// An interval is no step, just a longer duration, which pushes back whatever is appended next.
Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceSlot* slot = OpenSequence(TweenEngine::RefOf(*this)))
        slot->core.duration += std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (SequenceSlot* slot = OpenSequence(TweenEngine::RefOf(*this))) {
        double d = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
        for (auto& st : slot->steps) st.start += d;
        // Moved with the steps, so a following Join still starts together with the same tween.
        slot->lastTweenStart += d;
        slot->core.duration += static_cast<float>(d);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    Ref r = TweenEngine::RefOf(*this);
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
        // A callback beyond the end lengthens the timeline, which would otherwise stop before
        // reaching it.
        slot->core.duration = std::max(slot->core.duration, static_cast<float>(st.start));
        // Callbacks keep the order of their times (stable for equal times).
        auto& steps = slot->steps;
        // With callbacks at 1 and 3, one added at 2 moves back a single place. The walk stops at a
        // tween step, so tweens keep their places in the list.
        for (std::size_t j = steps.size() - 1; j > 0 && steps[j - 1].isCallback && steps[j - 1].start > steps[j].start; --j)
            std::swap(steps[j - 1], steps[j]);
    }
    return *this;
}

// ---- Tweens ----------------------------------------------------------------------------------

namespace {
// NaN, infinite and negative durations become 0, which makes a tween land on its end at its first
// render past the delay.
float SafeDuration(float d) { return std::isfinite(d) ? std::max(0.0f, d) : 0.0f; }
}  // namespace

// Only records what to do. The getter is called later, in Startup, so the start value is the
// current one when the tween begins to move.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    Ref r = TweenEngine::NewTween();
    TweenHot& h = TweenEngine::hot[r.index];
    TweenCold& k = TweenEngine::cold[r.index];
    h.kind = ValueKind::Float;
    h.core.duration = SafeDuration(duration);
    h.setFloat = std::move(setter);
    k.getFloat = std::move(getter);
    k.end[0] = endValue;
    return Tween(false, r.index, r.generation);
}

Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                 float duration) {
    Ref r = TweenEngine::NewTween();
    TweenHot& h = TweenEngine::hot[r.index];
    TweenCold& k = TweenEngine::cold[r.index];
    h.kind = ValueKind::Vec2;
    h.core.duration = SafeDuration(duration);
    k.get2 = std::move(getter);
    k.set2 = std::move(setter);
    k.end[0] = endValue.x;
    k.end[1] = endValue.y;
    return Tween(false, r.index, r.generation);
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                 float duration) {
    Ref r = TweenEngine::NewTween();
    TweenHot& h = TweenEngine::hot[r.index];
    TweenCold& k = TweenEngine::cold[r.index];
    h.kind = ValueKind::Vec3;
    h.core.duration = SafeDuration(duration);
    k.get3 = std::move(getter);
    k.set3 = std::move(setter);
    k.end[0] = endValue.x;
    k.end[1] = endValue.y;
    k.end[2] = endValue.z;
    return Tween(false, r.index, r.generation);
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration) {
    Ref r = TweenEngine::NewTween();
    TweenHot& h = TweenEngine::hot[r.index];
    TweenCold& k = TweenEngine::cold[r.index];
    h.kind = ValueKind::Color;
    h.core.duration = SafeDuration(duration);
    k.getColor = std::move(getter);
    k.setColor = std::move(setter);
    k.end[0] = endValue.r;
    k.end[1] = endValue.g;
    k.end[2] = endValue.b;
    k.end[3] = endValue.a;
    return Tween(false, r.index, r.generation);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
    Ref r = TweenEngine::NewTween();
    TweenHot& h = TweenEngine::hot[r.index];
    h.kind = ValueKind::None;
    h.ease = Ease::Linear;
    // The wait is the duration and not the delay field, so the callback simply runs on completion.
    // Completing the tween early therefore runs it early too.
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


// Generates tweens of a single float on a transform. For one axis, the setter reads the whole
// vector each time and replaces one component, so tweens on different axes can run side by side.
// Setting the target stops the tween when the transform is destroyed, which protects the captured
// pointer.
#define SC_TRANSFORM_FLOAT(Name, getExpr, setStmt)                                               \
    Tween Tweens::Name(Transform* t, float to, float duration) {                                 \
        if (!t) return Tween();                                                                  \
        Tween tw = To([t]() -> float { return getExpr; }, [t](float v) { setStmt; }, to, duration); \
        return tw.SetTarget(static_cast<const Object*>(t));                                      \
    }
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
    // Writes all three components every frame, so it overrides a one-axis tween running on the
    // same position.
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
    // The handle is captured by value and looked up at each call. If that tween is gone, the
    // getter gives 0 and the setter does nothing.
    return To([tween] { return tween.timeScale(); },
              [tween](float v) {
                  // Captured values are const in this lambda, so the setting goes through a copy
                  // of the handle, which refers to the same slot.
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
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Ref r = list[i];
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
        // Returning false on a hit ends the visit. A paused tween counts as playing here, as only
        // completion is looked at.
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
    // Lowered before Compact, which would otherwise return without freeing anything. Inside an
    // Update the depth is still above zero, and the freeing waits for its end.
    --TweenEngine::updating;
    TweenEngine::Compact();
    return n;
}

// Picks the tweens carrying `tag`.
auto TaggedWith(const TweenTag& tag) {
    // The hash is computed once and compared first, so the tags themselves are compared only where
    // it matches. The tag is held by reference and must outlive the predicate.
    return [&tag, hash = tag.Hash()](const Ref& r, const TweenCore& c) {
        return c.tagHash == hash && TweenEngine::Extra(r).tag == tag;
    };
}

bool Always(const Ref&, const TweenCore&) { return true; }
}  // namespace

int Tweens::Kill(const TweenTag& tag, bool complete) {
    // An empty tag selects nothing instead of being compared.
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
    int id = target->GetInstanceID();
    return KillMatching(
        [&](const Ref& r, const TweenCore& c) {
            // The address is compared as well, to find tweens whose target was set to the same
            // object as a plain pointer and which therefore have no ID.
            return c.targetId == id || TweenEngine::Extra(r).target == static_cast<const void*>(target);
        },
        complete);
}

int Tweens::KillAll(bool complete) { return KillMatching(Always, complete); }

int Tweens::Complete(const TweenTag& tag) {
    if (tag.empty()) return 0;
    // Completing runs callbacks and compacts the active list, so walk a copy of it.
    const std::vector<Ref> list = TweenEngine::active;
    // Goes through the handle, so auto-kill applies to each tween as in a single Complete.
    return ForEachMatching(list, TaggedWith(tag),
                           [](const Ref& r, const TweenCore&) { Tween(r.seq, r.index, r.generation).Complete(); });
}

int Tweens::Pause(const TweenTag& tag) {
    // Changing a flag runs no callback and compacts nothing, so the active list itself can be
    // walked here.
    return ForEachMatching(TweenEngine::active, TaggedWith(tag), [](const Ref&, TweenCore& c) { c.paused = true; });
}

int Tweens::Play(const TweenTag& tag) {
    return ForEachMatching(TweenEngine::active, TaggedWith(tag), [](const Ref&, TweenCore& c) { c.paused = false; });
}

bool Tweens::IsTweening(const TweenTag& tag) { return AnyPlaying(TaggedWith(tag)); }

bool Tweens::IsTweeningTarget(const void* target) {
    return AnyPlaying([&](const Ref& r, const TweenCore&) { return TweenEngine::Extra(r).target == target; });
}

// A sequence counts as one and its children are left out. Completed tweens kept by auto-kill off
// are included.
int Tweens::ActiveCount() { return ForEachMatching(TweenEngine::active, Always, [](const Ref&, const TweenCore&) {}); }

int Tweens::TweenCapacity() {
    // Makes sure the initial pools exist, so the capacity is right even before the first tween is
    // created.
    TweenEngine::Init();
    return static_cast<int>(TweenEngine::hot.size());
}

int Tweens::SequenceCapacity() {
    TweenEngine::Init();
    return static_cast<int>(TweenEngine::seqs.size());
}

// The same step the installed frame system runs, so calling it on top of that advances the tweens
// a second time.
void Tweens::Update(float deltaTime, float unscaledDeltaTime) { TweenEngine::Update(deltaTime, unscaledDeltaTime); }

void Tweens::Reset() { TweenEngine::Reset(); }

}  // namespace sc
