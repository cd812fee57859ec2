#pragma once
// The start-up scene's one job: load the settings, the texts of the chosen language and the game
// data, then open the home screen through the transition overlay.
#include <functional>
#include <string>

#include "platform/core/game_object.h"

namespace sc {

class StartupManager : public Behaviour {
public:
    // Runs right after the game data is loaded, before the first screen is asked for (the
    // builder adds the sound managers here, which read the account's day when they start).
    std::function<void()> onDataLoaded;
    // Runs right after the settings are read (a language chosen on the command line goes in here).
    std::function<void()> onSettingsLoaded;
    std::string firstSceneName = "HomeScreen";

    bool isFinished() const { return _isFinished; }

protected:
    void Start() override;

private:
    Routine Run();
    bool _isFinished = false;
};

}  // namespace sc
