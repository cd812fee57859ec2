/*
 * Builds the interface's small tween effects, where each one is known by a tag made of the
 * object's instance id and a suffix. An effect passes through Begin, which stops the previous run
 * of the same effect on that object and records the tag, so repeated calls replace each other
 * while different effects can overlap. Kill stops one effect by the same tag, and KillAll works
 * through the recorded list. The returned seconds let a caller time what follows; they leave out
 * the delay, which the caller has to add.
 */
#include "widgets/my_animations.h"

#include <algorithm>
#include <memory>

#include "audio/haptic_and_sound_manager.h"
#include "persistence/accessibility_settings.h"
#include "platform/core/game_object.h"

namespace sc {

std::vector<std::string>& MyAnimations::IDs() {
    static std::vector<std::string> ids;
    return ids;
}

TweenTag MyAnimations::Tag(const Transform* object, const std::string& suffix) {
    const int id = object && object->gameObject() ? object->gameObject()->GetInstanceID() : 0;
    return TweenTag(id, suffix);
}

// Must come before the new tween is built, since the kill goes by tag and would take the new one
// too. The text is recorded once per tag however often the effect runs, and the list grows until
// KillAll empties it.
TweenTag MyAnimations::Begin(const Transform* object, const std::string& suffix) {
    TweenTag tag = Tag(object, suffix);
    Tweens::Kill(tag);
    auto& ids = IDs();
    const std::string text = tag.ToString();
    if (std::find(ids.begin(), ids.end(), text) == ids.end()) ids.push_back(text);
    return tag;
}

float MyAnimations::ScaleShake(Transform* object, float delay, float minScale, float maxScale) {
    if (!object) return 0;
    TweenTag tag = Begin(object, SCALE_SHAKE);
    if (AccessibilitySettings::reducedMotion) {
        // No bounce: the end size after the same wait, so what follows keeps its timing.
        Tweens::DelayedCall(delay, [h = Handle<Transform>(object), maxScale] {
            if (Transform* t = h.Get()) t->SetLocalScale({maxScale, maxScale, 1});
        }).SetId(tag);
        return 1.05f;
    }
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(delay)
        .Append(Tweens::Scale(object, minScale, 0.05f).SetEase(Ease::InOutSine))
        .Append(Tweens::Scale(object, maxScale, 1.0f).SetEase(Ease::OutElastic, 1.3f))
        .SetId(tag)
        .SetTarget(object);
    // 0.05 s down plus 1 s of elastic return.
    return 1.05f;
}

float MyAnimations::ScaleLoopAndShake(Transform* object, float duration, float delay, float minScale,
                                      float maxScale) {
    if (!object) return duration;
    TweenTag tag = Begin(object, SCALE_LOOP_AND_SHAKE);
    Handle<Transform> target(object);
    // Filled by the first callback and read by the second: the loop does not exist yet when these
    // lambdas are made, so they share a slot for it.
    auto loop = std::make_shared<Tween>();
    Sequence start = Tweens::NewSequence();
    start.AppendInterval(delay)
        .AppendCallback([target, tag, loop, minScale, maxScale] {
            Transform* t = target.Get();
            if (!t) return;
            // Runs beside the outer sequence, not inside it: a loop without end would never let
            // the closing steps begin. With delay 0.5 and duration 2 it pulses from 0.5 to 2.5 s,
            // ten rounds of 0.2 s.
            Sequence l = Tweens::NewSequence();
            l.Append(Tweens::Scale(t, minScale, 0.1f).SetEase(Ease::InOutSine))
                .Append(Tweens::Scale(t, maxScale, 0.1f).SetEase(Ease::InOutSine))
                .SetLoops(-1)
                .SetId(tag)
                .SetTarget(t);
            *loop = l;
        })
        .AppendInterval(duration)
        .AppendCallback([target, tag, loop, minScale, maxScale] {
            // Stopped through its own handle because the outer sequence, still running this
            // callback, bears the same tag. The kill comes before the target check, so it happens
            // even when the target is gone.
            loop->Kill();
            Transform* t = target.Get();
            if (!t) return;
            t->SetLocalScale({minScale, minScale, 0});
            Tweens::Scale(t, maxScale, 1.5f).SetEase(Ease::OutElastic, 1.2f).SetId(tag);
        })
        .SetId(tag)
        .SetTarget(object);
    // The 1.5 s elastic settling at the end is not counted.
    return duration;
}

namespace {
// The rest position comes from the caller and is not read from the object, so a call that
// interrupts a running nudge still ends in the right place. With defaultPos 100 and delta 20 it
// goes to 120 in 0.1 s and is back at 100 after 0.3 s more.
float Offset(Transform* object, const TweenTag& tag, float delay, float defaultPos, float delta, bool x) {
    auto move = [&](float to, float seconds) {
        return x ? Tweens::LocalMoveX(object, to, seconds) : Tweens::LocalMoveY(object, to, seconds);
    };
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(delay)
        .Append(move(defaultPos + delta, 0.1f).SetEase(Ease::OutSine))
        .Append(move(defaultPos, 0.3f).SetEase(Ease::OutBack))
        .SetId(tag)
        .SetTarget(object);
    return 0.4f;
}
}  // namespace

float MyAnimations::OffsetX(Transform* object, float delay, float defaultPos, float delta) {
    if (!object) return 0;
    return Offset(object, Begin(object, OFFSET_X), delay, defaultPos, delta, true);
}

float MyAnimations::OffsetY(Transform* object, float delay, float defaultPos, float delta) {
    if (!object) return 0;
    return Offset(object, Begin(object, OFFSET_Y), delay, defaultPos, delta, false);
}

// The callback runs 0.1 s after the delay, when the icon is at minScale, so a change of picture is
// least visible there. With a null object it is not called at all.
float MyAnimations::IconSwap(Transform* object, float delay, float minScale, float maxScale,
                             std::function<void()> callback) {
    if (!object) return 0;
    TweenTag tag = Begin(object, ICON_SWAP);
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(delay)
        .Append(Tweens::Scale(object, minScale, 0.1f).SetEase(Ease::OutSine))
        .AppendCallback([callback = std::move(callback)] {
            if (callback) callback();
        })
        .Append(Tweens::Scale(object, maxScale, 0.3f).SetEase(Ease::OutBack))
        .SetId(tag)
        .SetTarget(object);
    return 0.4f;
}

// Grows by 3 ms per unit on top of 0.1 s: 0 to 100 takes 0.4 s, and 0 to 1000 would take 3.1 s but
// for maxDuration. Falling counts shorten it instead, and a drop of 34 or more gives 0. A negative
// maxDuration is raised to 0 because clamp needs its bounds in order.
float MyAnimations::CounterDuration(double current, std::int64_t to, float maxDuration) {
    const double d = (static_cast<double>(to) - current) * 0.003 + 0.1;
    return static_cast<float>(std::clamp(d, 0.0, static_cast<double>(std::max(0.0f, maxDuration))));
}

float MyAnimations::Counter(Transform* label, Transform* icon, float delay, std::function<double()> getter,
                            std::function<void(double)> setter, std::int64_t to, float maxDuration,
                            bool withHaptic, float minScale, float maxScale) {
    if (!getter || !setter) return 0;
    const float duration = CounterDuration(getter(), to, maxDuration);
    // With nothing to animate the value is set at once, without the delay, though the caller still
    // gets the duration it would have taken.
    if (!label) {
        setter(static_cast<double>(to));
        return duration;
    }
    // The icon's tweens take this tag too, so killing COUNTER on the label stops both.
    TweenTag tag = Begin(label, COUNTER);
    Handle<Transform> labelH(label), iconH(icon);
    Sequence start = Tweens::NewSequence();
    start.AppendInterval(delay)
        .AppendCallback([=] {
            Transform* l = labelH.Get();
            if (!l) return;
            auto pulse = [&](Transform* t, bool tick) {
                Sequence p = Tweens::NewSequence();
                p.Append(Tweens::Scale(t, minScale, 0.07f).SetEase(Ease::InOutSine));
                // Sits between shrinking and growing, so the cue sounds once per 0.14 s pulse. The
                // label's pulse passes false, which keeps the two from ticking together; without
                // an icon the count is silent.
                if (tick) p.AppendCallback([] { HapticAndSoundManager::Counter(); });
                p.Append(Tweens::Scale(t, maxScale, 0.07f).SetEase(Ease::InOutSine))
                    .SetLoops(-1)
                    .SetId(tag)
                    .SetTarget(t);
                return Tween(p);
            };
            Tween labelLoop = pulse(l, false);
            Tween iconLoop = iconH.Get() ? pulse(iconH.Get(), withHaptic) : Tween();
            // The value moves from where it stands when the count begins.
            const double from = getter();
            // Tweens a fraction and not the value itself: from 200 to 300, k = 0.5 sets 250. At k
            // = 1 the target is passed on directly, so float rounding in k cannot leave the count
            // beside it.
            Tweens::To([] { return 0.0f; },
                       [=](float k) { setter(k >= 1.0f ? static_cast<double>(to) : from + (to - from) * k); },
                       1.0f, duration)
                .SetEase(Ease::OutSine)
                .SetId(tag)
                .SetTarget(l)
                .OnComplete([=]() mutable {
                    setter(static_cast<double>(to));
                    // The endless pulses must stop before the closing scale, or they would fight
                    // over the same transform. That last elastic settling takes 1.5 s beyond the
                    // returned duration.
                    labelLoop.Kill();
                    iconLoop.Kill();
                    if (Transform* lt = labelH.Get()) {
                        lt->SetLocalScale({minScale, minScale, minScale});
                        Tweens::Scale(lt, maxScale, 1.5f).SetEase(Ease::OutElastic, 1.25f).SetId(tag);
                    }
                    if (Transform* it = iconH.Get()) {
                        it->SetLocalScale({minScale, minScale, minScale});
                        Tweens::Scale(it, maxScale, 1.5f).SetEase(Ease::OutElastic, 1.7f).SetId(tag);
                    }
                });
        })
        .SetId(tag)
        .SetTarget(label);
    return duration;
}

void MyAnimations::Kill(const Transform* object, const std::string& suffix) {
    if (object) Tweens::Kill(Tag(object, suffix));
}

void MyAnimations::KillAll() {
    // The tags are rebuilt from their text, so this works without touching the objects, which may
    // be gone by now.
    for (const std::string& id : IDs()) Tweens::Kill(TweenTag(id));
    IDs().clear();
}

}  // namespace sc
