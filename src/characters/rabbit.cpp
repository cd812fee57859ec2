/*
 * Runs one customer rabbit through a visit: it is dressed from shared draws, walks to the centre,
 * reacts to taps and landings, and walks out again. SetData resets the state a reused rabbit
 * carries; MoveToX then drives the walk tween, the matching animation and the delayed signals for
 * the centre and the exit. Body, arms, face and plate play on separate skeleton tracks, so a
 * reaction can lie over the walk or the idle pose. Tweens carry the rabbit's own tag and timers
 * its pointer, which lets KillTweens end a visit in one call. Delayed callbacks hold a Handle, and
 * animation callbacks also compare _visit, because the same object serves many visits.
 */
#include "characters/rabbit.h"

#include <algorithm>
#include <cmath>

#include "audio/haptic_and_sound_manager.h"
#include "characters/rabbit_bone_controller.h"
#include "characters/rabbit_tuning.h"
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
using namespace rabbit_tuning;

namespace {

// The lists are built once and returned by reference, so callers may keep the reference. Front and
// back can differ in length, so an index is valid only for the position it was drawn or clamped
// for.
const std::vector<std::string>& ArmLevels(Rabbit::ArmPosition position) {
    static const std::vector<std::string> front(std::begin(r::kFrontArmLevels), std::end(r::kFrontArmLevels));
    static const std::vector<std::string> back(std::begin(r::kBackArmLevels), std::end(r::kBackArmLevels));
    return position == Rabbit::ArmPosition::Front ? front : back;
}

}  // namespace

// --- Shared draws ------------------------------------------------------------------------------

void Rabbit::OnFirstAwake(int level, bool isBossFight) { _draws.Prepare(level, isBossFight); }

// --- Life cycle --------------------------------------------------------------------------------

void Rabbit::Awake() {
    // Only unset fields are looked up, so components assigned beforehand stay in place.
    if (!skeletonAnimation) skeletonAnimation = GetComponent<WorldSkeleton>();
    if (!boneController) boneController = GetComponentInChildren<RabbitBoneController>(true);
    if (!snailSkinController) snailSkinController = GetComponentInChildren<SnailSkinController>(true);
    // Every new rabbit starts the shared pose draws afresh.
    _draws.RestartPoseDraws(static_cast<int>(std::size(r::kFrontArmLevels)),
                            static_cast<int>(std::size(r::kBackArmLevels)));
}

void Rabbit::ResetDayDraws() {
    _draws.Clear();
    // Repeats what Awake does, so the pose draws are ready again after the clear without waiting
    // for another rabbit to be created.
    _draws.RestartPoseDraws(static_cast<int>(std::size(r::kFrontArmLevels)),
                            static_cast<int>(std::size(r::kBackArmLevels)));
}

void Rabbit::OnEnable() {
    // A non-zero _eventListener means already subscribed, which keeps a repeated enable from
    // doubling every step sound. The callback captures a raw this, so it has to be removed before
    // the rabbit goes away.
    if (AnimationState* s = State(); s && !_eventListener)
        _eventListener =
            s->Event.Add([this](TrackEntry& entry, const EventKey& e) { HandleEvent(entry, e); });
}

void Rabbit::OnDisable() {
    if (AnimationState* s = State(); s && _eventListener) s->Event.Remove(_eventListener);
    // Cleared even when the skeleton is no longer valid, so the next OnEnable subscribes again.
    _eventListener = 0;
}

void Rabbit::OnDestroy() {
    // Removes the event listener in case the object is destroyed while still subscribed; a second
    // call finds the id at zero and does nothing.
    OnDisable();
    KillTweens();
}

void Rabbit::OnObjectSpawn() { SetData(); }

void Rabbit::Unspawn() {
    // Must come before the rabbit is handed back: a walk or delayed signal left running would act
    // on a rabbit that is in the pool or already on its next visit.
    KillTweens();
    if (ObjectPooler::Instance()) {
        ObjectPooler::Instance()->ReturnToPool(POOL_TAG, gameObject());
    } else {
        gameObject()->SetActive(false);
    }
}

// Contains the instance id, so killing by this tag leaves the other rabbits' tweens alone.
TweenTag Rabbit::GetTweenId() const { return TweenTag("Rabbit " + std::to_string(GetInstanceID())); }

void Rabbit::KillTweens() {
    _walkTween.Kill();
    // Catches tweens on the transform that do not carry this rabbit's tag; the next line catches
    // tagged ones with other targets, such as fades and delayed calls.
    Tweens::KillTarget(transform());
    Tweens::Kill(GetTweenId());
    Timers::CancelAll(this);
    // A pending look of the bone controller belongs to this visit too.
    if (boneController) Tweens::Kill(boneController->GetTargetTweenId());
}

// Null while there is no valid skeleton. The animation functions test for that and do nothing, so
// the game logic still runs without a picture.
AnimationState* Rabbit::State() const {
    return skeletonAnimation && skeletonAnimation->IsValid() ? skeletonAnimation->state() : nullptr;
}

// A negative mix leaves the entry's own mix duration untouched, while 0 switches without a blend.
// The result is null when there is no skeleton state, so callers check it before changing the
// entry.
std::shared_ptr<TrackEntry> Rabbit::Set(int track, const std::string& name, bool loop, float mix) {
    AnimationState* s = State();
    if (!s) return nullptr;
    auto e = s->SetAnimation(track, name, loop);
    if (e && mix >= 0) e->mixDuration = mix;
    return e;
}

// Queues behind what the track already plays instead of replacing it; mix is treated as in Set.
std::shared_ptr<TrackEntry> Rabbit::Add(int track, const std::string& name, bool loop, float delay,
                                        float mix) {
    AnimationState* s = State();
    if (!s) return nullptr;
    auto e = s->AddAnimation(track, name, loop, delay);
    if (e && mix >= 0) e->mixDuration = mix;
    return e;
}

// --- Spawn -------------------------------------------------------------------------------------

void Rabbit::SetData() {
    // Makes animation callbacks from an earlier visit outdated: they captured the old number and
    // return when it no longer matches.
    ++_visit;
    // A scene that never prepared the shared draws (a bench) gets the plainest customers.
    if (!_draws.IsPrepared()) OnFirstAwake(0, false);
    if (AnimationState* s = State()) {
        // Clearing the tracks does not undo the pose they left, so the bones are put back to the
        // setup pose as well.
        s->ClearTracks();
        skeletonAnimation->skeleton()->SetBonesToSetupPose();
    }
    // The old walk entry must go before RunIdleAnimation below, which would otherwise pick an idle
    // foot from the previous visit's walk.
    _walkEntry.reset();
    transform()->SetLocalScale({1, 1, 1});

    // Drawn first because the arm position, the way of moving, the speed and the snail track all
    // depend on it.
    _isSnailEnabled = _draws.NextIsSnailEnabled();
    _ingredientCount = 0;
    MAX_INGREDIENT_COUNT_FOR_USING_ONE_ARM = Random::Range(kOneArmIngredientsMin, kOneArmIngredientsMax);
    // Serves as the divisor in UpdateEyeSize, so it has to be set before that call and must not be
    // zero.
    MAX_INGREDIENT_COUNT_FOR_EYE_SIZE = Random::Range(kEyeSizeIngredientsMin, kEyeSizeIngredientsMax);

    // In the tutorial the pose is fixed to one front arm at the first level, and none of the
    // shared arm draws is used up.
    if (GlobalSettings::IS_TUTORIAL_MODE_ON) {
        _isUsingBothArms = false;
        _armPosition = ArmPosition::Front;
        _armLevelIndex = 0;
    } else {
        _isUsingBothArms = _draws.NextIsUsingBothArms();
        // The draw stands before the snail test on purpose: with the operands swapped, a snail
        // rider would skip it and shift the shared sequence for later rabbits. A rider ends up
        // with the front position whatever is drawn.
        _armPosition =
            _draws.NextIsFrontArmPosition() || _isSnailEnabled ? ArmPosition::Front : ArmPosition::Back;
        // Needs the final arm position, since each position has its own list of levels.
        _armLevelIndex = _draws.NextArmLevelIndex(static_cast<int>(_armPosition));
        // The lowest back pose needs both paws under the plate; the top front pose only fits one.
        if (_armPosition == ArmPosition::Back && _armLevelIndex == 0) _isUsingBothArms = true;
        if (_armPosition == ArmPosition::Front && _armLevelIndex == kTopFrontArmLevel)
            _isUsingBothArms = false;
    }

    // Has to run before InitPlateSkin: it resets the slots to their setup pose, which would take
    // the chosen plate off again.
    SetFatness(_draws.NextFatness());

    _bodyState = BodyState::Idle;
    if (_isSnailEnabled)
        _movementBodyState = BodyState::Riding;
    else
        _movementBodyState = _draws.NextIsWalking() ? BodyState::Walking : BodyState::Jumping;

    _movementSpeed = Random::Range(kSpeedMin, kSpeedMax) * (_isSnailEnabled ? kSnailSpeedFactor : 1.0f);

    if (_isSnailEnabled) {
        _movementAnimationSpeedMult = RIDING_ANIMATION_SPEED_MULT;
        InitSnailSkin();
    } else {
        _movementAnimationSpeedMult = _movementBodyState == BodyState::Jumping ? JUMPING_ANIMATION_SPEED_MULT
                                                                               : WALKING_ANIMATION_SPEED_MULT;
        // Riders need no counterpart, because ClearTracks has already removed this animation if an
        // earlier visit left it there.
        Set(SNAIL_VISIBILITY_TRACK, r::kSnailDisabled, false, -1);
    }

    // Set before RunIdleAnimation, because GetArmsAnimationName chooses a plate-holding pose only
    // while the plate is enabled.
    _isPlateEnabled = true;
    InitPlateSkin();
    RunPlateSwingAnimation();
    UpdateEyeSize(0);

    _isRaisingSecondArm = false;
    _isAllowedToExit = false;
    _isRecipeFailed = false;
    _failCount = 0;
    _lastFallingIngredient = nullptr;
    // With the last reaction far in the past and the gate at zero, the first tap of the visit gets
    // its reaction at once.
    _lastInputReactionAnimationTime = kLongAgo;
    _inputReactionAnimationGateTime = 0;
    _lastTouchdownAnimationTime = kLongAgo;
    _previousReaction = InputActionReaction::Simple;
    if (boneController) boneController->ResetAll(0);
    isBoneControllerIdleAnimationAllowed = true;

    // Drops the previous visit's repeating timers; otherwise a reused rabbit would blink and look
    // around on two schedules.
    Timers::CancelAll(this);
    Handle<Rabbit> self(this);
    Timers::Repeat(this, BONE_CONTROLLER_IDLE_TIMER, Random::Range(kHeadIdleFirstMin, kHeadIdleFirstMax),
                   Random::Range(kHeadIdleEveryMin, kHeadIdleEveryMax), [self] {
                       if (Rabbit* rb = self.Get()) rb->RunBoneControllerIdleAnimation();
                   });
    // Only back-arm rabbits get this timer. It also cancels itself once the front paw is needed
    // for the plate.
    if (_armPosition == ArmPosition::Back)
        Timers::Repeat(this, FRONT_ARM_EXTRA_TIMER, Random::Range(kFrontArmFirstMin, kFrontArmFirstMax),
                       Random::Range(kFrontArmEveryMin, kFrontArmEveryMax), [self] {
                           if (Rabbit* rb = self.Get()) rb->RunFrontArmExtraAnimation();
                       });
    RunEyesBlinkAnimation();
    Timers::Repeat(this, EYES_BLINK_TIMER, Random::Range(kBlinkFirstMin, kBlinkFirstMax),
                   Random::Range(kBlinkEveryMin, kBlinkEveryMax), [self] {
                       if (Rabbit* rb = self.Get()) rb->RunEyesBlinkAnimation();
                   });

    // Comes last because it reads the arm pose, the movement kind and the snail and plate flags
    // set above.
    RunIdleAnimation();
    RunDefaultMouthAnimation();
}

void Rabbit::SetFatness(int level) {
    // The clamped level is stored even without a valid skeleton; only the visible skin change is
    // skipped then.
    _fatnessLevel = Mathf::Clamp(level, 0, r::kBodySkinCount - 1);
    if (!skeletonAnimation || !skeletonAnimation->IsValid()) return;
    skeletonAnimation->skeleton()->SetSkin(r::BodySkin(_fatnessLevel));
    // A new skin does not replace attachments already in the slots, so they are reset for the new
    // body to show.
    skeletonAnimation->skeleton()->SetSlotsToSetupPose();
}

void Rabbit::InitSnailSkin() {
    // Drawn even when there is no skin controller, so the shared sequence does not depend on how
    // the object is put together.
    const RabbitDraws::SnailLook look = _draws.NextSnailLook();
    if (snailSkinController) snailSkinController->SetSkin(look.body, look.shell, look.pattern);
}

void Rabbit::InitPlateSkin() {
    _plateSkin = _draws.NextPlateSkin();
    // With no drawn skin, the fallback plate is taken from the outfit data. If that id is absent
    // too, the pointer stays null and the attachment is left as it was.
    if (!_plateSkin) {
        auto& all = OutfitData::DATA_DICTIONARY();
        auto it = all.find(OutfitData::FALLBACK_PLATE_ID);
        if (it != all.end()) _plateSkin = &it->second;
    }
    if (_plateSkin && skeletonAnimation && skeletonAnimation->IsValid())
        skeletonAnimation->skeleton()->SetAttachment(r::kSlotPlate, _plateSkin->skeletonName);
}

void Rabbit::SetSortingOrder(int order) {
    // Example for order 10: back dust at 9, body and front dust at 10, the front layer at 11, and
    // the plate layer above that by the space constant, which leaves a gap between front and
    // plate.
    SetDustSortingOrder(backFootStepParticles, order - 1);
    SetDustSortingOrder(frontFootStepParticles, order);
    if (!skeletonAnimation) return;
    skeletonAnimation->SetSortingOrder(order);
    skeletonAnimation->SetLayerOrder(r::kLayerBody, order);
    skeletonAnimation->SetLayerOrder(r::kLayerFront, order + 1);
    skeletonAnimation->SetLayerOrder(r::kLayerPlate,
                                     order + 1 + RecipeScroll::PLATE_SORTING_ORDER_SPACE_PER_INGREDIENT);
}

// --- Moving ------------------------------------------------------------------------------------

float Rabbit::GetWalkTrackTimeScale() const {
    // Ties the leg speed to the ground speed: at MOVEMENT_BASE_SPEED the result is just the
    // multiplier, and a rabbit twice as fast steps twice as fast.
    return _movementSpeed / MOVEMENT_BASE_SPEED * _movementAnimationSpeedMult;
}

std::string Rabbit::MovementName() const {
    switch (_movementBodyState) {
        case BodyState::Jumping:
            return r::kWalkJumping;
        case BodyState::Riding:
            return r::kWalkSnail;
        default:
            return r::kWalkDefault;
    }
}

std::string Rabbit::GetArmsAnimationName(bool isIdle) const {
    // With a plate the pose depends only on position and level, so isIdle matters only for empty
    // paws, which rest when idle and otherwise follow the movement.
    if (_isPlateEnabled) {
        const auto& levels = ArmLevels(_armPosition);
        return r::Arms(levels[static_cast<std::size_t>(
            Mathf::Clamp(_armLevelIndex, 0, static_cast<int>(levels.size()) - 1))]);
    }
    return isIdle ? std::string(r::kArmsIdle) : r::Arms(MovementName());
}

void Rabbit::RunEntranceAnimation() { SafeMoveToX(LOCATION_CENTER_X, true); }

void Rabbit::RunMoveToXAnimation(float x, bool isPlateCentered) { SafeMoveToX(x, isPlateCentered); }

void Rabbit::SafeMoveToX(float x, bool isPlateCentered) {
    // Nothing is queued in this case: the walk does not start, so neither do the signals that
    // would follow it.
    if (!isActiveAndEnabled()) {
        Log::Warning("Rabbit: asked to walk while it is not in the scene");
        return;
    }
    StartRoutine(SafeMoveToXRoutine(x, isPlateCentered));
}

Routine Rabbit::SafeMoveToXRoutine(float x, bool isPlateCentered) {
    // The plate follows its bone only once the skeleton has been posed at the new place.
    co_await WaitEndOfFrame();
    co_await WaitFrame();
    co_await WaitEndOfFrame();
    // MoveToX reads the plate's position at this moment, which is why the walk is held back.
    // MoveToExitPosition skips the wait because it aims the rabbit's own origin.
    MoveToX(x, isPlateCentered);
}

void Rabbit::SetDirection(int dir) {
    _movementDirection = dir;
    // The x scale is rebuilt from y, so repeated calls cannot pile up sign changes. With y at 1,
    // dir 1 (right) gives x -1 and dir -1 (left) gives x 1.
    const Vector3 s = transform()->localScale();
    // The art faces left at a positive scale.
    transform()->SetLocalScale({s.y * static_cast<float>(-dir), s.y, 1});
    // A flip-sensitive plate gets a second flip on its own bones: when dir 1 mirrors the rabbit
    // with -1, the plate and ingredient bones are set to -1 too.
    if (_plateSkin && _plateSkin->isFlipSensitive && skeletonAnimation && skeletonAnimation->IsValid()) {
        if (Bone* b = skeletonAnimation->skeleton()->FindBone(r::kBonePlate))
            b->scaleY = static_cast<float>(-dir);
        if (Bone* b = skeletonAnimation->skeleton()->FindBone(r::kBoneIngredientsRoot))
            b->scaleX = static_cast<float>(-dir);
    }
}

void Rabbit::MoveToX(float to, bool isPlateCentered) {
    // Kept because the target is shifted below, while the callbacks compare the request for exact
    // equality with the centre and the exit. Callers must pass those very values to get the
    // signals.
    const float requested = to;
    const float rabbitX = transform()->position().x;
    if (isPlateCentered && plate && _isPlateEnabled) {
        const float plateX = plate->transform()->position().x;
        // Read before SetDirection overwrites the scale. A positive x scale means the rabbit was
        // facing left.
        const float facingBefore = transform()->localScale().x > 0 ? -1.0f : 1.0f;
        SetDirection(to < plateX ? -1 : 1);
        // So that the plate, not the rabbit's origin, arrives at x: after a turn the plate is
        // on the other side of the rabbit.
        float offset = plateX - rabbitX;
        // Example: the rabbit stands at -5 facing left with its plate at -5.5 and is sent to 0.
        // The offset of -0.5 flips to 0.5 with the turn, the target becomes -0.5, and the plate
        // arrives at 0.
        if (facingBefore != static_cast<float>(_movementDirection)) offset = -offset;
        to -= offset;
    } else {
        SetDirection(to < rabbitX ? -1 : 1);
    }
    const float dir = static_cast<float>(_movementDirection);
    // Stop early by about the length of the slide that follows.
    to += _movementSpeed * dir * -kArrivalSlowShare * kSlideSeconds * 0.5f;
    // Time at full speed. The slow-down set up below stretches the tween, so the walk really ends
    // somewhat later than this.
    const float duration = std::fabs(to - rabbitX) / _movementSpeed;
    const TweenTag tag = GetTweenId();
    Handle<Rabbit> self(this);

    _walkTween.Kill();
    _walkTween = Tweens::MoveX(transform(), to, duration)
                     .SetEase(Ease::Linear)
                     .SetId(tag)
                     .OnComplete([self, requested] {
                         Rabbit* rb = self.Get();
                         if (!rb) return;
                         // Starts the idle pose and the slide. The clouds appear only when the
                         // request was the centre itself, so a walk to another x leaves them
                         // alone.
                         rb->FinishMovement();
                         if (requested == rb->LOCATION_CENTER_X && rb->cloudsController)
                             rb->cloudsController->ShowClouds();
                     });
    // Slow down before arriving.
    const float slowDown = std::max(0.0f, duration - kArrivalSlowSeconds);
    // Slows the tween's clock, not its target. On a walk shorter than kArrivalSlowSeconds the
    // delay is cut to zero, so braking begins at once.
    Tweens::TimeScaleTo(_walkTween, kArrivalSlowShare, kArrivalSlowSeconds)
        .SetEase(Ease::Linear)
        .SetDelay(slowDown)
        .SetId(tag);
    // Slows the legs along with the body. The entry is looked up at each access because
    // RunMovementAnimation, called at the end, only then replaces _walkEntry.
    TweenTrackTimeScale([self] { return self ? self->_walkEntry : nullptr; },
                        kArrivalSlowShare * GetWalkTrackTimeScale(), kArrivalSlowSeconds)
        .SetDelay(slowDown);

    // Runs on its own clock from the start of the walk rather than on the tween's completion, so
    // the signals do not depend on how far the slow-down stretches it.
    Tweens::DelayedCall(duration + kSlideSeconds, [self, requested] {
        Rabbit* rb = self.Get();
        if (!rb) return;
        const bool atCenter = requested == rb->LOCATION_CENTER_X;
        const bool atExit = requested == rb->exitPoint.x;
        if (atCenter) ReadyForInput.Invoke(rb);
        if (atExit) ReadyToBeDestroyed.Invoke(rb);
    }).SetId(tag);

    RunMovementAnimation();
}

// Takes a function instead of an entry, so the caller decides whether the tween follows the
// current entry or stays with one. A missing entry reads as 0 and ignores writes.
Tween Rabbit::TweenTrackTimeScale(std::function<std::shared_ptr<TrackEntry>()> entry, float to,
                                  float duration) {
    return Tweens::To(
               [entry] {
                   auto e = entry();
                   return e ? e->timeScale : 0.0f;
               },
               [entry](float v) {
                   if (auto e = entry()) e->timeScale = v;
               },
               to, duration)
        .SetEase(Ease::Linear)
        .SetId(GetTweenId());
}

void Rabbit::FinishMovement() {
    // Idle starts before the slide, so the body blends out of the walk while it is still drifting.
    RunIdleAnimation();
    const TweenTag tag = GetTweenId();
    const float slide =
        _movementSpeed * kArrivalSlowShare * static_cast<float>(_movementDirection) * kSlideSeconds;
    // Starts at the reduced walking pace and is braked to a standstill by the tween below. A clock
    // at 0 would not finish by itself, so the tween is killed once the braking is done.
    Tween slideTween = Tweens::MoveX(transform(), transform()->position().x + slide, kSlideSeconds)
                           .SetEase(Ease::OutSine)
                           .SetTimeScale(kArrivalSlowShare)
                           .SetId(tag);
    Tweens::TimeScaleTo(slideTween, 0, kSlideSeconds)
        .SetEase(Ease::Linear)
        .SetId(tag)
        .OnComplete([slideTween] {
            // The captured handle is const inside the lambda, so a copy is made to call Kill on.
            Tween t = slideTween;
            t.Kill();
        });
    // Captures the entry itself, not the field: the exit walk may replace _walkEntry during the
    // slide, and its new animation must not be slowed to 0.
    auto walk = _walkEntry;
    TweenTrackTimeScale([walk] { return walk; }, 0, kSlideSeconds);
}

void Rabbit::MoveToExitPosition() {
    MoveToX(exitPoint.x, false);
    // An eased start.
    _walkTween.SetTimeScale(0);
    Tweens::TimeScaleTo(_walkTween, 1, kExitStartSeconds).SetEase(Ease::Linear).SetId(GetTweenId());
    // MoveToX has already stored the new entry, so the legs can start from 0 and speed up together
    // with the body; otherwise the feet would run on the spot.
    if (_walkEntry) _walkEntry->timeScale = 0;
    Handle<Rabbit> self(this);
    TweenTrackTimeScale([self] { return self ? self->_walkEntry : nullptr; }, GetWalkTrackTimeScale(),
                        kExitStartSeconds);
}

void Rabbit::RunMovementAnimation() {
    _bodyState = _movementBodyState;
    const std::string move = MovementName();
    // Starts the walk at the time that belongs to the foot the last idle stood on: idle index 2
    // takes the third table value. Jumping and riding start at 0.
    const float trackTime =
        _movementBodyState == BodyState::Walking
            ? WALKING_ANIMATION_START_TIME[static_cast<std::size_t>(Mathf::Clamp(_idleAnimIndex, 0, 2))]
            : 0.0f;
    const float timeScale = GetWalkTrackTimeScale();
    if (auto e = Set(BODY_TRACK, r::Body(move), true, kBodyMix)) {
        e->trackTime = trackTime;
        e->timeScale = timeScale;
        _walkEntry = e;
    }
    Set(ARMS_BACK_TRACK, GetArmsAnimationName(false), true, kBodyMix);
    // With both paws on the plate the back-arm track poses them, so the front-arm track is left
    // alone. A free front arm gets the body's time scale and start time to swing in step with the
    // legs.
    if (!_isUsingBothArms) {
        if (auto f = Set(ARMS_FRONT_TRACK, r::ArmFront(move), true, kBodyMix)) {
            f->timeScale = timeScale;
            f->trackTime = trackTime;
            f->holdPrevious = true;
        }
    }
}

// --- Idle, eyes, mouth, arms ------------------------------------------------------------------

void Rabbit::RunIdleAnimation() {
    _bodyState = BodyState::Idle;
    // Continue from the walk's phase: the second idle starts on the other foot.
    float a = 0;
    // Turns the walk's progress into steps, so halfway through the cycle gives half of
    // kWalkCycleSteps. Without a walk, or with an animation of zero length, a stays 0 and the
    // first idle is chosen.
    if (_walkEntry && _walkEntry->AnimationEnd() > 0)
        a = _walkEntry->AnimationTime() / _walkEntry->AnimationEnd() * kWalkCycleSteps;
    _idleAnimIndex =
        _movementBodyState == BodyState::Walking && a > kWalkSecondFootFrom && a < kWalkCycleSteps ? 2 : 1;
    // Riders have one idle of their own, so the foot index does not affect their body here.
    Set(BODY_TRACK, _isSnailEnabled ? std::string(r::kBodyIdleSnail) : r::BodyIdle(_idleAnimIndex), true,
        kIdleBodyMix);
    Set(ARMS_BACK_TRACK, GetArmsAnimationName(true), true, kIdleArmsMix);
    if (!_isUsingBothArms) RunFrontArmIdleAnimation();
}

void Rabbit::RunFrontArmIdleAnimation() {
    // With holdPrevious the outgoing animation stays fully applied during the mix, so the arm does
    // not dip towards the pose of a lower track.
    if (auto e = Set(ARMS_FRONT_TRACK, r::kArmFrontIdle, true, kBodyMix)) e->holdPrevious = true;
}

void Rabbit::RunEyesBlinkAnimation() {
    AnimationState* s = State();
    if (!s) return;
    // A blink in progress is left to finish. The empty animation queued after it does not count as
    // one, so the next blink may start over it.
    if (auto current = s->GetCurrent(EYES_BLINK_TRACK); current && !current->IsEmptyAnimation()) return;
    Set(EYES_BLINK_TRACK, r::kEyeBlink, false, 0);
    s->AddEmptyAnimation(EYES_BLINK_TRACK, 0, kBlinkFadeOut);
}

void Rabbit::RunDefaultMouthAnimation() { Set(MOUTH_TRACK, r::kMouthDefault, false, kFaceMix); }

void Rabbit::UpdateEyeSize(int count) {
    AnimationState* s = State();
    if (!s) return;
    // The eye size is the strength of one animation: with a limit of 10, four landed ingredients
    // ask for an alpha of 0.4, capped at kEyeSizeMax.
    const float target = Mathf::Clamp(
        static_cast<float>(count) / static_cast<float>(MAX_INGREDIENT_COUNT_FOR_EYE_SIZE), 0.0f, kEyeSizeMax);
    // The entry is created once after the tracks are cleared, at alpha 0; later calls only move
    // its alpha.
    if (!s->GetCurrent(EYES_SIZE_TRACK)) {
        if (auto e = Set(EYES_SIZE_TRACK, r::kEyeSize, false, 0)) e->alpha = 0;
    }
    auto entry = s->GetCurrent(EYES_SIZE_TRACK);
    if (!entry) return;
    // Quick landings would otherwise leave several tweens writing the same alpha. The new one
    // carries on from the current value.
    _eyeSizeTween.Kill();
    _eyeSizeTween = Tweens::To([entry] { return entry->alpha; }, [entry](float v) { entry->alpha = v; },
                               target, kEyeSizeSeconds)
                        .SetEase(Ease::Linear)
                        .SetId(GetTweenId());
}

void Rabbit::RunPlateSwingAnimation() {
    Set(PLATE_TRACK, r::PlateSwing("easy"), true, -1);
    _isPlateSwinging = true;
}

void Rabbit::CompletePlateSwingAnimation() {
    if (AnimationState* s = State()) s->SetEmptyAnimation(PLATE_TRACK, kPlateSwingFadeOut);
    _isPlateSwinging = false;
}

void Rabbit::EnablePlate() {
    _isPlateEnabled = true;
    // Removes the disabling animation, which shares this track with the swing, without a blend;
    // the attachment is then set again so the plate shows.
    if (AnimationState* s = State()) s->SetEmptyAnimation(PLATE_TRACK, 0);
    if (_plateSkin && skeletonAnimation && skeletonAnimation->IsValid())
        skeletonAnimation->skeleton()->SetAttachment(r::kSlotPlate, _plateSkin->skeletonName);
}

void Rabbit::DisablePlate() {
    Set(PLATE_TRACK, r::kPlateDisabled, false, -1);
    // Also changes later choices: arm animations switch to the empty-paw names, and MoveToX aims
    // the rabbit instead of the plate.
    _isPlateEnabled = false;
}

void Rabbit::RunBoneControllerIdleAnimation() {
    if (!isBoneControllerIdleAnimationAllowed || !boneController) return;
    boneController->SetHeadAngle(Random::Range(-kIdleHeadAngleMax, kIdleHeadAngleMax));
    boneController->SetEyePosition(
        kIdleEyeDirectionStep * static_cast<float>(Random::Range(0, kIdleEyeDirections)),
        Random::Range(kIdleEyeReachMin, kIdleEyeReachMax));
    Handle<Rabbit> self(this);
    Tweens::DelayedCall(Random::Range(kIdleLookBackMin, kIdleLookBackMax), [self] {
        if (Rabbit* rb = self.Get()) rb->RunBoneControllerIdleAnimationBack();
    }).SetId(GetTweenId());
}

void Rabbit::RunBoneControllerIdleAnimationBack() {
    // The flag is tested again because a tap may have turned the head to a falling ingredient
    // since the idle look began.
    if (isBoneControllerIdleAnimationAllowed && boneController) boneController->ResetAll(0);
}

void Rabbit::RunFrontArmExtraAnimation() {
    // Stops at the limit, one landing before the second arm is called: with a limit of 5, the
    // gestures end at five ingredients and the arm goes up at the sixth.
    if (_isUsingBothArms || _ingredientCount >= MAX_INGREDIENT_COUNT_FOR_USING_ONE_ARM) {
        Timers::Cancel(this, FRONT_ARM_EXTRA_TIMER);
        return;
    }
    const bool rubBelly = _draws.NextRubsBelly();
    AnimationState* s = State();
    if (!s) return;
    // Starts from an empty entry so that the gesture added next fades in over kExtraArmMix; the
    // empty one queued after it fades it out again.
    s->SetEmptyAnimation(EXTRA_ANIM_TRACK, 0);
    if (auto e = Add(EXTRA_ANIM_TRACK, r::ArmFrontEmotion(rubBelly), false, 0, kExtraArmMix))
        e->holdPrevious = true;
    s->AddEmptyAnimation(EXTRA_ANIM_TRACK, kExtraArmFadeOut, 0);
}

void Rabbit::RunChangeArmPositionAnimation(int delta) {
    const int last = static_cast<int>(ArmLevels(_armPosition).size()) - 1;
    // Stays within the list, so a large delta ends at the first or last level.
    _armLevelIndex = Mathf::Clamp(_armLevelIndex + delta, 0, last);
    Set(ARMS_BACK_TRACK, GetArmsAnimationName(_bodyState == BodyState::Idle), true, kArmLevelMix);
}

void Rabbit::RunRaiseSecondArmAnimation() {
    if (_isUsingBothArms) return;
    // Set before the animation starts, so further delayed calls from quick landings return at the
    // top.
    _isUsingBothArms = true;
    _isRaisingSecondArm = true;
    const auto& levels = ArmLevels(_armPosition);
    const std::string& level = levels[static_cast<std::size_t>(
        Mathf::Clamp(_armLevelIndex, 0, static_cast<int>(levels.size()) - 1))];
    auto e = Set(ARMS_FRONT_TRACK, r::ArmFrontTransition(level), false, kSecondArmMix);
    if (!e) {
        _isRaisingSecondArm = false;
        return;
    }
    e->timeScale = kSecondArmTimeScale;
    e->holdPrevious = true;
    Handle<Rabbit> self(this);
    const int visit = _visit;
    e->Complete.Add([self, visit](TrackEntry&) {
        // Complete may fire for a rabbit that has gone, been reused or already finished raising;
        // all three are filtered out. The front track is then emptied, leaving both arms to the
        // back-arm pose.
        Rabbit* rb = self.Get();
        if (!rb || rb->_visit != visit || !rb->_isRaisingSecondArm) return;
        rb->_isRaisingSecondArm = false;
        if (AnimationState* s = rb->State()) s->SetEmptyAnimation(ARMS_FRONT_TRACK, kSecondArmFadeOut);
    });
}

// --- Taps --------------------------------------------------------------------------------------

void Rabbit::OnInputAction(Ingredient* ingredient, InputActionReaction reaction) {
    if (ingredient) {
        // Remembers the latest tapped ingredient, so OnIngredientTouchdown can tell when the last
        // one has landed. A tap without an ingredient only triggers the reaction.
        _lastFallingIngredient = ingredient;
        if (boneController) boneController->SetTarget(ingredient->transform(), 0);
        isBoneControllerIdleAnimationAllowed = false;
    }
    const float now = Time::time();
    // A reaction blocks the next one for the time it returned: one started at 10 s that returns
    // 0.8 holds others back until after 10.8 s. Simple returns 0 and blocks nothing later.
    if (now - _lastInputReactionAnimationTime > _inputReactionAnimationGateTime) {
        _lastInputReactionAnimationTime = now;
        _inputReactionAnimationGateTime = RunOnActionReactionAnimation(reaction);
    }
}

float Rabbit::RunOnActionReactionAnimation(InputActionReaction reaction) {
    const InputActionReaction previous = _previousReaction;
    // Updated only for reactions that pass the gate, so a tap held back does not break a run of
    // super-excited ones.
    _previousReaction = reaction;
    // Has to be called after the reaction has set its mouth, since it measures whatever the mouth
    // track plays now. Without a skeleton only the tail remains.
    auto mouthLength = [this] {
        AnimationState* s = State();
        auto e = s ? s->GetCurrent(MOUTH_TRACK) : nullptr;
        return (e ? e->AnimationEnd() : 0.0f) + kReactionTail;
    };
    switch (reaction) {
        case InputActionReaction::Simple:
            return 0;
        case InputActionReaction::Excited:
            RunExcitedInputAnimation();
            return mouthLength();
        case InputActionReaction::SuperExcited:
            RunSuperExcitedInputAnimation();
            // A run of super-excited taps cheers once, at its start.
            if (previous != InputActionReaction::SuperExcited) HapticAndSoundManager::RabbitSuccessReaction();
            return mouthLength();
        case InputActionReaction::Fail:
            RunFailInputAnimation();
            HapticAndSoundManager::RabbitFailReaction();
            return mouthLength();
    }
    return kReactionTail;
}

void Rabbit::RunExcitedInputAnimation() {
    Set(MOUTH_TRACK, r::Mouth("excited"), false, kFaceMix);
    // Queues the default mouth right away, so the face recovers without a timer. The other
    // reactions do the same.
    Add(MOUTH_TRACK, r::kMouthDefault, false, kReactionHold, kFaceMix);
}

void Rabbit::RunSuperExcitedInputAnimation() {
    static const char* kEyes[] = {"default", "shocked"};
    Set(MOUTH_TRACK, r::Mouth("super_excited"), false, kFaceMix);
    Add(MOUTH_TRACK, r::kMouthDefault, false, kReactionHold, kFaceMix);
    AnimationState* s = State();
    if (!s) return;
    Set(EYES_TRACK, r::Eye(RabbitDraws::Pick(kEyes)), false, kFaceMix);
    // The eyes have no default pose to return to, so their track fades to empty and shows what
    // lies below; the ears are handled alike.
    s->AddEmptyAnimation(EYES_TRACK, kReactionEyesFadeOut, kReactionHold);
    Set(EARS_TRACK, r::Ears("excited"), false, -1);
    s->AddEmptyAnimation(EARS_TRACK, kReactionEarsFadeOut, kReactionHold);
}

void Rabbit::RunFailInputAnimation() {
    // Mouth and eyes are picked separately, so 3 mouths and 7 eyes give 21 possible faces.
    static const char* kMouths[] = {"serious", "omg", "sad"};
    static const char* kEyes[] = {"default", "sad",        "angry",  "suspicious",
                                  "shocked", "frustrated", "relaxed"};
    Set(MOUTH_TRACK, r::Mouth(RabbitDraws::Pick(kMouths)), false, kFaceMix);
    Add(MOUTH_TRACK, r::kMouthDefault, false, kReactionHold, kFaceMix);
    AnimationState* s = State();
    if (!s) return;
    Set(EYES_TRACK, r::Eye(RabbitDraws::Pick(kEyes)), false, kFaceMix);
    s->AddEmptyAnimation(EYES_TRACK, kReactionEyesFadeOut, kReactionHold);
}

// --- Landings ----------------------------------------------------------------------------------

void Rabbit::OnIngredientTouchdown(Ingredient* ingredient) {
    // Counted for each landing, even when the gate below skips the bump, because the eye size and
    // the second arm depend on the true number.
    ++_ingredientCount;
    UpdateEyeSize(_ingredientCount);

    const float now = Time::time();
    // Limits only the bump, the blink and the snail sound. The exit check and the touchdown cue
    // further down run for each landing.
    if (now - _lastTouchdownAnimationTime > _touchdownAnimationGateTime) {
        _lastTouchdownAnimationTime = now;
        if (!pushBodyDirectionRandom) pushBodyDirectionRandom.emplace(kPushForwardChance, kPushSameWayMax);
        const bool forward = pushBodyDirectionRandom->GetNext();
        const bool front = _armPosition == ArmPosition::Front;
        const char* body = forward ? FORWARD_STRING : BACK_STRING;
        // The arms' push depends on where the plate is held: a forward push sends front arms down
        // and back arms up, and a backward push does the reverse.
        const char* arms = forward ? (front ? DOWN_STRING : UP_STRING) : (front ? UP_STRING : DOWN_STRING);
        RunPushBodyAnimation(body, 1);
        // Drawn in whole tenths, so a draw of 7 plays the push at a strength of 0.7.
        RunPushArmsAnimation(
            arms, static_cast<float>(Random::Range(kPushArmsTenthsMin, kPushArmsTenthsMax)) * 0.1f);
        RunEyesBlinkAnimation();
        if (_isSnailEnabled) HapticAndSoundManager::SnailTouchdown();
        if (_isPlateSwinging) CompletePlateSwingAnimation();
    }

    // Worked out before _lastFallingIngredient is cleared below, as both the exit and the look
    // back need it.
    const bool isLast = ingredient == _lastFallingIngredient;
    if (_isAllowedToExit && isLast) {
        // The exit waits for the body bump of this landing to settle.
        AnimationState* s = State();
        auto bump = s ? s->GetCurrent(PUSH_BODY_TRACK) : nullptr;
        if (bump) {
            // A bump normally has its fade-out queued behind it. Waiting for that entry to end, if
            // there is one, lets the body settle fully before the walk.
            TrackEntry* waitFor = bump->Next() ? bump->Next() : bump.get();
            Handle<Rabbit> self(this);
            const int visit = _visit;
            waitFor->End.Add([self, visit](TrackEntry&) {
                Rabbit* rb = self.Get();
                // The flag is cleared by the first callback that gets through, so the exit starts
                // once even if several landings added one.
                if (!rb || rb->_visit != visit || !rb->_isAllowedToExit) return;
                rb->_isAllowedToExit = false;
                rb->RunExitAnimation(rb->_isRecipeFailed, rb->_failCount, kExitDelay);
            });
        } else {
            _isAllowedToExit = false;
            RunExitAnimation(_isRecipeFailed, _failCount, kExitDelay);
        }
    } else if (!_isUsingBothArms && _ingredientCount > MAX_INGREDIENT_COUNT_FOR_USING_ONE_ARM) {
        Handle<Rabbit> self(this);
        // More landings during the delay may schedule this again; RunRaiseSecondArmAnimation
        // ignores the extra calls.
        Tweens::DelayedCall(kSecondArmDelay, [self] {
            if (Rabbit* rb = self.Get()) rb->RunRaiseSecondArmAnimation();
        }).SetId(GetTweenId());
    }

    if (isLast) {
        _lastFallingIngredient = nullptr;
        if (boneController) {
            Handle<Rabbit> self(this);
            // Idle looks are allowed again only when the head has turned back, so they do not pull
            // it away from the last ingredient.
            boneController->ResetAll(Random::Range(kLookBackAfterLastMin, kLookBackAfterLastMax), [self] {
                if (Rabbit* rb = self.Get()) rb->isBoneControllerIdleAnimationAllowed = true;
            });
        }
    }
    HapticAndSoundManager::IngredientTouchdown();
}

void Rabbit::RunPushBodyAnimation(const std::string& direction, float alpha) {
    // The idle index selects the bump that matches the foot the rabbit stands on; riders have
    // their own set.
    const std::string name =
        _isSnailEnabled ? r::PushBodySnail(direction) : r::PushBody(direction, _idleAnimIndex);
    auto e = Set(PUSH_BODY_TRACK, name, false, kPushBodyMix);
    if (!e) return;
    e->timeScale = kPushBodyTimeScale;
    e->alpha = alpha;
    // State() needs no check here: Set returned an entry, which it does only when there is a
    // state.
    State()->AddEmptyAnimation(PUSH_BODY_TRACK, kPushFadeOutDelay, kPushFadeOut);
}

// Even the fade-out entry counts as busy here, unlike in RunEyesBlinkAnimation, so pushes on the
// arms do not cut each other short.
void Rabbit::RunPushArmsAnimation(const std::string& direction, float alpha) {
    AnimationState* s = State();
    if (!s || s->GetCurrent(PUSH_ARMS_TRACK)) return;  // busy: skipped, never queued
    auto e = Set(PUSH_ARMS_TRACK, r::PushArms(direction), false, kPushArmsMix);
    if (!e) return;
    e->timeScale = kPushArmsTimeScale;
    e->alpha = alpha;
    s->AddEmptyAnimation(PUSH_ARMS_TRACK, kPushFadeOutDelay, kPushFadeOut);
}

// --- Animation events --------------------------------------------------------------------------

float Rabbit::DistanceFactor() const {
    // Louder near the centre; an exit at the centre (a bench) counts as near.
    if (exitPoint.x == 0) return 1;
    // With the exit at 8, a rabbit at 2 gives 0.75. At the exit the formula reaches 0 and is
    // lifted to kFarStepVolume, so distant steps stay audible.
    return Mathf::Clamp(1 - std::fabs(transform()->position().x / exitPoint.x), kFarStepVolume, 1.0f);
}

void Rabbit::HandleEvent(TrackEntry&, const EventKey& e) {
    if (!e.data) return;
    const std::string& name = e.data->name;
    // The setting hides only the dust; the step sounds play either way.
    const bool dust = GlobalSettings::IS_RABBIT_STEP_DUST_ENABLED;
    if (name == r::kEventFrontLegIsFirst) {
        if (dust) PlayDust(backFootStepParticles);
        HapticAndSoundManager::RabbitWalkFootstep(DistanceFactor());
    } else if (name == r::kEventBackLegIsFirst) {
        if (dust) PlayDust(frontFootStepParticles);
        HapticAndSoundManager::RabbitWalkFootstep(DistanceFactor());
    } else if (name == r::kEventLegSmoke) {
        if (dust) {
            PlayDust(frontFootStepParticles);
            PlayDust(backFootStepParticles);
        }
        HapticAndSoundManager::RabbitJumpFootstep(DistanceFactor());
    } else if (name == r::kEventThrow) {
        // The animation decides the moment of the throw, so the plate leaves in time with the arm.
        // The plate hit below only repeats the sound, and event names not listed here are ignored.
        if (plate) plate->Throw();
        HapticAndSoundManager::ThrowPlate();
    } else if (name == r::kEventPlateHit) {
        HapticAndSoundManager::ThrowPlate();
    } else if (name == r::kEventSnailWalk) {
        HapticAndSoundManager::SnailWalk(DistanceFactor());
    }
}

}  // namespace sc
