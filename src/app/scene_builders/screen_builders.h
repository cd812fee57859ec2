#pragma once
// The builders of the game's screens and of the persistent layer (the transition overlay and the
// popup canvas with every popup) that the start-up scene makes once.
namespace sc {

class AccessibilityPageController;
class CaptionsController;
class TopLabelsController;
class Transform;
class GameObject;

// The start-up scene: the managers, then the loading routine that opens the home screen.
void BuildStartupScene();
void BuildHomeScreen();
// The play screen: one day from the account's next rule set.
void BuildGameScreen();
void BuildOutfitScreen();
void BuildMapScreen();
// The long-lived managers object with the overlay and the popups (once per run).
void BuildPersistentLayer();
// The object that carries them (nullptr before it is built).
GameObject* PersistentManagersObject();
// The settings' Accessibility page (and its keys page) over the settings paper, shut.
AccessibilityPageController* BuildAccessibilityPage(Transform* paper);
// The captions line over every screen (shown only while captions are on).
CaptionsController* BuildCaptions(Transform* canvas);
// The block of top labels, as the home screen and the popups show it.
TopLabelsController* BuildTopLabels(Transform* parent, bool withParticles);

}  // namespace sc
