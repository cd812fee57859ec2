#include "screens/popups/ui_paper_skeleton_animation.h"

#include "persistence/global_settings.h"

namespace sc {

void UIPaperSkeletonAnimation::Awake() { _skeleton = GetComponent<InterfaceSkeleton>(); }

void UIPaperSkeletonAnimation::OnEnable() {
    if (!_skeleton || !_skeleton->state()) return;
    if (GlobalSettings::IS_UI_PAPER_SKELETON_ANIMATION_ENABLED) {
        _skeleton->state()->SetAnimation(0, "idle", true);
    } else {
        _skeleton->state()->ClearTracks();
        if (_skeleton->skeleton()) _skeleton->skeleton()->SetToSetupPose();
    }
}

}  // namespace sc
