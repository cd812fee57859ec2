#pragma once
// The developer panel's overlay: a canvas drawn above every screen with the recipe and level
// texts, the level buttons, the quest and progress buttons, the four sliders (coins, gems,
// experience, time scale) and one switch per effect.
namespace sc {

class DevPanel;
class GameObject;

// Builds the panel, hidden, on `owner`: the persistent managers object in the game, so that it
// lives through every screen change. F1 or four quick taps in the top-left corner then show it.
// The overlay answers the pointer through the current screen's event system.
DevPanel* AddDevPanel(GameObject* owner);

// The template of one labelled switch (an AutoToggle), 500 x 70 canvas units.
GameObject* BuildDevPanelToggle();

}  // namespace sc
