#pragma once
// The common part of the map and the plates screens: the coin and gem balances, which count
// along with every payment, and the back arrow home. A screen hears of a changed balance
// after its panel has moved (its price buttons follow the balances).
#include "platform/core/game_object.h"

namespace sc {

class CurrencyPanel;
class AnimatedButton;
class Camera;

class BalanceScreenController : public Behaviour {
public:
    CurrencyPanel* softCurrencyPanel = nullptr;
    CurrencyPanel* hardCurrencyPanel = nullptr;
    AnimatedButton* backButton = nullptr;
    Camera* mainCamera = nullptr;

    void OnBackButtonPressed();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    virtual void OnBalanceChanged() {}

private:
    void OnCurrencyChanged(bool soft);
};

}  // namespace sc
