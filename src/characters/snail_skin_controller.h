#pragma once
// Dresses the snail a rabbit rides: body, four tentacles, shell and shell pattern are
// attachments on the rabbit's own skeleton, swapped by number.
#include "platform/core/game_object.h"
#include "platform/skeleton/skeleton_animator.h"

namespace sc {

class SnailSkinController : public Behaviour {
public:
    // The rabbit's skeleton, which carries the snail's slots (found on the object when unset).
    SkeletonAnimator* skeletonAnimation = nullptr;

    // body 1-2, shell 1, 3 or 4, pattern 1-10 (the attachment names in skeleton_names.h).
    void SetSkin(int bodyIndex, int shellIndex, int patternIndex);

    static constexpr float PATTERN_ALPHA = 0.55f;

protected:
    void Awake() override;
};

}  // namespace sc
