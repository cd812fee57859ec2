#pragma once
// Named tween presets that make labels and icons shake, bounce, nudge, swap and count. Each
// preset tags its tweens with the animated object's number followed by the preset's suffix
// and first stops whatever ran under that tag, so a preset started again replaces itself.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/transform.h"
#include "platform/tween/tween.h"

namespace sc {

class MyAnimations {
public:
    static inline const std::string SCALE_SHAKE = "_SCALE_SHAKE";
    // The same suffix as SCALE_SHAKE: the two shakes replace each other on one object.
    static inline const std::string SCALE_LOOP_AND_SHAKE = "_SCALE_SHAKE";
    static inline const std::string OFFSET_X = "_OFFSET_X";
    static inline const std::string OFFSET_Y = "_OFFSET_Y";
    static inline const std::string ICON_SWAP = "_ICON_SWAP";
    static inline const std::string COUNTER = "_COUNTER";

    // Every tag a preset has used since the last KillAll.
    static std::vector<std::string>& IDs();

    static TweenTag Tag(const Transform* object, const std::string& suffix);

    static float ScaleShake(Transform* object, float delay, float minScale, float maxScale);
    static float ScaleLoopAndShake(Transform* object, float duration, float delay, float minScale,
                                   float maxScale);
    static float OffsetX(Transform* object, float delay, float defaultPos, float delta);
    static float OffsetY(Transform* object, float delay, float defaultPos, float delta);
    static float IconSwap(Transform* object, float delay, float minScale, float maxScale,
                          std::function<void()> callback);
    // Counts the getter's value to `to` through the setter while label and icon pulse; the
    // icon ticks the Counter cue once a pulse when withHaptic. Returns the count's duration.
    static float Counter(Transform* label, Transform* icon, float delay, std::function<double()> getter,
                         std::function<void(double)> setter, std::int64_t to, float maxDuration,
                         bool withHaptic, float minScale, float maxScale);
    // The duration Counter would take from `current` to `to`.
    static float CounterDuration(double current, std::int64_t to, float maxDuration);

    static void Kill(const Transform* object, const std::string& suffix);
    static void KillAll();

private:
    // Stops the tag's tweens and remembers the tag.
    static TweenTag Begin(const Transform* object, const std::string& suffix);
};

}  // namespace sc
