#pragma once
// The rabbit chef who carries the plate. In a day one rabbit serves each recipe: it walks in
// from an edge holding an empty plate, stops with the plate at the centre of the location,
// watches every ingredient the player sends flying, bumps and blinks as each one lands, raises
// its second arm when the stack grows, pulls faces at good and bad taps, reacts to the finished
// dish (perhaps throwing it away) and walks off to the other edge, back into the pool. On the
// home screen the same rabbit strolls across as decoration.
//
// Everything it shows is a named animation on a numbered track of its skeleton, a skin or an
// attachment, plus tweens of its position, scale and animation speeds; it owns no game rules.
// Every tween, timed call and timer it starts carries its tween tag, so KillTweens stops them all.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/rabbit_draws.h"
#include "characters/rabbit_skeleton_names.h"
#include "persistence/outfit_data.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/world_skeleton.h"
#include "platform/tween/tween.h"
#include "playfield/clouds_controller.h"
#include "playfield/clouds_rabbit.h"
#include "playfield/i_pooled_object.h"
#include "session/endless_queue.h"
#include "session/fake_random.h"
#include "session/fake_random_range.h"

namespace sc {

class EmojiParticles;
class FootStepParticleSystem;
class Ingredient;
class Plate;
class RabbitBoneController;
class SnailSkinController;

class Rabbit : public Behaviour, public IPooledObject, public CloudsRabbit {
public:
    enum class BodyState { Idle = 0, Walking = 1, Jumping = 2, Riding = 3 };
    enum class ArmPosition { Front = 0, Back = 1 };
    enum class InputActionReaction { Simple = 0, Excited = 1, SuperExcited = 2, Fail = 3 };
    enum class RecipeCompleteReaction { Failed = 0, Good = 1, Perfect = 2 };

    // A rabbit arrived somewhere; the two events below are shared by every rabbit.
    using RabbitState = std::function<void(Rabbit*)>;
    // Arrived with its plate at the location centre.
    static inline Event<Rabbit*> ReadyForInput;
    // Arrived at its exit point.
    static inline Event<Rabbit*> ReadyToBeDestroyed;

    static constexpr const char* POOL_TAG = "rabbit";

    static constexpr float EXIT_SIZE_SCALE = 0.9f;
    static constexpr float EXIT_DELTA_Y = 0.5f;
    static constexpr float MOVEMENT_BASE_SPEED = 4;
    static constexpr float WALKING_ANIMATION_SPEED_MULT = 1.35f;
    static constexpr float JUMPING_ANIMATION_SPEED_MULT = 1.175f;
    static constexpr float RIDING_ANIMATION_SPEED_MULT = 4;
    static constexpr std::array<float, 3> WALKING_ANIMATION_START_TIME = {0, 0.567f, 0.4f};
    static constexpr const char* FORWARD_STRING = "forward";
    static constexpr const char* BACK_STRING = "back";
    static constexpr const char* DOWN_STRING = "down";
    static constexpr const char* UP_STRING = "up";

    static constexpr int BODY_TRACK = skeletons::rabbit::BODY_TRACK;
    static constexpr int ARMS_BACK_TRACK = skeletons::rabbit::ARMS_BACK_TRACK;
    static constexpr int ARMS_FRONT_TRACK = skeletons::rabbit::ARMS_FRONT_TRACK;
    static constexpr int EXTRA_ANIM_TRACK = skeletons::rabbit::EXTRA_ANIM_TRACK;
    static constexpr int PUSH_ARMS_TRACK = skeletons::rabbit::PUSH_ARMS_TRACK;
    static constexpr int PUSH_BODY_TRACK = skeletons::rabbit::PUSH_BODY_TRACK;
    static constexpr int PLATE_TRACK = skeletons::rabbit::PLATE_TRACK;
    static constexpr int MOUTH_TRACK = skeletons::rabbit::MOUTH_TRACK;
    static constexpr int THROW_TRACK = skeletons::rabbit::THROW_TRACK;
    static constexpr int EYES_BLINK_TRACK = skeletons::rabbit::EYES_BLINK_TRACK;
    static constexpr int EYES_TRACK = skeletons::rabbit::EYES_TRACK;
    static constexpr int EYES_SIZE_TRACK = skeletons::rabbit::EYES_SIZE_TRACK;
    static constexpr int EARS_TRACK = skeletons::rabbit::EARS_TRACK;
    static constexpr int CRY_TRACK = skeletons::rabbit::CRY_TRACK;
    static constexpr int SNAIL_VISIBILITY_TRACK = skeletons::rabbit::SNAIL_VISIBILITY_TRACK;

    // Names of the repeating timers.
    static constexpr const char* BONE_CONTROLLER_IDLE_TIMER = "RunBoneControllerIdleAnimation";
    static constexpr const char* FRONT_ARM_EXTRA_TIMER = "RunFrontArmExtraAnimation";
    static constexpr const char* EYES_BLINK_TIMER = "RunEyesBlinkAnimation";

    // Settings (set by the template).
    WorldSkeleton* skeletonAnimation = nullptr;
    RabbitBoneController* boneController = nullptr;
    SnailSkinController* snailSkinController = nullptr;
    CloudsController* cloudsController = nullptr;
    FootStepParticleSystem* frontFootStepParticles = nullptr;
    FootStepParticleSystem* backFootStepParticles = nullptr;
    EmojiParticles* emojiParticles = nullptr;
    // World x at which a serving rabbit's plate stops.
    float LOCATION_CENTER_X = 0;

    // Set by the crowd that spawns it.
    Plate* plate = nullptr;
    Vector3 exitPoint;

    bool isBoneControllerIdleAnimationAllowed = true;
    std::optional<FakeRandom> pushBodyDirectionRandom;

    // Prepares the shared queues before any rabbit of a screen is spawned: `level` is the
    // account's level at the current location (0-10).
    static void OnFirstAwake(int level, bool isBossFight);
    // The draws every rabbit of a day shares start afresh (a day's scene calls it before any
    // rabbit exists), so a day does not lean on the days before it.
    static void ResetDayDraws();

    // The pool hands the rabbit out: a fresh visit (SetData).
    void OnObjectSpawn() override;
    // Back to the pool "rabbit", every tween, timer and routine stopped.
    void Unspawn();
    void SetData();
    void SetSortingOrder(int order);

    // Walks to LOCATION_CENTER_X with the plate centred.
    void RunEntranceAnimation();
    // Walk to x after two frame ends (once the plate has followed its bone).
    void RunMoveToXAnimation(float x, bool isPlateCentered);
    void SafeMoveToX(float x, bool isPlateCentered);
    void MoveToX(float to, bool isPlateCentered);
    void MoveToExitPosition();
    void SetDirection(int dir);

    // A tap was handled: `ingredient` flies to the plate now (none for a wrong tap).
    void OnInputAction(Ingredient* ingredient, InputActionReaction reaction);
    // The plate reports a landing.
    void OnIngredientTouchdown(Ingredient* ingredient);
    // The recipe is over.
    void RunPrepareForExitAnimation(bool isRecipeFailed, int failCount);
    void RunExitAnimation(bool isRecipeFailed, int failCount, float delay);

    void EnablePlate();
    void DisablePlate();
    void RunIdleAnimation();
    void RunMovementAnimation();
    void RunFrontArmExtraAnimation();
    void RunChangeArmPositionAnimation(int delta);
    // Plays the face for a tap and returns the gate (seconds) before the next one may play.
    float RunOnActionReactionAnimation(InputActionReaction reaction);
    void RunOnExitReactionAnimation(RecipeCompleteReaction reaction, float movementDelay, bool withThrow,
                                    bool isCustomThrow, const std::string& throwAnimationName);
    void RunEyesBlinkAnimation();
    void RunDefaultMouthAnimation();
    void RunPlateSwingAnimation();
    void CompletePlateSwingAnimation();
    void RunRaiseSecondArmAnimation();
    void RunPushBodyAnimation(const std::string& direction, float alpha);
    void RunPushArmsAnimation(const std::string& direction, float alpha);
    void RunThrowAnimation();
    void RunCustomThrowAnimation(const std::string& name);
    void RunBoneControllerIdleAnimation();
    void RunBoneControllerIdleAnimationBack();
    void UpdateEyeSize(int count);
    void SetFatness(int level);

    float GetWalkTrackTimeScale() const;
    std::string GetArmsAnimationName(bool isIdle) const;
    // "Rabbit " and the object number.
    TweenTag GetTweenId() const;
    void KillTweens();

    // Read by the plate, the clouds and the crowds.
    int MovementDirection() const override { return _movementDirection; }
    void SetMovementDirection(int dir) { _movementDirection = dir; }
    bool IsSnailEnabled() const override { return _isSnailEnabled; }
    Transform* RabbitTransform() override { return transform(); }
    float ExitPointX() const override { return exitPoint.x; }

    // Read-only views for the test bench and tests.
    BodyState GetBodyState() const { return _bodyState; }
    BodyState GetMovementBodyState() const { return _movementBodyState; }
    ArmPosition GetArmPosition() const { return _armPosition; }
    int ArmLevelIndex() const { return _armLevelIndex; }
    bool IsUsingBothArms() const { return _isUsingBothArms; }
    int FatnessLevel() const { return _fatnessLevel; }
    float MovementSpeed() const { return _movementSpeed; }
    int IdleAnimIndex() const { return _idleAnimIndex; }
    int IngredientCount() const { return _ingredientCount; }
    bool IsPlateEnabled() const { return _isPlateEnabled; }
    bool IsPlateSwinging() const { return _isPlateSwinging; }
    bool IsAllowedToExit() const { return _isAllowedToExit; }
    bool IsRaisingSecondArm() const { return _isRaisingSecondArm; }
    const OutfitData* PlateSkin() const { return _plateSkin; }
    int MaxIngredientCountForUsingOneArm() const { return MAX_INGREDIENT_COUNT_FOR_USING_ONE_ARM; }
    int MaxIngredientCountForEyeSize() const { return MAX_INGREDIENT_COUNT_FOR_EYE_SIZE; }
    InputActionReaction PreviousReaction() const { return _previousReaction; }
    const Tween& WalkTween() const { return _walkTween; }
    // Spawns so far; delayed track callbacks of an earlier visit check it.
    int VisitNumber() const { return _visit; }

    // The shared draws (tests look at them; OnFirstAwake makes them).
    static const EndlessQueue<int>& FatnessQueue() { return _draws.FatnessQueue(); }
    static const EndlessQueue<const OutfitData*>& PlateSkinQueue() { return _draws.PlateSkinQueue(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void InitSnailSkin();
    void InitPlateSkin();
    void RunFrontArmIdleAnimation();
    void FinishMovement();
    void RunExcitedInputAnimation();
    void RunSuperExcitedInputAnimation();
    void RunFailInputAnimation();
    void RunPerfectRecipeAnimation();
    void RunGoodRecipeAnimation();
    // The eye expression picked, for the eye direction that follows.
    void RunFailedRecipeAnimation();
    void HandleEvent(TrackEntry& entry, const EventKey& e);
    Routine SafeMoveToXRoutine(float x, bool isPlateCentered);
    float DistanceFactor() const;
    void PlayDust(FootStepParticleSystem* dust);
    void SetDustSortingOrder(FootStepParticleSystem* dust, int order);
    void PlayEmoji(RecipeCompleteReaction reaction);
    std::string MovementName() const;
    AnimationState* State() const;
    std::shared_ptr<TrackEntry> Set(int track, const std::string& name, bool loop, float mix);
    std::shared_ptr<TrackEntry> Add(int track, const std::string& name, bool loop, float delay, float mix);
    // Tweens a track entry's own speed (kept by pointer: the entry may leave its track meanwhile).
    Tween TweenTrackTimeScale(std::function<std::shared_ptr<TrackEntry>()> entry, float to, float duration);

    float _movementSpeed = MOVEMENT_BASE_SPEED;
    int _movementDirection = -1;
    bool _isUsingBothArms = false;
    BodyState _bodyState = BodyState::Idle;
    BodyState _movementBodyState = BodyState::Walking;
    ArmPosition _armPosition = ArmPosition::Front;
    int _armLevelIndex = 0;
    int _fatnessLevel = 0;
    float _movementAnimationSpeedMult = WALKING_ANIMATION_SPEED_MULT;
    int _idleAnimIndex = 1;
    int _failCount = 0;
    bool _isAllowedToExit = false;
    bool _isRecipeFailed = false;
    bool _isRaisingSecondArm = false;
    bool _isPlateSwinging = false;
    int _ingredientCount = 0;
    int MAX_INGREDIENT_COUNT_FOR_USING_ONE_ARM = 4;
    int MAX_INGREDIENT_COUNT_FOR_EYE_SIZE = 10;
    Ingredient* _lastFallingIngredient = nullptr;
    std::shared_ptr<TrackEntry> _walkEntry;
    Tween _walkTween, _eyeSizeTween;
    float _lastInputReactionAnimationTime = -100, _inputReactionAnimationGateTime = 0;
    float _lastTouchdownAnimationTime = -100, _touchdownAnimationGateTime = 0.3f;
    bool _isSnailEnabled = false;
    const OutfitData* _plateSkin = nullptr;
    bool _isPlateEnabled = true;
    InputActionReaction _previousReaction = InputActionReaction::Simple;
    int _eventListener = 0;
    int _visit = 0;

    // The draws every rabbit of the screen shares (the screen's crowd prepares them).
    static inline RabbitDraws _draws;
};

}  // namespace sc
