#pragma once
// One plate slot of a pack row: the plate's picture, dark with a question mark while it is
// locked; unlocking wiggles it and lets its colours in.
#include "persistence/outfit_data.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"

namespace sc {

class OutfitItem : public Behaviour {
public:
    Image* icon = nullptr;
    Image* back = nullptr;
    // The element that the unlock scales.
    Transform* root = nullptr;
    GameObject* questionMark = nullptr;
    // Locked plates are drawn as silhouettes of this colour (there are no materials here).
    Color lockedColor{0.30f, 0.23f, 0.19f, 0.8f};

    void SetData(const OutfitData* outfit, const Sprite& iconSprite);
    void RunUnlockAnimation();
    void StopAnimations();

    const OutfitData* outfit() const { return _outfit; }
    int outfitId() const { return _id; }
    bool showsLocked() const { return _showsLocked; }

protected:
    void Awake() override;
    void OnDestroy() override { StopAnimations(); }

private:
    TweenTag Tag() const { return TweenTag(GetInstanceID()); }
    void ShowLocked(bool locked);

    const OutfitData* _outfit = nullptr;
    int _id = -1;
    bool _showsLocked = false;
    float _iconInitialRotation = 0;
};

}  // namespace sc
