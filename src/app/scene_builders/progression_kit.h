#pragma once
// Builders shared by the quest popup, the achievement list, the outfit screen and the map: bars,
// coin and gem panels, price buttons and check boxes, on top of the screens' small kit.
#include <string>

#include "app/scene_builders/ui_kit.h"

namespace sc {

class ProgressBar;
class CurrencyPanel;
class PriceButton;
class CheckBox;
class QuestPopup;
class AchievementListPanel;

namespace ui {

// A bar with a frame, a tinted fill, a sparkling edge and a label; colour scheme 0 is the
// running colour, 1 the finished one.
ProgressBar* Bar(Transform* parent, Vector2 pos, Vector2 size, float fontSize = 36);
// A coin or gem balance on a rounded back, anchored at `anchor`.
CurrencyPanel* BalancePanel(Transform* parent, const std::string& icon, Vector2 anchor, Vector2 pos);
// A price button `width` wide.
PriceButton* Price(Transform* parent, Vector2 pos, float width = 330);
CheckBox* Check(Transform* parent, Vector2 pos, float size = 100);
// A full-screen button that catches taps, for backs and dismissals.
GameObject* Stretch(const std::string& name, Transform* parent);
// The top bar of the map and the plates screens: the way back home and the coin and gem
// balances, following the window's shape.
struct TopBar {
    AnimatedButton* backButton = nullptr;
    CurrencyPanel* softCurrencyPanel = nullptr;
    CurrencyPanel* hardCurrencyPanel = nullptr;
};
TopBar BackAndBalances(Transform* root);

}  // namespace ui

// The popups of the progression screens on the persistent popup canvas.
QuestPopup* BuildQuestPopup(Transform* parent);
// Over every popup, so that it opens above the settings.
AchievementListPanel* BuildAchievementListPanel(Transform* parent);

}  // namespace sc
