#pragma once
// The map screen: the cards, the coin and gem balances (which the price buttons follow), and
// the way home.
#include "platform/core/game_object.h"

namespace sc {

class MapController;
class CurrencyPanel;
class AnimatedButton;
class Camera;

class MapScreenController : public Behaviour {
public:
    MapController* mapController = nullptr;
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

private:
    void OnCurrencyChanged(bool soft);
};

}  // namespace sc
