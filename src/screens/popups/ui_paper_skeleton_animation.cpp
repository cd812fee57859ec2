/*
 * Starts or clears the idle loop whenever the paper is enabled and sets its speed on each update.
 * A changed setting therefore shows at the next enabling.
 */
#include "screens/popups/ui_paper_skeleton_animation.h"

#include "persistence/global_settings.h"
#include "platform/render/frame_renderer.h"

namespace sc {

void UIPaperSkeletonAnimation::Awake() { _skeleton = GetComponent<InterfaceSkeleton>(); }

void UIPaperSkeletonAnimation::OnEnable() {
    if (!_skeleton || !_skeleton->state()) return;
    if (GlobalSettings::IS_UI_PAPER_SKELETON_ANIMATION_ENABLED) {
        _idle = _skeleton->state()->SetAnimation(0, "idle", true);
    } else {
        // Dropping the entry also makes Update do nothing.
        _idle.reset();
        _skeleton->state()->ClearTracks();
        if (_skeleton->skeleton()) _skeleton->skeleton()->SetToSetupPose();
    }
}

void UIPaperSkeletonAnimation::Update() {
    // A time scale of 0 freezes the current pose, and 1 resumes from it.
    if (_idle) _idle->timeScale = FrameRenderer::IsHoldingStill() ? 0.0f : 1.0f;
}

}  // namespace sc
