#pragma once
// Tweens: timed changes of a value through a getter and a setter, with an easing curve,
// delays, loops and callbacks; sequences that place tweens, intervals and callbacks on one
// timeline. Tweens are updated once a frame, in the order they were started, after timers.
//
//   Tweens::LocalMoveY(t, -0.4f, 0.35f).SetEase(Ease::OutSine).SetId(tag);
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::ScaleX(t, 0.95f, 0.25f).SetEase(Ease::OutSine))
//    .Append(Tweens::ScaleX(t, 1.0f, 2.5f).SetEase(Ease::OutElastic, 1.5f))
//    .SetId(tag);
//   Tweens::Kill(tag);                       // or Kill(tag, true) to finish at once
//
// The start value is read from the getter when the tween starts (after its delay), or, in a
// sequence, when the sequence's time first reaches it. A tween with a target object (every
// shortcut has one) stops silently once that object is destroyed. Handles of finished or
// killed tweens stay safe to use: they do nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/color.h"
#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace sc {

class Transform;

enum class LoopType { Restart, Yoyo, Incremental };

// A tween's tag: a number, a text, or a number followed by a suffix (a text). Number 7 and
// text "7" are different tags; TweenTag(7, "_SCALE") equals TweenTag("7_SCALE").
class TweenTag {
public:
    TweenTag() = default;
    TweenTag(int number) : _kind(Kind::Number), _number(number) {}                 // NOLINT
    TweenTag(long long number) : _kind(Kind::Number), _number(number) {}           // NOLINT
    TweenTag(std::string text) : _kind(Kind::Text), _text(std::move(text)) {}      // NOLINT
    TweenTag(const char* text) : _kind(Kind::Text), _text(text ? text : "") {}     // NOLINT
    TweenTag(long long number, std::string_view suffix)
        : _kind(Kind::Text), _text(std::to_string(number) + std::string(suffix)) {}

    bool empty() const { return _kind == Kind::None; }
    bool operator==(const TweenTag& o) const {
        return _kind == o._kind && (_kind != Kind::Number || _number == o._number) &&
               (_kind != Kind::Text || _text == o._text);
    }
    std::string ToString() const { return _kind == Kind::Number ? std::to_string(_number) : _text; }

private:
    enum class Kind : std::uint8_t { None, Number, Text };
    Kind _kind = Kind::None;
    long long _number = 0;
    std::string _text;
};

// A handle to a running tween or sequence.
class Tween {
public:
    Tween() = default;

    // Alive: not yet killed (a completed tween is killed unless auto-kill is off).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsSequence() const { return _isSequence; }

    Tween& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = kDefaultPeriod);
    Tween& SetDelay(float seconds);
    // loops < 0: forever. A loop is one run of the duration.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is added to the start value.
    Tween& SetRelative(bool relative = true);
    // The duration becomes a speed in units per second.
    Tween& SetSpeedBased(bool speedBased = true);
    Tween& SetId(const TweenTag& tag);
    Tween& SetTarget(const Object* target);
    Tween& SetTarget(const void* target);
    // Unscaled tweens ignore the game's time scale.
    Tween& SetUpdate(bool unscaled);
    Tween& SetTimeScale(float scale);
    // Off: the tween stays (completed, paused at its end) until killed.
    Tween& SetAutoKill(bool autoKill);

    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    float timeScale() const;
    float delay() const;
    // One loop (0 for a speed-based tween before it starts).
    float duration() const;
    // Time played so far, delay excluded, loops included.
    float elapsed() const;
    int completedLoops() const;
    const TweenTag& tag() const;

    // Complete: jump to the end, firing the remaining callbacks and OnComplete.
    void Complete();
    // Kill: stop now (OnKill fires); with complete=true, Complete first.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // Back to the start (delay included) and playing.
    void Restart();
    // Jumps to `seconds` of play time (delay excluded).
    void Goto(float seconds);

    bool operator==(const Tween& o) const {
        return _isSequence == o._isSequence && _index == o._index && _generation == o._generation;
    }

protected:
    friend class Tweens;
    friend struct TweenEngine;
    friend class Sequence;
    Tween(bool isSequence, std::uint32_t index, std::uint32_t generation)
        : _isSequence(isSequence), _index(index), _generation(generation) {}
    bool _isSequence = false;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;  // 0: no tween
};

// A timeline of tweens, intervals and callbacks. Steps are added before it starts (before the
// tween update that follows its creation); a tween put into a sequence no longer plays on its
// own. A step's own delay is part of its place on the timeline.
class Sequence : public Tween {
public:
    Sequence() = default;
    Sequence& Append(Tween tween);
    // Starts together with the last tween appended or inserted.
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& Prepend(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // The common settings, returning the sequence for chaining.
    Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
    Sequence& SetId(const TweenTag& tag) { Tween::SetId(tag); return *this; }
    Sequence& SetTarget(const Object* target) { Tween::SetTarget(target); return *this; }
    Sequence& SetUpdate(bool unscaled) { Tween::SetUpdate(unscaled); return *this; }
    Sequence& OnComplete(std::function<void()> cb) { Tween::OnComplete(std::move(cb)); return *this; }
    Sequence& OnKill(std::function<void()> cb) { Tween::OnKill(std::move(cb)); return *this; }

private:
    friend class Tweens;
    friend struct TweenEngine;
    Sequence(std::uint32_t index, std::uint32_t generation) : Tween(true, index, generation) {}
};

class Tweens {
public:
    static inline Ease defaultEase = Ease::OutQuad;

    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                    float duration);
    // Calls `callback` after `delay` (a tween with nothing to change).
    static Tween DelayedCall(float delay, std::function<void()> callback, bool unscaled = false);
    static Sequence NewSequence();

    // Shortcuts on transforms; each tween's target is the transform.
    static Tween Move(Transform* t, Vector3 to, float duration);
    static Tween MoveX(Transform* t, float to, float duration);
    static Tween MoveY(Transform* t, float to, float duration);
    static Tween MoveZ(Transform* t, float to, float duration);
    static Tween LocalMove(Transform* t, Vector3 to, float duration);
    static Tween LocalMoveX(Transform* t, float to, float duration);
    static Tween LocalMoveY(Transform* t, float to, float duration);
    static Tween LocalMoveZ(Transform* t, float to, float duration);
    static Tween Scale(Transform* t, Vector3 to, float duration);
    static Tween Scale(Transform* t, float to, float duration);  // all three axes
    static Tween ScaleX(Transform* t, float to, float duration);
    static Tween ScaleY(Transform* t, float to, float duration);
    // Rotation about Z in degrees, the literal way from the current angle (no wrapping).
    static Tween Rotate(Transform* t, float toDegrees, float duration);
    static Tween LocalRotate(Transform* t, float toDegrees, float duration);
    // Another tween's own time scale.
    static Tween TimeScaleTo(Tween tween, float to, float duration);

    // Colour and alpha of anything with color()/SetColor(Color), or alpha()/SetAlpha(float).
    template <class T>
    static Tween ColorTo(T* target, Color to, float duration) {
        Tween tw = To([target] { return target->color(); }, [target](Color c) { target->SetColor(c); }, to, duration);
        return LinkTarget(tw, target);
    }
    template <class T>
    static Tween Fade(T* target, float toAlpha, float duration) {
        Tween tw;
        if constexpr (requires(T* x) { x->alpha(); x->SetAlpha(0.0f); }) {
            tw = To([target] { return target->alpha(); }, [target](float a) { target->SetAlpha(a); }, toAlpha, duration);
        } else {
            tw = To([target] { return target->color().a; },
                    [target](float a) {
                        Color c = target->color();
                        c.a = a;
                        target->SetColor(c);
                    },
                    toAlpha, duration);
        }
        return LinkTarget(tw, target);
    }

    // Kill top-level tweens and sequences by tag or target; the number killed.
    static int Kill(const TweenTag& tag, bool complete = false);
    static int KillTarget(const void* target, bool complete = false);
    static int KillTarget(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const TweenTag& tag);
    static int Pause(const TweenTag& tag);
    static int Play(const TweenTag& tag);
    static bool IsTweening(const TweenTag& tag);
    static bool IsTweeningTarget(const void* target);

    // Top-level tweens and sequences alive.
    static int ActiveCount();
    static int TweenCapacity();
    static int SequenceCapacity();
    static constexpr int kInitialTweenCapacity = 250;
    static constexpr int kInitialSequenceCapacity = 150;

    // Advances every tween; the engine calls it once a frame with the frame's times.
    static void Update(float deltaTime, float unscaledDeltaTime);
    // Kills everything without callbacks and frees the storage back to its start capacity.
    static void Reset();

private:
    template <class T>
    static Tween LinkTarget(Tween tw, T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            tw.SetTarget(static_cast<const Object*>(target));
        } else {
            tw.SetTarget(static_cast<const void*>(target));
        }
        return tw;
    }
};

}  // namespace sc
