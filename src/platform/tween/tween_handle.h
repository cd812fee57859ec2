#pragma once
// The handle of one tween or sequence (class Tween): its settings, callbacks and controls.
// Most code includes platform/tween/tween.h, which brings the whole library.
#include <cstdint>
#include <functional>

#include "platform/core/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_tag.h"

namespace sc {

enum class LoopType { Restart, Yoyo, Incremental };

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

}  // namespace sc
