#pragma once
// The outfit screen: coin and gem balances, the pack lists and the store, and the way home.
// Balances count along with every payment, and the rows' price buttons follow them.
#include <vector>

#include "screens/top_bar/balance_screen_controller.h"

namespace sc {

class OutfitPackController;
class TabButton;

class OutfitScreenController : public BalanceScreenController {
public:
    std::vector<OutfitPackController*> packControllers;
    // The plates and the store, one page per tab.
    std::vector<TabButton*> tabButtons;
    std::vector<GameObject*> tabPages;

    void SelectTab(int id);
    int selectedTab() const { return _selectedTab; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnBalanceChanged() override;

private:
    int _selectedTab = 0;
};

}  // namespace sc
