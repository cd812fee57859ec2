#pragma once
// The buy button of plate packs and map places: a skeletal button with the price and a coin or
// gem icon centred together, its number greyed while the player cannot pay.
#include <string>

#include "persistence/currency.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "widgets/animated_button.h"

namespace sc {

class PriceButton : public AnimatedButton {
public:
    Text* priceText = nullptr;
    // A child of the text, standing at its right edge.
    Image* currencyIcon = nullptr;
    Sprite softCurrencySprite;
    Sprite hardCurrencySprite;
    Color defaultTextColor = Color::white();
    Color unavailableTextColor{0.78f, 0.74f, 0.70f, 1};

    void UpdatePriceText(const Currency& currency) { UpdatePriceText(currency.Value, currency.Id); }
    void UpdatePriceText(int price, int currencyId);
    // A caption instead of a price: no icon, the text centred.
    void UpdatePriceText(const std::string& text);
    void UpdateInteractable(bool interactable, bool withAnim, bool forceAnimation = false) override;
    void SetInteractable(bool interactable) override;
    void PlayHapticAndSound() override;
    // The alpha of the back slot alone (the striped rows of a list dim it), held over the
    // enabled and disabled poses that key the slot's colour; price and icon stay opaque.
    void SetBackAlpha(float alpha);
    float backAlpha() const { return _backAlpha; }

    int price() const { return _price; }
    int currencyId() const { return _currencyId; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlaceText();
    TweenTag ColorTag() const { return OwnTag("_PRICE_COLOR"); }

    int _price = 0;
    int _currencyId = Currency::SOFT_CURRENCY;
    float _textInitialX = 0;
    bool _textPlaced = false;
    float _backAlpha = 1;
    int _backAlphaHook = 0;
};

}  // namespace sc
