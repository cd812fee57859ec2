#pragma once
// Sits on the persistent manager object and saves the player's progress when the application
// is paused (focus lost, minimised) or closed, through the account's own pause and quit rules.
#include "platform/core/component.h"

namespace sc {

class AccountLifecycle : public Behaviour {
protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

// Makes the persistent object that carries the lifecycle hooks of the managers (once).
class GameObject;
GameObject* CreateManagersObject();

}  // namespace sc
