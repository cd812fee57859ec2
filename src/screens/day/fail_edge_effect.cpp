#include "screens/day/fail_edge_effect.h"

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
    s.Append(UiTweens::Fade(image, _startColor.a, 0.15f))
        .AppendInterval(0.2f)
        .Append(UiTweens::Fade(image, 0.0f, 0.85f))
        .SetId(Tag());
    // The flash keeps the edge's own colour; only its alpha moves.
    image->color = _startColor.WithAlpha(image->color.a);
}

}  // namespace sc
