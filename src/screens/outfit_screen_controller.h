#pragma once
// The outfit screen: coin and gem balances, the pack lists and the store, and the way home.
// Balances count along with every payment, and the rows' price buttons follow them.
#include <vector>

#include "platform/core/game_object.h"

namespace sc {

class CurrencyPanel;
class AnimatedButton;
class OutfitPackController;
class Camera;
class TabButton;

class OutfitScreenController : public Behaviour {
public:
    CurrencyPanel* softCurrencyPanel = nullptr;
    CurrencyPanel* hardCurrencyPanel = nullptr;
    AnimatedButton* backButton = nullptr;
    std::vector<OutfitPackController*> packControllers;
    Camera* mainCamera = nullptr;
    // The plates and the store, one page per tab.
    std::vector<TabButton*> tabButtons;
    std::vector<GameObject*> tabPages;

    void SelectTab(int id);
    int selectedTab() const { return _selectedTab; }

    void OnBackButtonPressed();
    void OnSoftCurrencyChanged();
    void OnHardCurrencyChanged();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void RefreshLists();
    int _selectedTab = 0;
};

}  // namespace sc
