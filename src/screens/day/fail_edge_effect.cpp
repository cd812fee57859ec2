#include "screens/day/fail_edge_effect.h"

#include "persistence/accessibility_settings.h"
#include "platform/tween/tween.h"
#include "widgets/ui_tweens.h"

namespace sc {

void FailEdgeEffect::Awake() {
    if (!image) image = GetComponent<Image>();
    if (!image) return;
    _startColor = image->color;
    image->color = _startColor.WithAlpha(0);
}

void FailEdgeEffect::OnDestroy() { Tweens::Kill(Tag()); }

void FailEdgeEffect::Show() {
    if (!image) return;
    Tweens::Kill(Tag());
    Sequence s = Tweens::NewSequence();
    if (AccessibilitySettings::noFlashes) {
        // The calm wash: a faint tint that comes and goes slowly, never a flash.
        s.Append(UiTweens::Fade(image, _startColor.a * 0.3f, 0.35f).SetEase(Ease::InOutSine))
            .Append(UiTweens::Fade(image, 0.0f, 0.9f).SetEase(Ease::InOutSine))
            .SetId(Tag());
        image->color = _startColor.WithAlpha(image->color.a);
        return;
    }
    s.Append(UiTweens::Fade(image, _startColor.a, 0.15f))
        .AppendInterval(0.2f)
        .Append(UiTweens::Fade(image, 0.0f, 0.85f))
        .SetId(Tag());
    // The flash keeps the edge's own colour; only its alpha moves.
    image->color = _startColor.WithAlpha(image->color.a);
}

}  // namespace sc
