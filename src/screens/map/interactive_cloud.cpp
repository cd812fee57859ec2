/*
 * Gives a map cloud random variety once, at Awake: looping drift, breathing scale and fading when
 * the setting allows, otherwise a fixed random size and opacity. The tweens share one tag.
 */
#include "screens/map/interactive_cloud.h"

#include "persistence/global_settings.h"
#include "platform/core/random.h"
#include "platform/tween/tween.h"
#include "screens/map/point_of_view_reactor.h"

namespace sc {

void InteractiveCloud::Awake() {
    if (!image) image = GetComponent<Image>();
    if (!image) return;
    Transform* t = image->transform();
    _initialScale = t->localScale();
    const TweenTag tag(GetInstanceID());
    auto sign = [] { return Random::Range(0, 2) == 0 ? -1.0f : 1.0f; };
    auto duration = [] { return Random::Range(2.5f, 7.5f); };
    if (GlobalSettings::IS_MAP_CLOUDS_ANIMATION_ENABLED) {
        const Vector3 p = t->localPosition();
        // With moveX at 100 the cloud swings between its start and a point 25 to 100 units to one
        // side. Each tween draws its own duration, so the motions drift out of step.
        Tweens::LocalMoveX(t, p.x + moveX * Random::Range(0.25f, 1.0f) * sign(), duration())
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetId(tag);
        Tweens::LocalMoveY(t, p.y + moveY * Random::Range(0.25f, 1.0f) * sign(), duration())
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetId(tag);
        Tweens::Scale(t, _initialScale * Random::Range(0.8f, 0.9f), duration())
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetId(tag);
        // The getter and setter outlive this call, so they check the handle in case the image is
        // gone.
        Handle<Image> h(image);
        Tweens::To([h] { return h ? h->color : Color::white(); },
                   [h](Color c) {
                       if (h) h->color = c;
                   },
                   Color{1, 1, 1, Random::Range(0.6f, 0.75f)}, duration())
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetId(tag);
    } else {
        t->SetLocalScale(_initialScale * Random::Range(0.8f, 0.9f));
        image->color = Color{1, 1, 1, Random::Range(0.75f, 0.95f)};
    }
    if (pointOfViewReactor)
        pointOfViewReactor->SetEnabled(GlobalSettings::IS_MAP_CLOUDS_POINT_OF_VIEW_REACTOR_ENABLED);
}

// Loops of -1 never end by themselves, so they must be killed here.
void InteractiveCloud::OnDestroy() { Tweens::Kill(TweenTag(GetInstanceID())); }

}  // namespace sc
