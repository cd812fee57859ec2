/*
 * Finds the snail's slots on the skeleton by name and swaps their attachments and the pattern's
 * tint; without a skeleton no slot is touched.
 */
#include "characters/snail_skin_controller.h"

#include "characters/rabbit_skeleton_names.h"

namespace sc {

namespace r = skeletons::rabbit;

void SnailSkinController::Awake() {
    if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonAnimator>();
    Skeleton* skeleton = skeletonAnimation ? skeletonAnimation->skeleton() : nullptr;
    if (!skeleton) return;
    if (Slot* pattern = skeleton->FindSlot(r::kSlotSnailShellPattern)) pattern->color = {1, 1, 1, 1};
}

// Call it after Awake, which sets the pattern to opaque white and would undo the 0.55 alpha given
// here.
void SnailSkinController::SetSkin(int bodyIndex, int shellIndex, int patternIndex) {
    Skeleton* skeleton = skeletonAnimation ? skeletonAnimation->skeleton() : nullptr;
    if (!skeleton) return;
    skeleton->SetAttachment(r::kSlotSnailBody, r::SnailBodyAttachment(bodyIndex));
    // The tentacles take the body's number, so body 2 gets four tentacles of number 2.
    for (int k = 1; k <= 4; ++k)
        skeleton->SetAttachment(r::SnailTentacleSlot(k), r::SnailTentacleAttachment(bodyIndex));
    skeleton->SetAttachment(r::kSlotSnailShell, r::SnailShellAttachment(shellIndex));
    skeleton->SetAttachment(r::kSlotSnailShellPattern, r::SnailPatternAttachment(patternIndex));
    // The pattern is painted over the shell, half see-through.
    if (Slot* pattern = skeleton->FindSlot(r::kSlotSnailShellPattern))
        pattern->color = {1, 1, 1, PATTERN_ALPHA};
}

}  // namespace sc
