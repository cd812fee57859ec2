#pragma once
// Making tweens and acting on the playing ones by tag or target (class Tweens).
#include <functional>
#include <type_traits>

#include "platform/core/color.h"
#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_tag.h"

namespace sc {

class Transform;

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
