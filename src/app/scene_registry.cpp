#include "app/scene_registry.h"

#include "platform/core/scene.h"

namespace sc {

void RegisterScenes() {
    // One line per scene: SceneManager::Register("HomeScreen", BuildHomeScreen);
}

}  // namespace sc
