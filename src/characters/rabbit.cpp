#include "characters/rabbit.h"

#include <algorithm>
#include <cmath>

#include "audio/haptic_and_sound_manager.h"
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

namespace {

template <class T, std::size_t N>
const T& Pick(const T (&values)[N]) {
    return values[static_cast<std::size_t>(Random::Range(0, static_cast<int>(N)))];
}

const std::vector<std::string>& ArmLevels(Rabbit::ArmPosition position) {
    static const std::vector<std::string> front(std::begin(r::kFrontArmLevels), std::end(r::kFrontArmLevels));
    static const std::vector<std::string> back(std::begin(r::kBackArmLevels), std::end(r::kBackArmLevels));
    return position == Rabbit::ArmPosition::Front ? front : back;
}

// The fatness levels a customer may have at each location level.
EndlessQueue<int> FatnessQueueFor(int level, bool isBossFight) {
    static constexpr int kBoss[] = {1, 1, 2, 2, 3, 3, 4, 4, 4, 4, 4};
    level = Mathf::Clamp(level, 0, 10);
    EndlessQueue<int> q(true);
    if (isBossFight) return q.EnqueueInline(1, kBoss[level]);
    switch (level) {
        case 0:
        case 1:
            return q.EnqueueInline(1, 0);
        case 2:
            q.EnqueueInline(9, 0).EnqueueInline(3, 1);
            break;
        case 3:
            q.EnqueueInline(3, 0).EnqueueInline(9, 1);
            break;
        case 4:
            q.EnqueueInline(3, 0).EnqueueInline(6, 1).EnqueueInline(3, 2);
            break;
        case 5:
            q.EnqueueInline(2, 0).EnqueueInline(4, 1).EnqueueInline(6, 2);
            break;
        case 6:
            q.EnqueueInline(2, 1).EnqueueInline(8, 2).EnqueueInline(2, 3);
            break;
        case 7:
            q.EnqueueInline(1, 1).EnqueueInline(5, 2).EnqueueInline(6, 3);
            break;
        case 8:
            q.EnqueueInline(5, 2).EnqueueInline(6, 3).EnqueueInline(1, 4);
            break;
        default:
            q.EnqueueInline(3, 2).EnqueueInline(6, 3).EnqueueInline(3, 4);
            break;
    }
    return q.ShuffleInline();
}

}  // namespace

// --- Shared queues -----------------------------------------------------------------------------

void Rabbit::OnFirstAwake(int level, bool isBossFight) {
    UpdatePlateSkinQueue();
    UpdateSnailSkinQueue();
    // In a boss fight every rabbit rides a snail, otherwise none does.
    _isSnailEnabledQueue.emplace(std::vector<bool>{isBossFight}, 1, false, false);
    UpdateFatnessQueue(level, isBossFight);
}

void Rabbit::UpdatePlateSkinQueue() {
    std::vector<const OutfitData*> skins;
    if (DataManager* data = DataManager::Instance())
        for (const OutfitPackData& pack : data->GetOutfitPackDataList())
            if (pack.isBeingUsed)
                for (const OutfitData* outfit : pack.outfits)
                    if (outfit && !outfit->isLocked) skins.push_back(outfit);
    _plateSkinQueue.emplace(skins, 1, true, true);
}

void Rabbit::UpdateSnailSkinQueue() {
    _snailBodyQueue.emplace(std::vector<int>(std::begin(r::kSnailBodies), std::end(r::kSnailBodies)), 1, true,
                            true);
    _snailShellQueue.emplace(std::vector<int>(std::begin(r::kSnailShells), std::end(r::kSnailShells)), 1,
                             true, true);
    std::vector<int> patterns;
    for (int p = 1; p <= r::kSnailPatternCount; ++p) patterns.push_back(p);
    _snailPatternQueue.emplace(patterns, 1, true, true);
}

void Rabbit::UpdateFatnessQueue(int level, bool isBossFight) {
    _fatnessQueue = FatnessQueueFor(level, isBossFight);
}

// --- Life cycle --------------------------------------------------------------------------------

void Rabbit::Awake() {
    if (!skeletonAnimation) skeletonAnimation = GetComponent<WorldSkeleton>();
    if (!boneController) boneController = GetComponentInChildren<RabbitBoneController>(true);
    if (!snailSkinController) snailSkinController = GetComponentInChildren<SnailSkinController>(true);
    // Every new rabbit starts the shared draws afresh.
    _bodyStateRandom.emplace(0.5f, 2);
    _isUsingBothArmsRandom.emplace(0.33f, 3);
    _armPositionRandom.emplace(0.67f, 3);
    _armLevelIndexRandom[0].emplace(0, static_cast<int>(std::size(r::kFrontArmLevels)));
    _armLevelIndexRandom[1].emplace(0, static_cast<int>(std::size(r::kBackArmLevels)));
}

void Rabbit::OnEnable() {
    if (AnimationState* s = State(); s && !_eventListener)
        _eventListener =
            s->Event.Add([this](TrackEntry& entry, const EventKey& e) { HandleEvent(entry, e); });
}

void Rabbit::OnDisable() {
    if (AnimationState* s = State(); s && _eventListener) s->Event.Remove(_eventListener);
    _eventListener = 0;
}

void Rabbit::OnDestroy() {
    OnDisable();
    KillTweens();
}

void Rabbit::OnObjectSpawn() { SetData(); }

void Rabbit::Unspawn() {
    KillTweens();
    if (ObjectPooler::Instance()) {
        ObjectPooler::Instance()->ReturnToPool(POOL_TAG, gameObject());
    } else {
        gameObject()->SetActive(false);
    }
}

TweenTag Rabbit::GetTweenId() const { return TweenTag("Rabbit " + std::to_string(GetInstanceID())); }

void Rabbit::KillTweens() {
    _walkTween.Kill();
    Tweens::KillTarget(transform());
    Tweens::Kill(GetTweenId());
    Timers::CancelAll(this);
    // A pending look of the bone controller belongs to this visit too.
    if (boneController) Tweens::Kill(boneController->GetTargetTweenId());
}

AnimationState* Rabbit::State() const {
    return skeletonAnimation && skeletonAnimation->IsValid() ? skeletonAnimation->state() : nullptr;
}

std::shared_ptr<TrackEntry> Rabbit::Set(int track, const std::string& name, bool loop, float mix) {
    AnimationState* s = State();
    if (!s) return nullptr;
    auto e = s->SetAnimation(track, name, loop);
    if (e && mix >= 0) e->mixDuration = mix;
    return e;
}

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
    ++_visit;
    // A scene that never prepared the shared draws (a bench) gets the plainest customers.
    if (!_isSnailEnabledQueue) OnFirstAwake(0, false);
    if (AnimationState* s = State()) {
        s->ClearTracks();
        skeletonAnimation->skeleton()->SetBonesToSetupPose();
    }
    _walkEntry.reset();
    transform()->SetLocalScale({1, 1, 1});

    _isSnailEnabled = _isSnailEnabledQueue->GetNext();
    _ingredientCount = 0;
    MAX_INGREDIENT_COUNT_FOR_USING_ONE_ARM = Random::Range(3, 6);
    MAX_INGREDIENT_COUNT_FOR_EYE_SIZE = Random::Range(8, 13);

    if (GlobalSettings::IS_TUTORIAL_MODE_ON) {
        _isUsingBothArms = false;
        _armPosition = ArmPosition::Front;
        _armLevelIndex = 0;
    } else {
        _isUsingBothArms = _isUsingBothArmsRandom->GetNext();
        _armPosition =
            _armPositionRandom->GetNext() || _isSnailEnabled ? ArmPosition::Front : ArmPosition::Back;
        _armLevelIndex = _armLevelIndexRandom[static_cast<int>(_armPosition)]->GetNext();
        // The lowest back pose needs both paws under the plate; the top front pose only fits one.
        if (_armPosition == ArmPosition::Back && _armLevelIndex == 0) _isUsingBothArms = true;
        if (_armPosition == ArmPosition::Front && _armLevelIndex == 4) _isUsingBothArms = false;
    }

    SetFatness(_fatnessQueue->GetNext());

    _bodyState = BodyState::Idle;
    if (_isSnailEnabled)
        _movementBodyState = BodyState::Riding;
    else
        _movementBodyState = _bodyStateRandom->GetNext() ? BodyState::Walking : BodyState::Jumping;

    _movementSpeed = Random::Range(3.5f, 4.0f) * (_isSnailEnabled ? 0.4f : 1.0f);

    if (_isSnailEnabled) {
        _movementAnimationSpeedMult = RIDING_ANIMATION_SPEED_MULT;
        InitSnailSkin();
    } else {
        _movementAnimationSpeedMult = _movementBodyState == BodyState::Jumping ? JUMPING_ANIMATION_SPEED_MULT
                                                                               : WALKING_ANIMATION_SPEED_MULT;
        Set(SNAIL_VISIBILITY_TRACK, r::kSnailDisabled, false, -1);
    }

    _isPlateEnabled = true;
    InitPlateSkin();
    RunPlateSwingAnimation();
    UpdateEyeSize(0);

    _isRaisingSecondArm = false;
    _isAllowedToExit = false;
    _isRecipeFailed = false;
    _failCount = 0;
    _lastFallingIngredient = nullptr;
    _lastInputReactionAnimationTime = -100;
    _inputReactionAnimationGateTime = 0;
    _lastTouchdownAnimationTime = -100;
    _previousReaction = InputActionReaction::Simple;
    if (boneController) boneController->ResetAll(0);
    isBoneControllerIdleAnimationAllowed = true;

    Timers::CancelAll(this);
    Handle<Rabbit> self(this);
    Timers::Repeat(this, BONE_CONTROLLER_IDLE_TIMER, Random::Range(0.0f, 1.0f), Random::Range(5.0f, 10.0f),
                   [self] {
                       if (Rabbit* rb = self.Get()) rb->RunBoneControllerIdleAnimation();
                   });
    if (_armPosition == ArmPosition::Back)
        Timers::Repeat(this, FRONT_ARM_EXTRA_TIMER, Random::Range(1.0f, 5.0f), Random::Range(7.0f, 20.0f),
                       [self] {
                           if (Rabbit* rb = self.Get()) rb->RunFrontArmExtraAnimation();
                       });
    RunEyesBlinkAnimation();
    Timers::Repeat(this, EYES_BLINK_TIMER, Random::Range(1.0f, 3.0f), Random::Range(1.0f, 3.0f), [self] {
        if (Rabbit* rb = self.Get()) rb->RunEyesBlinkAnimation();
    });

    RunIdleAnimation();
    RunDefaultMouthAnimation();
}

void Rabbit::SetFatness(int level) {
    _fatnessLevel = Mathf::Clamp(level, 0, r::kBodySkinCount - 1);
    if (!skeletonAnimation || !skeletonAnimation->IsValid()) return;
    skeletonAnimation->skeleton()->SetSkin(r::BodySkin(_fatnessLevel));
    skeletonAnimation->skeleton()->SetSlotsToSetupPose();
}

void Rabbit::InitSnailSkin() {
    const int body = _snailBodyQueue->GetNext();
    int shell = _snailShellQueue->GetNext();
    if (shell == body) shell = _snailShellQueue->GetNext();
    const int pattern = _snailPatternQueue->GetNext();
    if (snailSkinController) snailSkinController->SetSkin(body, shell, pattern);
}

void Rabbit::InitPlateSkin() {
    _plateSkin = nullptr;
    if (_plateSkinQueue && !_plateSkinQueue->Empty()) _plateSkin = _plateSkinQueue->GetNext();
    if (!_plateSkin) {
        auto& all = OutfitData::DATA_DICTIONARY();
        auto it = all.find(OutfitData::FALLBACK_PLATE_ID);
        if (it != all.end()) _plateSkin = &it->second;
    }
    if (_plateSkin && skeletonAnimation && skeletonAnimation->IsValid())
        skeletonAnimation->skeleton()->SetAttachment(r::kSlotPlate, _plateSkin->skeletonName);
}

void Rabbit::SetSortingOrder(int order) {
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
    MoveToX(x, isPlateCentered);
}

void Rabbit::SetDirection(int dir) {
    _movementDirection = dir;
    const Vector3 s = transform()->localScale();
    // The art faces left at a positive scale.
    transform()->SetLocalScale({s.y * static_cast<float>(-dir), s.y, 1});
    if (_plateSkin && _plateSkin->isFlipSensitive && skeletonAnimation && skeletonAnimation->IsValid()) {
        if (Bone* b = skeletonAnimation->skeleton()->FindBone(r::kBonePlate))
            b->scaleY = static_cast<float>(-dir);
        if (Bone* b = skeletonAnimation->skeleton()->FindBone(r::kBoneIngredientsRoot))
            b->scaleX = static_cast<float>(-dir);
    }
}

void Rabbit::MoveToX(float to, bool isPlateCentered) {
    const float requested = to;
    const float rabbitX = transform()->position().x;
    if (isPlateCentered && plate && _isPlateEnabled) {
        const float plateX = plate->transform()->position().x;
        const float facingBefore = transform()->localScale().x > 0 ? -1.0f : 1.0f;
        SetDirection(to < plateX ? -1 : 1);
        // So that the plate, not the rabbit's origin, arrives at x: after a turn the plate is
        // on the other side of the rabbit.
        float offset = plateX - rabbitX;
        if (facingBefore != static_cast<float>(_movementDirection)) offset = -offset;
        to -= offset;
    } else {
        SetDirection(to < rabbitX ? -1 : 1);
    }
    const float dir = static_cast<float>(_movementDirection);
    // Stop early by about the length of the slide that follows.
    to += _movementSpeed * dir * -0.6f * 0.35f * 0.5f;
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
                         rb->FinishMovement();
                         if (requested == rb->LOCATION_CENTER_X && rb->cloudsController)
                             rb->cloudsController->ShowClouds();
                     });
    // Slow down before arriving.
    const float slowDown = std::max(0.0f, duration - 0.4f);
    Tweens::TimeScaleTo(_walkTween, 0.6f, 0.4f).SetEase(Ease::Linear).SetDelay(slowDown).SetId(tag);
    TweenTrackTimeScale([self] { return self ? self->_walkEntry : nullptr; }, 0.6f * GetWalkTrackTimeScale(),
                        0.4f)
        .SetDelay(slowDown);

    Tweens::DelayedCall(duration + 0.35f, [self, requested] {
        Rabbit* rb = self.Get();
        if (!rb) return;
        const bool atCenter = requested == rb->LOCATION_CENTER_X;
        const bool atExit = requested == rb->exitPoint.x;
        if (atCenter) ReadyForInput.Invoke(rb);
        if (atExit) ReadyToBeDestroyed.Invoke(rb);
    }).SetId(tag);

    RunMovementAnimation();
}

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
    RunIdleAnimation();
    const TweenTag tag = GetTweenId();
    const float slide = _movementSpeed * 0.6f * static_cast<float>(_movementDirection) * 0.35f;
    Tween slideTween = Tweens::MoveX(transform(), transform()->position().x + slide, 0.35f)
                           .SetEase(Ease::OutSine)
                           .SetTimeScale(0.6f)
                           .SetId(tag);
    Tweens::TimeScaleTo(slideTween, 0, 0.35f).SetEase(Ease::Linear).SetId(tag).OnComplete([slideTween] {
        Tween t = slideTween;
        t.Kill();
    });
    auto walk = _walkEntry;
    TweenTrackTimeScale([walk] { return walk; }, 0, 0.35f);
}

void Rabbit::MoveToExitPosition() {
    MoveToX(exitPoint.x, false);
    // An eased start.
    _walkTween.SetTimeScale(0);
    Tweens::TimeScaleTo(_walkTween, 1, 0.45f).SetEase(Ease::Linear).SetId(GetTweenId());
    if (_walkEntry) _walkEntry->timeScale = 0;
    Handle<Rabbit> self(this);
    TweenTrackTimeScale([self] { return self ? self->_walkEntry : nullptr; }, GetWalkTrackTimeScale(), 0.45f);
}

void Rabbit::RunMovementAnimation() {
    _bodyState = _movementBodyState;
    const std::string move = MovementName();
    const float trackTime =
        _movementBodyState == BodyState::Walking
            ? WALKING_ANIMATION_START_TIME[static_cast<std::size_t>(Mathf::Clamp(_idleAnimIndex, 0, 2))]
            : 0.0f;
    const float timeScale = GetWalkTrackTimeScale();
    if (auto e = Set(BODY_TRACK, r::Body(move), true, 0.4f)) {
        e->trackTime = trackTime;
        e->timeScale = timeScale;
        _walkEntry = e;
    }
    Set(ARMS_BACK_TRACK, GetArmsAnimationName(false), true, 0.4f);
    if (!_isUsingBothArms) {
        if (auto f = Set(ARMS_FRONT_TRACK, r::ArmFront(move), true, 0.4f)) {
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
    if (_walkEntry && _walkEntry->AnimationEnd() > 0)
        a = _walkEntry->AnimationTime() / _walkEntry->AnimationEnd() * 60;
    _idleAnimIndex = _movementBodyState == BodyState::Walking && a > 30 && a < 60 ? 2 : 1;
    Set(BODY_TRACK, _isSnailEnabled ? std::string(r::kBodyIdleSnail) : r::BodyIdle(_idleAnimIndex), true,
        0.5f);
    Set(ARMS_BACK_TRACK, GetArmsAnimationName(true), true, 0.7f);
    if (!_isUsingBothArms) RunFrontArmIdleAnimation();
}

void Rabbit::RunFrontArmIdleAnimation() {
    if (auto e = Set(ARMS_FRONT_TRACK, r::kArmFrontIdle, true, 0.4f)) e->holdPrevious = true;
}

void Rabbit::RunEyesBlinkAnimation() {
    AnimationState* s = State();
    if (!s) return;
    if (auto current = s->GetCurrent(EYES_BLINK_TRACK); current && !current->IsEmptyAnimation()) return;
    Set(EYES_BLINK_TRACK, r::kEyeBlink, false, 0);
    s->AddEmptyAnimation(EYES_BLINK_TRACK, 0, 0.3f);
}

void Rabbit::RunDefaultMouthAnimation() { Set(MOUTH_TRACK, r::kMouthDefault, false, 0.3f); }

void Rabbit::UpdateEyeSize(int count) {
    AnimationState* s = State();
    if (!s) return;
    const float target = Mathf::Clamp(
        static_cast<float>(count) / static_cast<float>(MAX_INGREDIENT_COUNT_FOR_EYE_SIZE), 0.0f, 1.25f);
    if (!s->GetCurrent(EYES_SIZE_TRACK)) {
        if (auto e = Set(EYES_SIZE_TRACK, r::kEyeSize, false, 0)) e->alpha = 0;
    }
    auto entry = s->GetCurrent(EYES_SIZE_TRACK);
    if (!entry) return;
    _eyeSizeTween.Kill();
    _eyeSizeTween =
        Tweens::To([entry] { return entry->alpha; }, [entry](float v) { entry->alpha = v; }, target, 0.2f)
            .SetEase(Ease::Linear)
            .SetId(GetTweenId());
}

void Rabbit::RunPlateSwingAnimation() {
    Set(PLATE_TRACK, r::PlateSwing("easy"), true, -1);
    _isPlateSwinging = true;
}

void Rabbit::CompletePlateSwingAnimation() {
    if (AnimationState* s = State()) s->SetEmptyAnimation(PLATE_TRACK, 0.3f);
    _isPlateSwinging = false;
}

void Rabbit::EnablePlate() {
    _isPlateEnabled = true;
    if (AnimationState* s = State()) s->SetEmptyAnimation(PLATE_TRACK, 0);
    if (_plateSkin && skeletonAnimation && skeletonAnimation->IsValid())
        skeletonAnimation->skeleton()->SetAttachment(r::kSlotPlate, _plateSkin->skeletonName);
}

void Rabbit::DisablePlate() {
    Set(PLATE_TRACK, r::kPlateDisabled, false, -1);
    _isPlateEnabled = false;
}

void Rabbit::RunBoneControllerIdleAnimation() {
    if (!isBoneControllerIdleAnimationAllowed || !boneController) return;
    boneController->SetHeadAngle(Random::Range(-0.5f, 0.5f));
    boneController->SetEyePosition(30.0f * static_cast<float>(Random::Range(0, 12)),
                                   Random::Range(0.3f, 0.7f));
    Handle<Rabbit> self(this);
    Tweens::DelayedCall(Random::Range(1.0f, 3.0f), [self] {
        if (Rabbit* rb = self.Get()) rb->RunBoneControllerIdleAnimationBack();
    }).SetId(GetTweenId());
}

void Rabbit::RunBoneControllerIdleAnimationBack() {
    if (isBoneControllerIdleAnimationAllowed && boneController) boneController->ResetAll(0);
}

void Rabbit::RunFrontArmExtraAnimation() {
    if (_isUsingBothArms || _ingredientCount >= MAX_INGREDIENT_COUNT_FOR_USING_ONE_ARM) {
        Timers::Cancel(this, FRONT_ARM_EXTRA_TIMER);
        return;
    }
    if (!frontArmExtraAnimationRandom) frontArmExtraAnimationRandom.emplace(0.5f, 1);
    const bool rubBelly = frontArmExtraAnimationRandom->GetNext();
    AnimationState* s = State();
    if (!s) return;
    s->SetEmptyAnimation(EXTRA_ANIM_TRACK, 0);
    if (auto e = Add(EXTRA_ANIM_TRACK, r::ArmFrontEmotion(rubBelly), false, 0, 0.4f)) e->holdPrevious = true;
    s->AddEmptyAnimation(EXTRA_ANIM_TRACK, 0.5f, 0);
}

void Rabbit::RunChangeArmPositionAnimation(int delta) {
    const int last = static_cast<int>(ArmLevels(_armPosition).size()) - 1;
    _armLevelIndex = Mathf::Clamp(_armLevelIndex + delta, 0, last);
    Set(ARMS_BACK_TRACK, GetArmsAnimationName(_bodyState == BodyState::Idle), true, 0.75f);
}

void Rabbit::RunRaiseSecondArmAnimation() {
    if (_isUsingBothArms) return;
    _isUsingBothArms = true;
    _isRaisingSecondArm = true;
    const auto& levels = ArmLevels(_armPosition);
    const std::string& level = levels[static_cast<std::size_t>(
        Mathf::Clamp(_armLevelIndex, 0, static_cast<int>(levels.size()) - 1))];
    auto e = Set(ARMS_FRONT_TRACK, r::ArmFrontTransition(level), false, 0.2f);
    if (!e) {
        _isRaisingSecondArm = false;
        return;
    }
    e->timeScale = 1.2f;
    e->holdPrevious = true;
    Handle<Rabbit> self(this);
    const int visit = _visit;
    e->Complete.Add([self, visit](TrackEntry&) {
        Rabbit* rb = self.Get();
        if (!rb || rb->_visit != visit || !rb->_isRaisingSecondArm) return;
        rb->_isRaisingSecondArm = false;
        if (AnimationState* s = rb->State()) s->SetEmptyAnimation(ARMS_FRONT_TRACK, 0.3f);
    });
}

// --- Taps --------------------------------------------------------------------------------------

void Rabbit::OnInputAction(Ingredient* ingredient, InputActionReaction reaction) {
    if (ingredient) {
        _lastFallingIngredient = ingredient;
        if (boneController) boneController->SetTarget(ingredient->transform(), 0);
        isBoneControllerIdleAnimationAllowed = false;
    }
    const float now = Time::time();
    if (now - _lastInputReactionAnimationTime > _inputReactionAnimationGateTime) {
        _lastInputReactionAnimationTime = now;
        _inputReactionAnimationGateTime = RunOnActionReactionAnimation(reaction);
    }
}

float Rabbit::RunOnActionReactionAnimation(InputActionReaction reaction) {
    const InputActionReaction previous = _previousReaction;
    _previousReaction = reaction;
    auto mouthLength = [this] {
        AnimationState* s = State();
        auto e = s ? s->GetCurrent(MOUTH_TRACK) : nullptr;
        return (e ? e->AnimationEnd() : 0.0f) + 0.3f;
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
    return 0.3f;
}

void Rabbit::RunExcitedInputAnimation() {
    Set(MOUTH_TRACK, r::Mouth("excited"), false, 0.3f);
    Add(MOUTH_TRACK, r::kMouthDefault, false, 1.5f, 0.3f);
}

void Rabbit::RunSuperExcitedInputAnimation() {
    static const char* kEyes[] = {"default", "shocked"};
    Set(MOUTH_TRACK, r::Mouth("super_excited"), false, 0.3f);
    Add(MOUTH_TRACK, r::kMouthDefault, false, 1.5f, 0.3f);
    AnimationState* s = State();
    if (!s) return;
    Set(EYES_TRACK, r::Eye(Pick(kEyes)), false, 0.3f);
    s->AddEmptyAnimation(EYES_TRACK, 0.5f, 1.5f);
    Set(EARS_TRACK, r::Ears("excited"), false, -1);
    s->AddEmptyAnimation(EARS_TRACK, 0.4f, 1.5f);
}

void Rabbit::RunFailInputAnimation() {
    static const char* kMouths[] = {"serious", "omg", "sad"};
    static const char* kEyes[] = {"default", "sad",        "angry",  "suspicious",
                                  "shocked", "frustrated", "relaxed"};
    Set(MOUTH_TRACK, r::Mouth(Pick(kMouths)), false, 0.3f);
    Add(MOUTH_TRACK, r::kMouthDefault, false, 1.5f, 0.3f);
    AnimationState* s = State();
    if (!s) return;
    Set(EYES_TRACK, r::Eye(Pick(kEyes)), false, 0.3f);
    s->AddEmptyAnimation(EYES_TRACK, 0.5f, 1.5f);
}

// --- Landings ----------------------------------------------------------------------------------

void Rabbit::OnIngredientTouchdown(Ingredient* ingredient) {
    ++_ingredientCount;
    UpdateEyeSize(_ingredientCount);

    const float now = Time::time();
    if (now - _lastTouchdownAnimationTime > _touchdownAnimationGateTime) {
        _lastTouchdownAnimationTime = now;
        if (!pushBodyDirectionRandom) pushBodyDirectionRandom.emplace(0.5f, 1);
        const bool forward = pushBodyDirectionRandom->GetNext();
        const bool front = _armPosition == ArmPosition::Front;
        const char* body = forward ? FORWARD_STRING : BACK_STRING;
        const char* arms = forward ? (front ? DOWN_STRING : UP_STRING) : (front ? UP_STRING : DOWN_STRING);
        RunPushBodyAnimation(body, 1);
        RunPushArmsAnimation(arms, static_cast<float>(Random::Range(2, 7)) * 0.1f);
        RunEyesBlinkAnimation();
        if (_isSnailEnabled) HapticAndSoundManager::SnailTouchdown();
        if (_isPlateSwinging) CompletePlateSwingAnimation();
    }

    const bool isLast = ingredient == _lastFallingIngredient;
    if (_isAllowedToExit && isLast) {
        // The exit waits for the body bump of this landing to settle.
        AnimationState* s = State();
        auto bump = s ? s->GetCurrent(PUSH_BODY_TRACK) : nullptr;
        if (bump) {
            TrackEntry* waitFor = bump->Next() ? bump->Next() : bump.get();
            Handle<Rabbit> self(this);
            const int visit = _visit;
            waitFor->End.Add([self, visit](TrackEntry&) {
                Rabbit* rb = self.Get();
                if (!rb || rb->_visit != visit || !rb->_isAllowedToExit) return;
                rb->_isAllowedToExit = false;
                rb->RunExitAnimation(rb->_isRecipeFailed, rb->_failCount, 0.7f);
            });
        } else {
            _isAllowedToExit = false;
            RunExitAnimation(_isRecipeFailed, _failCount, 0.7f);
        }
    } else if (!_isUsingBothArms && _ingredientCount > MAX_INGREDIENT_COUNT_FOR_USING_ONE_ARM) {
        Handle<Rabbit> self(this);
        Tweens::DelayedCall(0.3f, [self] {
            if (Rabbit* rb = self.Get()) rb->RunRaiseSecondArmAnimation();
        }).SetId(GetTweenId());
    }

    if (isLast) {
        _lastFallingIngredient = nullptr;
        if (boneController) {
            Handle<Rabbit> self(this);
            boneController->ResetAll(Random::Range(1.0f, 2.5f), [self] {
                if (Rabbit* rb = self.Get()) rb->isBoneControllerIdleAnimationAllowed = true;
            });
        }
    }
    HapticAndSoundManager::IngredientTouchdown();
}

void Rabbit::RunPushBodyAnimation(const std::string& direction, float alpha) {
    const std::string name =
        _isSnailEnabled ? r::PushBodySnail(direction) : r::PushBody(direction, _idleAnimIndex);
    auto e = Set(PUSH_BODY_TRACK, name, false, 0.15f);
    if (!e) return;
    e->timeScale = 1.1f;
    e->alpha = alpha;
    State()->AddEmptyAnimation(PUSH_BODY_TRACK, 0.5f, 0.5f);
}

void Rabbit::RunPushArmsAnimation(const std::string& direction, float alpha) {
    AnimationState* s = State();
    if (!s || s->GetCurrent(PUSH_ARMS_TRACK)) return;  // busy: skipped, never queued
    auto e = Set(PUSH_ARMS_TRACK, r::PushArms(direction), false, 0.25f);
    if (!e) return;
    e->timeScale = 1.2f;
    e->alpha = alpha;
    s->AddEmptyAnimation(PUSH_ARMS_TRACK, 0.5f, 0.5f);
}

// --- The end of the recipe -----------------------------------------------------------------------

void Rabbit::RunPrepareForExitAnimation(bool isRecipeFailed, int failCount) {
    _isRecipeFailed = isRecipeFailed;
    _failCount = failCount;
    _isAllowedToExit = true;
    if (!_lastFallingIngredient) {
        RunExitAnimation(_isRecipeFailed, _failCount, 1);
        _isAllowedToExit = false;
    }
    if (cloudsController) cloudsController->HideClouds();
}

void Rabbit::RunExitAnimation(bool isRecipeFailed, int failCount, float delay) {
    const RecipeCompleteReaction reaction = isRecipeFailed   ? RecipeCompleteReaction::Failed
                                            : failCount == 0 ? RecipeCompleteReaction::Perfect
                                                             : RecipeCompleteReaction::Good;
    float movementDelay = 0.35f;
    float plateMobility = 0.1f;
    bool withThrow = false, isCustomThrow = false;
    std::string throwAnimation;
    if (isRecipeFailed && _ingredientCount > 0) {
        withThrow = true;
        isCustomThrow = !_isSnailEnabled && Random::Value() > 0.5f;
        if (isCustomThrow) {
            throwAnimation = _armPosition == ArmPosition::Back
                                 ? r::CustomThrow(2)
                                 : r::CustomThrow(Random::Range(0, 2) == 0 ? 1 : 3);
            const Animation* a = State() ? State()->Data().FindAnimation(throwAnimation) : nullptr;
            movementDelay += a ? a->Duration() : 0;
        } else {
            movementDelay += 0.75f;
        }
        plateMobility = 0.01f;
    }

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
    seq.InsertCallback(std::max(0.0f, delay - 0.15f), [self, reaction] {
        Rabbit* rb = self.Get();
        if (rb) rb->PlayEmoji(reaction);
    });
    seq.AppendInterval(movementDelay);
    seq.AppendCallback([self] {
        Rabbit* rb = self.Get();
        if (!rb) return;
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
    AnimationState* s = State();
    auto eyes = s ? s->GetCurrent(EYES_TRACK) : nullptr;
    const std::string eyeName = eyes ? eyes->AnimationName() : "";
    if (eyeName == r::Eye("frustrated"))
        positions = {0, 1, 5, 6, 7, 8, 9, 10, 11};
    else if (eyeName == r::Eye("relaxed"))
        positions = {0, 6, 7, 8, 9, 10, 11};
    else
        for (int p = 0; p < 12; ++p) positions.push_back(p);
    const float angle =
        30.0f *
        static_cast<float>(
            positions[static_cast<std::size_t>(Random::Range(0, static_cast<int>(positions.size())))]);

    Handle<Rabbit> self(this);
    Tweens::DelayedCall(movementDelay, [self, headAmount, angle] {
        Rabbit* rb = self.Get();
        if (!rb) return;
        rb->isBoneControllerIdleAnimationAllowed = false;
        if (rb->boneController) {
            rb->boneController->ResetAll(0);
            rb->boneController->SetHeadAngle(headAmount);
            rb->boneController->SetEyePosition(angle, 0.9f);
        }
        if (!rb->_isRaisingSecondArm) rb->RunChangeArmPositionAnimation(Random::Range(0, 2) == 0 ? -2 : -3);
    }).SetId(GetTweenId());
}

void Rabbit::RunPerfectRecipeAnimation() {
    static const char* kMouths[] = {"glad", "excited"};
    static const char* kEyes[] = {"shocked", "default"};
    static const char* kEars[] = {"sad", "excited"};
    Set(MOUTH_TRACK, r::Mouth(Pick(kMouths)), false, 0.3f);
    Set(EYES_TRACK, r::Eye(Pick(kEyes)), false, 0.3f);
    Set(EARS_TRACK, r::Ears(Pick(kEars)), false, 0.3f);
}

void Rabbit::RunGoodRecipeAnimation() {
    static const char* kMouths[] = {"default", "serious", "glad"};
    Set(MOUTH_TRACK, r::Mouth(Pick(kMouths)), false, 0.3f);
}

void Rabbit::RunFailedRecipeAnimation() {
    static const char* kMouths[] = {"serious", "omg", "sad"};
    static const char* kEyes[] = {"sad", "angry", "suspicious", "shocked", "frustrated", "relaxed"};
    static const char* kEars[] = {"sad", "excited"};
    Set(MOUTH_TRACK, r::Mouth(Pick(kMouths)), false, 0.3f);
    const std::string eye = Pick(kEyes);
    Set(EYES_TRACK, r::Eye(eye), false, 0.3f);
    Set(EARS_TRACK, r::Ears(Pick(kEars)), false, 0.3f);
    if (eye == "sad" && Random::Value() > 0.5f) {
        if (auto e = Set(CRY_TRACK, r::kEyeCry, true, 0)) e->timeScale = 2;
    }
}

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
    s->SetEmptyAnimation(THROW_TRACK, 0);
    auto e = Add(THROW_TRACK, name, false, 0.175f, 0.35f);
    const float length = e ? e->AnimationEnd() : 0;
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
    if (emojiParticles) emojiParticles->Play(static_cast<int>(reaction));
}

// --- Animation events --------------------------------------------------------------------------

float Rabbit::DistanceFactor() const {
    // Louder near the centre; an exit at the centre (a bench) counts as near.
    if (exitPoint.x == 0) return 1;
    return Mathf::Clamp(1 - std::fabs(transform()->position().x / exitPoint.x), 0.3f, 1.0f);
}

void Rabbit::HandleEvent(TrackEntry&, const EventKey& e) {
    if (!e.data) return;
    const std::string& name = e.data->name;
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
        if (plate) plate->Throw();
        HapticAndSoundManager::ThrowPlate();
    } else if (name == r::kEventPlateHit) {
        HapticAndSoundManager::ThrowPlate();
    } else if (name == r::kEventSnailWalk) {
        HapticAndSoundManager::SnailWalk(DistanceFactor());
    }
}

}  // namespace sc
