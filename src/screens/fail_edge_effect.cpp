#include "screens/fail_edge_effect.h"

#include "platform/tween/tween.h"

namespace sc {

namespace {

// Images keep their colour in a field: fade its alpha.
Tween FadeImage(Image* image, float alpha, float duration) {
    Handle<Image> h(image);
    return Tweens::To([h] { return h ? h->color.a : 0.0f; },
                      [h](float a) {
                          if (h) h->color.a = a;
                      },
                      alpha, duration)
        .SetTarget(image);
}

}  // namespace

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
    s.Append(FadeImage(image, _startColor.a, 0.15f))
        .AppendInterval(0.2f)
        .Append(FadeImage(image, 0.0f, 0.85f))
        .SetId(Tag());
    // The flash keeps the edge's own colour; only its alpha moves.
    image->color = _startColor.WithAlpha(image->color.a);
}

}  // namespace sc
