#pragma once
// Inside the tween library (not for game code): the slots that tweens and sequences live in and
// the engine that plays them. Slots sit in pools that only grow, so a handle (index and
// generation) stays cheap to check, and the update walks tweens in the order they were started.
//   tween_pool.cpp      taking, reusing and freeing slots; joining the frame; reset
//   tween_playback.cpp  playing one tween (start values, easing, loops, callbacks); killing and
//                       completing; the frame update
//   sequence.cpp        building sequences and playing their timelines
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/tween/tween.h"

namespace sc {

enum class ValueKind : std::uint8_t { None, Float, Vec2, Vec3, Color };

// What tweens and sequences share; kept small, it is read every frame.
struct TweenCore {
    std::uint32_t generation = 1;
    bool inUse = false;
    bool killed = false;
    bool started = false;
    bool complete = false;
    bool paused = false;
    bool inSequence = false;
    bool autoKill = true;
    bool unscaled = false;
    bool relative = false;
    bool speedBased = false;
    bool hasCallbacks = false;
    bool hasOnUpdate = false;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    int completedLoops = 0;
    int targetId = 0;
    std::uint32_t tagHash = 0;  // TweenTag::Hash of its tag: most tag searches stop here
    float delay = 0.0f;
    float duration = 0.0f;
    float timeScale = 1.0f;
    double position = 0.0;  // time on its own timeline, delay included
};

struct TweenExtra {
    TweenTag tag;
    const void* target = nullptr;
    std::function<void()> onStart, onUpdate, onStep, onComplete, onKill;
};

struct TweenHot {
    TweenCore core;
    ValueKind kind = ValueKind::None;
    Ease ease = Ease::Unset;
    float overshoot = kDefaultOvershoot;
    float period = kDefaultPeriod;
    float start[4] = {0, 0, 0, 0};
    float change[4] = {0, 0, 0, 0};
    double invDuration = 0.0;  // 1 / duration once started, 0 for no duration
    std::function<void(float)> setFloat;
};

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

struct Ref {
    bool seq = false;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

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
    double lastTweenStart = 0.0;
    double lastTime = -1.0;  // timeline time last rendered; -1 before the first
    int lastLoop = 0;
};

// Slots in fixed chunks: growing never moves a slot (callbacks create tweens while others are
// being played), and finding one is a shift and a mask.
template <class T>
class SlotArray {
public:
    static constexpr std::size_t kShift = 6;
    static constexpr std::size_t kChunk = std::size_t{1} << kShift;
    T& operator[](std::size_t i) { return _chunks[i >> kShift][i & (kChunk - 1)]; }
    std::size_t size() const { return _size; }
    // Only grows; new slots are default-constructed.
    void resize(std::size_t n) {
        while (_chunks.size() * kChunk < n) _chunks.push_back(std::make_unique<T[]>(kChunk));
        if (n > _size) _size = n;
    }
    void clear() {
        _chunks.clear();
        _size = 0;
    }

private:
    std::vector<std::unique_ptr<T[]>> _chunks;
    std::size_t _size = 0;
};

struct TweenEngine {
    static inline SlotArray<TweenHot> hot;
    static inline SlotArray<TweenCold> cold;
    static inline SlotArray<SequenceSlot> seqs;
    static inline std::vector<std::uint32_t> freeTweens;
    static inline std::vector<std::uint32_t> freeSeqs;
    static inline std::vector<Ref> active;  // start order
    // Beside each entry of active, its tween's slot (null for a sequence): the frame update
    // reaches it without going through the pool's chunks.
    static inline std::vector<TweenHot*> activeSlots;
    static inline int updating = 0;
    static inline bool initialised = false;
    // Something was killed or moved into a sequence since the last compaction.
    static inline bool needsCompact = false;

    static constexpr int kInitialTweens = Tweens::kInitialTweenCapacity;
    static constexpr int kInitialSeqs = Tweens::kInitialSequenceCapacity;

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

    static TweenCore* LiveCore(const Ref& r) {
        TweenCore* c = Core(r);
        return c && !c->killed ? c : nullptr;
    }

    static TweenExtra& Extra(const Ref& r) { return r.seq ? seqs[r.index].extra : cold[r.index].extra; }

    static Ref RefOf(const Tween& t) { return Ref{t._isSequence, t._index, t._generation}; }

    static void Fire(const std::function<void()>& cb) {
        if (cb) {
            auto copy = cb;  // the callback may replace itself
            copy();
        }
    }

    static bool TargetDead(const TweenCore& c) { return c.targetId != 0 && !Object::IsAlive(c.targetId); }

    struct LoopPlace {
        int loopIndex;       // the loop being played
        double cycle;        // seconds into it
        int completed;       // loops finished
        bool atEnd;
    };

    // Pools (tween_pool.cpp).
    static void Init();
    // The first tween or sequence made hooks the engine's reset, which clears them (they play
    // in the frame's tween phase, platform/frame/frame_systems.h).
    static void JoinFrame();
    static Ref NewTween();
    static Ref NewSequence();
    static double StepLength(const Ref& r);
    static void FreeSlot(const Ref& r);
    // Drops killed tweens from the update list and frees their slots (never mid-update).
    static void Compact();
    static void Reset();

    // Playing (tween_playback.cpp).
    static void Startup(std::uint32_t i);
    static void Apply(std::uint32_t i, float e, int loopIndex);
    static LoopPlace Place(const TweenCore& c, double local);
    // Moves a tween or sequence to `pos` and gives its time past the delay in `local`; false
    // while it waits out a delay it has not yet started from (nothing to play).
    static bool MoveTo(TweenCore& c, double pos, double& local) {
        c.position = pos;
        local = pos - c.delay;
        if (!(local < 0.0)) return true;
        local = 0.0;
        return c.started;
    }
    static void RenderTween(std::uint32_t i, double pos, bool fire);
    static void FinishRender(const Ref& r, TweenCore& c, TweenExtra& x, const LoopPlace& p, bool fire);
    static void Render(const Ref& r, double pos, bool fire);
    static void KillChildren(const Ref& r);
    static void CompleteNow(const Ref& r);
    static void KillNow(const Ref& r, bool complete, bool quiet);
    static void Update(float dt, float udt);

    // Sequences (sequence.cpp).
    static void MoveTimeline(std::uint32_t si, double from, double to, bool fire);
    // Back to the start of the timeline for a restarted loop: start values, no callbacks.
    static void RewindTimeline(std::uint32_t si);
    static void RenderSequence(std::uint32_t si, double pos, bool fire);
};

}  // namespace sc
