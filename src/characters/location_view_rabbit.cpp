/*
 * Layers a looping idle, a blink and a short cheer on separate animation tracks. Start sets the
 * loops and a repeating blink timer; OnSelect lets a cheer through its cooldown, and the cheer
 * schedules its own return to the neutral head pose. Delayed callbacks hold a Handle instead of a
 * bare pointer, and OnDestroy stops both tweens and timers.
 */
#include "characters/location_view_rabbit.h"

#include "characters/rabbit_bone_controller.h"
#include "persistence/outfit_data.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/timers.h"
#include "platform/tween/tween.h"

namespace sc {

namespace r = skeletons::rabbit;

namespace {

// N comes from the array itself, and the integer Range leaves out its upper bound, so three names
// give index 0, 1 or 2.
template <std::size_t N>
std::string Pick(const char* const (&names)[N]) {
    return names[static_cast<std::size_t>(Random::Range(0, static_cast<int>(N)))];
}

}  // namespace

int LocationViewRabbit::FatnessForLevel(int level) {
    // Levels 0-2 show 0, then two levels share each step up to 4 at levels 9 and 10; the clamp
    // keeps other levels inside the table.
    static constexpr int kFatness[] = {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4};
    return kFatness[Mathf::Clamp(level, 0, 10)];
}

void LocationViewRabbit::Awake() {
    if (!skeletonAnimation) skeletonAnimation = GetComponent<InterfaceSkeleton>();
    if (!boneController) boneController = GetComponent<RabbitBoneController>();
}

void LocationViewRabbit::Start() {
    if (!skeletonAnimation || !skeletonAnimation->IsValid()) return;
    AnimationState* s = skeletonAnimation->state();
    s->SetAnimation(BODY_TRACK, r::BodyIdle(1), true);
    if (auto arms = s->SetAnimation(ARMS_TRACK, r::Arms("middle_close"), true)) arms->timeScale = 0.35f;
    s->SetAnimation(MOUTH_TRACK, r::kMouthDefault, false);
    Handle<LocationViewRabbit> self(this);
    Timers::Repeat(this, EYES_BLINK_TIMER, Random::Range(1.0f, 3.0f), Random::Range(1.0f, 3.0f), [self] {
        if (LocationViewRabbit* v = self.Get()) v->RunEyesBlinkAnimation();
    });
}

void LocationViewRabbit::OnDestroy() {
    Tweens::Kill(Tag());
    Timers::CancelAll(this);
}

void LocationViewRabbit::OnSelect() {
    const float now = Time::time();
    // lastSelectionTime starts at -100, so the first selection passes even at time 0.
    if (now - lastSelectionTime < SELECTION_COOLDOWN) return;
    lastSelectionTime = now;
    RunPerfectRecipeAnimation();
}

void LocationViewRabbit::SetFatness(int level) {
    if (!skeletonAnimation || !skeletonAnimation->IsValid()) return;
    Skeleton* sk = skeletonAnimation->skeleton();
    sk->SetSkin(r::BodySkin(Mathf::Clamp(level, 0, r::kBodySkinCount - 1)));
    // A new skin shows once the slots are reset; the reset also drops the plate, which is why the
    // plate is attached after it.
    sk->SetSlotsToSetupPose();
    auto& plates = OutfitData::DATA_DICTIONARY();
    if (auto it = plates.find(OutfitData::FALLBACK_PLATE_ID); it != plates.end())
        sk->SetAttachment(r::kSlotPlate, it->second.skeletonName);
}

void LocationViewRabbit::RunPerfectRecipeAnimation() {
    static const char* const kMouths[] = {"glad", "excited", "super_excited"};
    static const char* const kEyes[] = {"shocked", "default", "frustrated"};
    static const char* const kEars[] = {"sad", "excited"};
    if (skeletonAnimation && skeletonAnimation->IsValid()) {
        AnimationState* s = skeletonAnimation->state();
        if (auto e = s->SetAnimation(MOUTH_TRACK, r::Mouth(Pick(kMouths)), false)) e->mixDuration = 0.3f;
        if (auto e = s->AddAnimation(MOUTH_TRACK, r::kMouthDefault, false, 2.5f)) e->mixDuration = 0.5f;
        if (auto e = s->SetAnimation(EYES_TRACK, r::Eye(Pick(kEyes)), false)) e->mixDuration = 0.3f;
        s->AddEmptyAnimation(EYES_TRACK, 0.8f, 2.5f);
        if (auto e = s->SetAnimation(EARS_TRACK, r::Ears(Pick(kEars)), false)) e->mixDuration = 0.3f;
        s->AddEmptyAnimation(EARS_TRACK, 1.1f, 2.5f);
    }
    RunBoneControllerAnim();
    // Kill the earlier reset before scheduling the next: both carry the same tag, so the opposite
    // order would cancel the new one too.
    Tweens::Kill(Tag());
    Handle<LocationViewRabbit> self(this);
    Tweens::DelayedCall(2.5f, [self] {
        if (LocationViewRabbit* v = self.Get()) v->ResetBoneController();
    }).SetId(Tag());
}

void LocationViewRabbit::RunEyesBlinkAnimation() {
    if (!skeletonAnimation || !skeletonAnimation->IsValid()) return;
    AnimationState* s = skeletonAnimation->state();
    // A blink still running is left to finish; the empty animation queued after it counts as idle.
    if (auto current = s->GetCurrent(EYES_BLINK_TRACK); current && !current->IsEmptyAnimation()) return;
    if (auto e = s->SetAnimation(EYES_BLINK_TRACK, r::kEyeBlink, false)) e->mixDuration = 0;
    s->AddEmptyAnimation(EYES_BLINK_TRACK, 0, 0.3f);
}

void LocationViewRabbit::RunBoneControllerAnim() {
    if (!boneController) return;
    boneController->SetEyePosition(190, 1);
    boneController->SetHeadAngle(0.5f);
}

void LocationViewRabbit::ResetBoneController() {
    if (boneController) boneController->ResetAll(0);
}

}  // namespace sc
