#pragma once
// The builders of the game's screens and of the persistent layer (the transition overlay and the
// popup canvas with every popup) that the start-up scene makes once.
#include <cstdint>
#include <optional>
#include <string>

namespace sc {

class AccessibilityPageController;
class TopLabelsController;
class Transform;
class GameObject;

// Relabels every screen when the settings change the language.
void ConnectScreens();
// The start-up scene: the managers, then the loading routine that opens the home screen.
void BuildStartupScene();
void BuildHomeScreen();
// The play screen: one day from the account's next rule set.
void BuildGameScreen();
// A bot that plays the days of the play screens built from now on (none: the player plays).
struct GameScreenAutoplay {
    float accuracy = 0.95f;
    float reaction = 0.4f;
    std::uint64_t seed = 1;
};
void SetGameScreenAutoplay(std::optional<GameScreenAutoplay> autoplay);
const std::optional<GameScreenAutoplay>& GameScreenAutoplayOptions();
void BuildOutfitScreen();
void BuildMapScreen();
// The long-lived managers object with the overlay and the popups (once per run).
void BuildPersistentLayer();
// The object that carries them (nullptr before it is built).
GameObject* PersistentManagersObject();
// A windowed run plays sound on the sound card and rumbles the controller.
void SetOpenAudioDevices(bool open);
// The next start-up or direct scene loads the game data again (tests).
void ForgetGameStartedForTests();
// For scenes opened directly (shot, tests): the managers and their data, as the start-up leaves
// them, without its routine.
void EnsureGameStarted();
// The settings' Accessibility page (and its keys page) over the settings paper, shut.
AccessibilityPageController* BuildAccessibilityPage(Transform* paper);
// The block of top labels, as the home screen and the popups show it.
TopLabelsController* BuildTopLabels(Transform* parent, bool withParticles);
// After a language change: every marked label takes its new text, and every text the new font.
void RelabelEverything();
// The popups `shot --popup` can show, and the request for one with sample data; false when the
// name is unknown.
const char* const* PopupNames();
bool RequestPopupByName(const std::string& name);

}  // namespace sc
