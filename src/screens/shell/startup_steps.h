#pragma once
// The one list of steps that brings the game up, in order: the settings, the language given on
// the command line, the texts of that language, the game data, the sound managers, the game
// services. The start-up scene runs it from its routine; a scene opened directly (shots, tests,
// the simulator) and the console run the same list at once.
#include <functional>

namespace sc {

// What the app puts into the list: the layers below do not know the command line or the sound
// managers' home.
struct StartupHooks {
    // Right after the settings are read: a language chosen on the command line goes in here.
    std::function<void()> languageOverride;
    // Right after the game data is loaded: the sound managers, which read the account's day.
    std::function<void()> audio;
};

// Runs every step in order; a step whose manager or hook is missing does nothing.
void RunStartupSteps(const StartupHooks& hooks);

}  // namespace sc
