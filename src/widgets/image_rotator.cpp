/*
 * Plays one tagged sequence that turns the icon and squeezes it, with isRunning blocking a second
 * start until the sequence clears it. initialScale is the size the squeeze returns to, so the
 * scaled SetSprite updates it too.
 */
#include "widgets/image_rotator.h"

#include "platform/tween/tween.h"

namespace sc {

void ImageRotator::Awake() {
    if (!image) image = GetComponent<Image>();
    initialScale = transform()->localScale();
}

void ImageRotator::OnDisable() {
    Tweens::Kill(TweenTag(gameObject()->GetInstanceID(), "_ROTATE"));
    // Killing the sequence can keep its callback from running, so the flag is cleared here or the
    // icon could not spin again.
    isRunning = false;
}

void ImageRotator::StartAnimation() {
    if (isRunning) return;
    isRunning = true;
    Transform* t = transform();
    Handle<ImageRotator> self(this);
    const float from = t->localRotation();
    Sequence s = Tweens::NewSequence();
    // The turn takes 0.6 s and ends at the starting angle less 360, which looks the same. The
    // squeeze runs from 0.44 to 0.52 and the release ends with the turn at 0.60. The flag clears
    // at 0.9, so for 0.3 s after the turn new starts are still ignored.
    s.Append(Tweens::LocalRotate(t, from - 360, 0.6f).SetEase(Ease::OutBack, 1.5f))
        .Insert(0.44f, Tweens::Scale(t, initialScale * 0.8f, 0.08f).SetEase(Ease::InSine))
        .Insert(0.52f, Tweens::Scale(t, initialScale, 0.08f).SetEase(Ease::OutSine))
        .InsertCallback(0.9f,
                        [self] {
                            if (ImageRotator* r = self.Get()) r->isRunning = false;
                        })
        .SetId(TweenTag(gameObject()->GetInstanceID(), "_ROTATE"))
        .SetTarget(t);
}

void ImageRotator::SetSprite(const Sprite& sprite, float scale) {
    initialScale = {scale, scale, scale};
    transform()->SetLocalScale(initialScale);
    SetSprite(sprite);
}

void ImageRotator::SetSprite(const Sprite& sprite) {
    if (!image) return;
    image->sprite = sprite;
    image->SetNativeSize();
}

}  // namespace sc
