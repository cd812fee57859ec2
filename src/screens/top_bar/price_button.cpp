/*
 * Shows either a price with its icon or a plain caption, and colours the number by whether the
 * button can be used. The price form shifts the text from the x saved in _textInitialX, while the
 * caption form puts it at 0, so that x has to be saved before either moves it. The interactable
 * methods add the number's colour to what the base class does, and SetBackAlpha hooks into the
 * skeleton's update.
 */
#include "screens/top_bar/price_button.h"

#include <algorithm>

#include "audio/haptic_and_sound_manager.h"
#include "widgets/ui_tweens.h"
#include "widgets/widget_skeleton_names.h"

namespace sc {

void PriceButton::Awake() {
    AnimatedButton::Awake();
    // The text may already have been moved by an UpdatePriceText call made before Awake; the flag
    // keeps that shifted x from being taken as the original.
    if (priceText && !_textPlaced) {
        _textInitialX = priceText->transform()->localPosition().x;
        _textPlaced = true;
    }
}

void PriceButton::OnDestroy() {
    Tweens::Kill(ColorTag());
    if (skeletonGraphic() && _backAlphaHook) skeletonGraphic()->UpdateLocal.Remove(_backAlphaHook);
}

void PriceButton::SetBackAlpha(float alpha) {
    _backAlpha = alpha;
    InterfaceSkeleton* sk = skeletonGraphic();
    if (!sk) return;
    auto apply = [this](SkeletonAnimator& a) {
        if (!a.skeleton()) return;
        if (Slot* back = a.skeleton()->FindSlot(skeletons::button::kSlotButtonBack))
            back->color.a = _backAlpha;
    };
    // One hook is enough: it reads _backAlpha each time it runs, so later calls only change the
    // field. The direct call applies the value without waiting for the next update.
    if (!_backAlphaHook) _backAlphaHook = sk->UpdateLocal.Add(apply);
    apply(*sk);
}

void PriceButton::UpdatePriceText(int price, int currencyId) {
    _price = price;
    _currencyId = currencyId;
    if (currencyIcon) {
        currencyIcon->gameObject()->SetActive(true);
        currencyIcon->sprite =
            currencyId == Currency::HARD_CURRENCY ? hardCurrencySprite : softCurrencySprite;
        currencyIcon->SetNativeSize();
    }
    if (priceText) {
        priceText->alignment = TextAnchor::MiddleRight;
        priceText->SetText(std::to_string(price));
    }
    // Comes last because PlaceText measures the new number and the icon's new size.
    PlaceText();
}

void PriceButton::UpdatePriceText(const std::string& text) {
    _price = 0;
    if (currencyIcon) currencyIcon->gameObject()->SetActive(false);
    if (!priceText) return;
    if (!_textPlaced) {
        _textInitialX = priceText->transform()->localPosition().x;
        _textPlaced = true;
    }
    priceText->alignment = TextAnchor::MiddleCenter;
    priceText->SetText(text);
    Vector3 p = priceText->transform()->localPosition();
    p.x = 0;
    priceText->transform()->SetLocalPosition(p);
}

void PriceButton::PlaceText() {
    if (!priceText) return;
    if (!_textPlaced) {
        _textInitialX = priceText->transform()->localPosition().x;
        _textPlaced = true;
    }
    // Number and icon stay centred together: the text moves left by half of its empty room
    // plus the icon's width.
    const float width = priceText->rectTransform()->rect().width;
    // With a text box 100 wide, a number 40 wide and a 30 wide icon at scale 1, the shift is 0.5 *
    // (60 + 27) = 43.5 to the left. A number wider than the box counts as no empty room.
    const float empty = std::clamp(width - priceText->preferredWidth(), 0.0f, width);
    float iconWidth = 0;
    if (currencyIcon && currencyIcon->gameObject()->activeSelf())
        iconWidth = currencyIcon->rectTransform()->rect().width * currencyIcon->transform()->localScale().x;
    Vector3 p = priceText->transform()->localPosition();
    p.x = _textInitialX - 0.5f * (empty + 0.9f * iconWidth);
    priceText->transform()->SetLocalPosition(p);
}

void PriceButton::SetInteractable(bool interactable) {
    AnimatedButton::SetInteractable(interactable);
    if (priceText) priceText->color = interactable ? defaultTextColor : unavailableTextColor;
}

void PriceButton::UpdateInteractable(bool interactable, bool withAnim, bool forceAnimation) {
    if (interactable == _isInteractable && !forceAnimation) return;
    // Read before the base call, so that the tint starts from the colour on screen even if that
    // call sets the final one through SetInteractable.
    const Color from = priceText ? priceText->color : defaultTextColor;
    AnimatedButton::UpdateInteractable(interactable, withAnim, forceAnimation);
    if (!priceText) return;
    const Color to = interactable ? defaultTextColor : unavailableTextColor;
    Tweens::Kill(ColorTag());
    if (!withAnim) {
        priceText->color = to;
        return;
    }
    priceText->color = from;
    UiTweens::Tint(priceText, to, 0.4f).SetId(ColorTag());
}

void PriceButton::PlayHapticAndSound() { HapticAndSoundManager::PriceButton(); }

}  // namespace sc
