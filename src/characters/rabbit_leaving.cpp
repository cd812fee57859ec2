// How a customer leaves: the end of its recipe (the reaction, the throw, the walk out) and the
// dust and emoji that go with it.
#include <algorithm>
#include <cmath>

#include "audio/haptic_and_sound_manager.h"
#include "characters/rabbit.h"
#include "characters/rabbit_bone_controller.h"
#include "characters/snail_skin_controller.h"
#include "persistence/data_manager.h"
#include "persistence/global_settings.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/timers.h"
#include "playfield/emoji_particles.h"
#include "playfield/foot_step_particle_system.h"
#include "playfield/ingredient.h"
#include "playfield/object_pooler.h"
#include "playfield/plate.h"
#include "playfield/recipe_scroll.h"

namespace sc {

namespace r = skeletons::rabbit;

// --- The end of the recipe -----------------------------------------------------------------------

void Rabbit::RunPrepareForExitAnimation(bool isRecipeFailed, int failCount) {
    // The result is stored first because the exit may have to wait: while a last ingredient is
    // still falling, this method starts nothing and leaves the flag and both values set.
    _isRecipeFailed = isRecipeFailed;
    _failCount = failCount;
    _isAllowedToExit = true;
    if (!_lastFallingIngredient) {
        RunExitAnimation(_isRecipeFailed, _failCount, 1);
        // The exit has been started, so the flag is dropped and stays set only while an exit is
        // still pending.
        _isAllowedToExit = false;
    }
    if (cloudsController) cloudsController->HideClouds();
}

void Rabbit::RunExitAnimation(bool isRecipeFailed, int failCount, float delay) {
    // Failure wins over the count: a failed recipe with no mistakes is still Failed, and otherwise
    // zero mistakes give Perfect and one or more give Good.
    const RecipeCompleteReaction reaction = isRecipeFailed   ? RecipeCompleteReaction::Failed
                                            : failCount == 0 ? RecipeCompleteReaction::Perfect
                                                             : RecipeCompleteReaction::Good;
    // Time from the reaction to the walk out. It stays 0.35 s without a throw, becomes 1.1 s with
    // the ordinary throw, and with a custom throw grows by the clip's length, so a 1.2 s clip
    // gives 1.55 s.
    float movementDelay = 0.35f;
    float plateMobility = 0.1f;
    bool withThrow = false, isCustomThrow = false;
    std::string throwAnimation;
    // With no ingredients there is nothing to throw, so a failed rabbit then only shows its face.
    // Snail riders always use the ordinary throw; the others get a custom one about half the time.
    if (isRecipeFailed && _ingredientCount > 0) {
        withThrow = true;
        isCustomThrow = !_isSnailEnabled && Random::Value() > 0.5f;
        if (isCustomThrow) {
            // Clip 2 belongs to the back arm position; the front position picks evenly between 1
            // and 3.
            throwAnimation = _armPosition == ArmPosition::Back
                                 ? r::CustomThrow(2)
                                 : r::CustomThrow(Random::Range(0, 2) == 0 ? 1 : 3);
            // Without a skeleton state or a clip of that name nothing is added, and the rabbit
            // leaves after the basic 0.35 s.
            const Animation* a = State() ? State()->Data().FindAnimation(throwAnimation) : nullptr;
            movementDelay += a ? a->Duration() : 0;
        } else {
            movementDelay += 0.75f;
        }
        plateMobility = 0.01f;
    }

    // The callbacks run later, when the rabbit may be gone, so each one goes through the handle
    // and stops if it is empty.
    Handle<Rabbit> self(this);
    Sequence seq = Tweens::NewSequence();
    seq.AppendInterval(delay);
    seq.AppendCallback(
        [self, reaction, movementDelay, withThrow, isCustomThrow, throwAnimation, plateMobility] {
            Rabbit* rb = self.Get();
            if (!rb) return;
            if (rb->plate) rb->plate->OnExitAnimation(plateMobility);
            rb->RunOnExitReactionAnimation(reaction, movementDelay, withThrow, isCustomThrow, throwAnimation);
        });
    // Placed at an absolute time, so the emoji comes 0.15 s before the reaction: with a delay of 1
    // it plays at 0.85 s. The clamp keeps short delays from giving a negative time.
    seq.InsertCallback(std::max(0.0f, delay - 0.15f), [self, reaction] {
        Rabbit* rb = self.Get();
        if (rb) rb->PlayEmoji(reaction);
    });
    seq.AppendInterval(movementDelay);
    seq.AppendCallback([self] {
        Rabbit* rb = self.Get();
        if (!rb) return;
        // Must come before the tweens, which work out their end height and scale from the
        // transform as it stands after this call.
        rb->MoveToExitPosition();
        Transform* t = rb->transform();
        const TweenTag tag = rb->GetTweenId();
        Tweens::MoveY(t, t->position().y + EXIT_DELTA_Y, 2).SetEase(Ease::InOutSine).SetId(tag);
        Tweens::Scale(t, t->localScale() * EXIT_SIZE_SCALE, 2).SetEase(Ease::InOutSine).SetId(tag);
    });
    seq.SetId(GetTweenId());
}

void Rabbit::RunOnExitReactionAnimation(RecipeCompleteReaction reaction, float movementDelay, bool withThrow,
                                        bool isCustomThrow, const std::string& throwAnimationName) {
    // Positive turns the head towards MIN_HEAD_ANGLE, negative towards MAX_HEAD_ANGLE; Good keeps
    // 0 and leans neither way.
    float headAmount = 0;
    switch (reaction) {
        case RecipeCompleteReaction::Perfect:
            RunPerfectRecipeAnimation();
            headAmount = Random::Range(0.5f, 0.75f);
            break;
        case RecipeCompleteReaction::Good:
            RunGoodRecipeAnimation();
            break;
        case RecipeCompleteReaction::Failed:
            RunFailedRecipeAnimation();
            headAmount = -Random::Range(0.5f, 0.75f);
            if (withThrow) {
                if (isCustomThrow)
                    RunCustomThrowAnimation(throwAnimationName);
                else
                    RunThrowAnimation();
            }
            break;
    }

    // Where the eyes look: away from the brows' frown.
    std::vector<int> positions;
    // Read after the switch because a failed reaction may just have set a new expression. Good
    // does not touch this track, so an earlier expression can still count here.
    AnimationState* s = State();
    auto eyes = s ? s->GetCurrent(EYES_TRACK) : nullptr;
    const std::string eyeName = eyes ? eyes->AnimationName() : "";
    if (eyeName == r::Eye("frustrated"))
        positions = {0, 1, 5, 6, 7, 8, 9, 10, 11};
    else if (eyeName == r::Eye("relaxed"))
        positions = {0, 6, 7, 8, 9, 10, 11};
    else
        for (int p = 0; p < 12; ++p) positions.push_back(p);
    // Positions are steps of 30 degrees. Frustrated eyes skip 60 to 120 and relaxed eyes skip 30
    // to 150, so index 5 gives 150 degrees and is open only to the frustrated of these two.
    const float angle =
        30.0f *
        static_cast<float>(
            positions[static_cast<std::size_t>(Random::Range(0, static_cast<int>(positions.size())))]);

    Handle<Rabbit> self(this);
    // Waits the same movementDelay as the exit sequence, so head and eyes turn as the rabbit
    // starts to leave.
    Tweens::DelayedCall(movementDelay, [self, headAmount, angle] {
        Rabbit* rb = self.Get();
        if (!rb) return;
        rb->isBoneControllerIdleAnimationAllowed = false;
        if (rb->boneController) {
            // Must run before the two aims below: it releases followed targets and sends head and
            // eyes to their setup pose, which would undo aims set earlier.
            rb->boneController->ResetAll(0);
            rb->boneController->SetHeadAngle(headAmount);
            rb->boneController->SetEyePosition(angle, 0.9f);
        }
        if (!rb->_isRaisingSecondArm) rb->RunChangeArmPositionAnimation(Random::Range(0, 2) == 0 ? -2 : -3);
    }).SetId(GetTweenId());
}

// Mouth, eyes and ears sit on separate tracks and are picked independently, giving eight possible
// faces.
void Rabbit::RunPerfectRecipeAnimation() {
    static const char* kMouths[] = {"glad", "excited"};
    static const char* kEyes[] = {"shocked", "default"};
    static const char* kEars[] = {"sad", "excited"};
    Set(MOUTH_TRACK, r::Mouth(RabbitDraws::Pick(kMouths)), false, 0.3f);
    Set(EYES_TRACK, r::Eye(RabbitDraws::Pick(kEyes)), false, 0.3f);
    Set(EARS_TRACK, r::Ears(RabbitDraws::Pick(kEars)), false, 0.3f);
}

// Changes the mouth alone, so eyes and ears keep whatever they were playing.
void Rabbit::RunGoodRecipeAnimation() {
    static const char* kMouths[] = {"default", "serious", "glad"};
    Set(MOUTH_TRACK, r::Mouth(RabbitDraws::Pick(kMouths)), false, 0.3f);
}

void Rabbit::RunFailedRecipeAnimation() {
    static const char* kMouths[] = {"serious", "omg", "sad"};
    static const char* kEyes[] = {"sad", "angry", "suspicious", "shocked", "frustrated", "relaxed"};
    static const char* kEars[] = {"sad", "excited"};
    Set(MOUTH_TRACK, r::Mouth(RabbitDraws::Pick(kMouths)), false, 0.3f);
    // Kept as a string because the choice is tested again below, and comparing it with "sad" must
    // compare text, not pointers.
    const std::string eye = RabbitDraws::Pick(kEyes);
    Set(EYES_TRACK, r::Eye(eye), false, 0.3f);
    Set(EARS_TRACK, r::Ears(RabbitDraws::Pick(kEars)), false, 0.3f);
    // Sad is one of six expressions and cries half the time, so about one failed rabbit in twelve
    // cries.
    if (eye == "sad" && Random::Value() > 0.5f) {
        if (auto e = Set(CRY_TRACK, r::kEyeCry, true, 0)) e->timeScale = 2;
    }
}

// Starts the arm clip only; the plate is released by the clip's event, unlike the custom throw,
// which releases it from a timer.
void Rabbit::RunThrowAnimation() {
    auto e = Set(ARMS_BACK_TRACK, r::ArmsThrow(_armPosition == ArmPosition::Back), false, 0.4f);
    if (!e) return;
    e->timeScale = 1.2f;
    // Its "throw" event must reach the plate even while the next arms pose mixes in.
    e->eventThreshold = 10;
}

void Rabbit::RunCustomThrowAnimation(const std::string& name) {
    AnimationState* s = State();
    if (!s) return;
    // Clears the track at once so that the throw blends in from an empty pose rather than from an
    // earlier clip.
    s->SetEmptyAnimation(THROW_TRACK, 0);
    auto e = Add(THROW_TRACK, name, false, 0.175f, 0.35f);
    const float length = e ? e->AnimationEnd() : 0;
    // Queues an empty animation after the throw, so the track fades out and gives the arms back to
    // the lower tracks.
    s->AddEmptyAnimation(THROW_TRACK, 0.35f, length);
    _isUsingBothArms = true;
    Handle<Rabbit> self(this);
    // Counted in real time: the dish leaves the paws when the art shows it, however fast the day runs.
    Tweens::DelayedCall(
        std::max(0.0f, length - 0.1f),
        [self] {
            Rabbit* rb = self.Get();
            if (!rb) return;
            rb->Set(ARMS_BACK_TRACK, r::kArmsIdle, false, -1);
            if (AnimationState* st = rb->State()) st->SetEmptyAnimation(ARMS_FRONT_TRACK, 0.3f);
            rb->DisablePlate();
            if (rb->plate) rb->plate->Throw();
        },
        true)
        .SetId(GetTweenId());
}

// --- Effects ---------------------------------------------------------------------------------

void Rabbit::PlayDust(FootStepParticleSystem* dust) {
    if (dust) dust->Play();
}

void Rabbit::SetDustSortingOrder(FootStepParticleSystem* dust, int order) {
    if (dust) dust->SetSortingOrder(order);
}

void Rabbit::PlayEmoji(RecipeCompleteReaction reaction) {
    // The enum's integer value selects the emoji, so reordering RecipeCompleteReaction changes
    // which one is shown.
    if (emojiParticles) emojiParticles->Play(static_cast<int>(reaction));
}

}  // namespace sc
