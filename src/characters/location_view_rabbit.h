#pragma once
// The rabbit portrait on a map card: it idles with its plate, blinks now and then and cheers
// when its card is selected (at most once every three seconds).
#include "characters/rabbit_skeleton_names.h"
#include "platform/core/game_object.h"
#include "platform/skeleton/interface_skeleton.h"
#include "platform/tween/tween_tag.h"

namespace sc {

class RabbitBoneController;

class LocationViewRabbit : public Behaviour {
public:
    static constexpr int BODY_TRACK = skeletons::location_view_rabbit::BODY_TRACK;
    static constexpr int ARMS_TRACK = skeletons::location_view_rabbit::ARMS_TRACK;
    static constexpr int EYES_BLINK_TRACK = skeletons::location_view_rabbit::EYES_BLINK_TRACK;
    static constexpr int MOUTH_TRACK = skeletons::location_view_rabbit::MOUTH_TRACK;
    static constexpr int EYES_TRACK = skeletons::location_view_rabbit::EYES_TRACK;
    static constexpr int EARS_TRACK = skeletons::location_view_rabbit::EARS_TRACK;
    static constexpr float SELECTION_COOLDOWN = 3;
    static constexpr const char* EYES_BLINK_TIMER = "RunEyesBlinkAnimation";

    // Settings (found on the object when unset).
    RabbitBoneController* boneController = nullptr;
    InterfaceSkeleton* skeletonAnimation = nullptr;

    float lastSelectionTime = -100;

    // The card was selected: cheer, unless it cheered less than three seconds ago.
    void OnSelect();
    // Body skin by fatness 0-4, and the plain plate.
    void SetFatness(int level);
    void RunPerfectRecipeAnimation();
    void RunEyesBlinkAnimation();
    void RunBoneControllerAnim();
    void ResetBoneController();

    // The fatness a card shows for the account's level at its location (0-10).
    static int FatnessForLevel(int level);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    TweenTag Tag() const { return TweenTag(GetInstanceID()); }
};

}  // namespace sc
