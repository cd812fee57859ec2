#pragma once
// Presentation mode of the play screen (for recording the tutorial clips): hides what a clip
// should not show, keeps a few ingredient buttons and holds the camera still.
#include <vector>

#include "platform/core/game_object.h"

namespace sc {

class CameraController;

class TutorialModeHelper : public Behaviour {
public:
    std::vector<GameObject*> disable;
    std::vector<GameObject*> enable;
    Transform* ingredientPanel = nullptr;  // parent of the ingredient buttons
    int ingredientCountToShow = 4;
    CameraController* cameraController = nullptr;
    Vector3 cameraPos{0, 10.3f, 0};

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace sc
