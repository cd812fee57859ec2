/*
 * Applies a one-off set-up when the play screen starts, and only if the global tutorial switch is
 * on. Listed objects are switched off and then on, the children of the ingredient panel are
 * trimmed and shifted, and a second later the camera is pinned. The delayed step carries a tag
 * made from the instance id, so OnDestroy can cancel it.
 */
#include "screens/day/tutorial_mode_helper.h"

#include "persistence/global_settings.h"
#include "platform/tween/tween.h"
#include "widgets/camera_controller.h"

namespace sc {

void TutorialModeHelper::Start() {
    if (!GlobalSettings::IS_TUTORIAL_MODE_ON) return;
    for (GameObject* go : disable)
        if (go) go->SetActive(false);
    // Runs after the disable list, so an object named in both ends up active.
    for (GameObject* go : enable)
        if (go) go->SetActive(true);
    if (ingredientPanel) {
        const int n = ingredientPanel->childCount();
        for (int i = 0; i < n; ++i) {
            Transform* child = ingredientPanel->GetChild(i);
            // With a count of 4, children 2 to 6 keep their state; 3 to 6 move 285 to the left
            // while 2 stays where it was.
            if (i <= 1 || i >= ingredientCountToShow + 3) child->gameObject()->SetActive(false);
            if (i >= 3) child->SetLocalPosition(child->localPosition() - Vector3{190 * 1.5f, 0, 0});
        }
    }
    Handle<TutorialModeHelper> self(this);
    Tweens::DelayedCall(1.0f, [self] {
        TutorialModeHelper* h = self.Get();
        if (!h || !h->cameraController) return;
        h->cameraController->SetEnabled(false);
        h->cameraController->transform()->SetPosition(h->cameraPos);
    }).SetId(TweenTag(GetInstanceID(), "_TUTORIAL_MODE"));
}

void TutorialModeHelper::OnDestroy() { Tweens::Kill(TweenTag(GetInstanceID(), "_TUTORIAL_MODE")); }

}  // namespace sc
