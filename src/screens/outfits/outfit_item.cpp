/*
 * Draws one plate slot as locked or open and plays its unlocking. SetData sets the state at once,
 * while RunUnlockAnimation reveals the colours after a short delay and wiggles the icon around the
 * rotation saved in Awake.
 */
#include "screens/outfits/outfit_item.h"

namespace sc {

void OutfitItem::Awake() {
    if (icon) _iconInitialRotation = icon->transform()->localRotation();
}

void OutfitItem::StopAnimations() {
    Tweens::Kill(Tag());
    if (icon) Tweens::KillTarget(icon->transform());
}

void OutfitItem::ShowLocked(bool locked) {
    _showsLocked = locked;
    if (questionMark) questionMark->SetActive(locked);
    if (icon) icon->color = locked ? lockedColor : Color::white();
}

void OutfitItem::SetData(const OutfitData* outfit, const Sprite& iconSprite) {
    _outfit = outfit;
    _id = outfit ? outfit->id : -1;
    if (icon) {
        icon->gameObject()->SetActive(true);
        icon->sprite = iconSprite;
        // A wiggle stopped halfway leaves the icon tilted, so a reused slot is set straight again.
        icon->transform()->SetLocalRotation(_iconInitialRotation);
    }
    ShowLocked(!outfit || outfit->isLocked);
}

void OutfitItem::RunUnlockAnimation() {
    // The handle lets the delayed call notice that the item is gone.
    Handle<OutfitItem> self(this);
    Tweens::DelayedCall(0.2f, [self] {
        if (self) self->ShowLocked(false);
    }).SetId(Tag());
    if (!icon) return;
    Transform* t = icon->transform();
    const float a = _iconInitialRotation;
    Sequence s = Tweens::NewSequence();
    // Two swings of 0.5 s each: from rotation 10 to 14 and back, twice, ending where it began.
    for (int i = 0; i < 2; ++i) {
        s.Append(Tweens::LocalRotate(t, a + 4, 0.25f).SetEase(Ease::InOutSine));
        s.Append(Tweens::LocalRotate(t, a, 0.25f).SetEase(Ease::InOutSine));
    }
    s.SetId(Tag());
}

}  // namespace sc
