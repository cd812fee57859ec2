#pragma once
// The start-up scene's one job: run the start-up steps (the settings, the texts of the chosen
// language, the game data, the sound managers, the services), then open the home screen through
// the transition overlay.
#include <string>

#include "platform/core/game_object.h"
#include "screens/shell/startup_steps.h"

namespace sc {

class StartupManager : public Behaviour {
public:
    // What the app puts into the start-up steps (the language override, the sound managers).
    StartupHooks hooks;
    std::string firstSceneName = "HomeScreen";

    bool isFinished() const { return _isFinished; }

protected:
    void Start() override;

private:
    Routine Run();
    bool _isFinished = false;
};

}  // namespace sc
