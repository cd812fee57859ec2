#pragma once
#include <cstdint>
#include <functional>

#include "platform/tween/tween_handle.h"

namespace sc {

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

}  // namespace sc
