/*
 * Carries one ingredient through its life: bound to catalogue data, detached, dropped onto a
 * stack, held there, and finally thrown, removed or returned to the pool. SetData with isFirstInit
 * wipes what the previous use left. OnDetach plays an animation whose fall event sets isFalling;
 * MoveToPosition then brings the ingredient down until it returns true, after which HoldPosition
 * can keep it on its moving place. Skeleton tracks, tweens and timers all act on the same object,
 * so most motions first stop those that would write the same values. A separate part switches the
 * ingredient between two looks every few counted steps.
 */
#include "playfield/ingredient.h"

#include <cmath>

#include "audio/haptic_and_sound_manager.h"
#include "persistence/data_manager.h"
#include "persistence/global_settings.h"
#include "persistence/ingredient_data_assets.h"
#include "persistence/ingredient_name_table.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/timers.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "playfield/fire_particles.h"
#include "playfield/ingredient_touchdown_particle_system.h"
#include "playfield/ingredient_trail.h"
#include "playfield/object_pooler.h"
#include "playfield/play_view.h"
#include "playfield/playfield_math.h"
#include "playfield/playfield_skeleton_names.h"

namespace sc {

namespace names = skeletons::ingredient;
namespace pm = playfield_math;

namespace {

// The catalogue when one is loaded, else the shipped record of the id's name.
const IngredientData* FindIngredient(int id) {
    // An id the loaded catalogue lacks also falls through to the shipped record; an id without a
    // name gives nullptr.
    if (DataManager* dm = DataManager::Instance())
        if (const IngredientData* d = dm->GetIngredientDataById(id)) return d;
    const std::string name = IngredientNameTable::NameOf(id);
    if (name.empty()) return nullptr;
    return IngredientDataAssets::Get(IngredientDataAssets::RESOURCE_FOLDER + name);
}

// Accepts a null entry, so the result of SetAnimation can be passed straight in. A mix of 0 makes
// the new animation take over at once instead of blending.
void SetMix(const std::shared_ptr<TrackEntry>& e, float mix) {
    if (e) e->mixDuration = mix;
}

}  // namespace

// --- life cycle ---------------------------------------------------------------------------------

void Ingredient::Awake() {
    // References that are already set are kept; the object's own components just fill the gaps.
    if (!skeletonAnimation) skeletonAnimation = GetComponent<WorldSkeleton>();
    if (!body) body = GetComponent<Rigidbody2D>();
    if (!boxCollider) boxCollider = GetComponent<BoxCollider2D>();
    // _initialScale keeps the scale the object was made with, and SetData restores the changeable
    // defaultScale from it on reuse.
    defaultScale = _initialScale = transform()->localScale();
    _defaultSpeed = speed;
    REMOVE_INGREDIENT_SIDE = Random::Value() > 0.5f ? 1 : -1;
}

void Ingredient::OnEnable() {
    if (skeletonAnimation && skeletonAnimation->state())
        _eventListener = skeletonAnimation->state()->Event.Add([this](TrackEntry&, const EventKey& e) {
            if (e.data && e.data->name == names::kEventFall) OnFallEvent();
        });
    if (boxCollider) {
        // Registered with this as the owner, which is the key OnDisable uses to remove both
        // handlers again.
        _triggerToken = boxCollider->onTriggerEnter.Add(this, [this](const Collision2D& c) { OnContact(c); });
        _collisionToken =
            boxCollider->onCollisionEnter.Add(this, [this](const Collision2D& c) { OnContact(c); });
    }
}

void Ingredient::OnDisable() {
    if (skeletonAnimation && skeletonAnimation->state() && _eventListener)
        skeletonAnimation->state()->Event.Remove(_eventListener);
    _eventListener = 0;
    if (boxCollider) {
        boxCollider->onTriggerEnter.Remove(this);
        boxCollider->onCollisionEnter.Remove(this);
    }
}

void Ingredient::OnDestroy() { StopAllTweens(); }

void Ingredient::OnObjectSpawn() {}

// Trigger and solid contacts both lead here, so touching the ground ends the ingredient whichever
// mode the collider is in.
void Ingredient::OnContact(const Collision2D& c) {
    if (c.otherTag == GROUND_TAG) Unspawn();
}

// Covers each way a motion can be registered: stored handles, target, instance id and the separate
// height tag. The timers matter as much, because the delayed callbacks of OnTouchdown and OnCrush
// capture this directly and must not fire after the object is released.
void Ingredient::StopAllTweens() {
    currentTween.Kill();
    currentSequence.Kill();
    Tweens::KillTarget(transform());
    Tweens::KillTarget(static_cast<const Object*>(this));
    Tweens::Kill(GetInstanceID());
    Tweens::Kill(HeightTag());
    Timers::CancelAll(this);
}

// Everything is stopped before the object is handed back, so no leftover tween moves it during its
// next use. Without a pool for the tag the object is destroyed instead.
void Ingredient::Unspawn() {
    StopAllTweens();
    if (ObjectPooler* pooler = ObjectPooler::Instance(); pooler && pooler->HasPool(POOL_TAG))
        pooler->ReturnToPool(POOL_TAG, gameObject());
    else
        Object::Destroy(gameObject());
}

// --- binding --------------------------------------------------------------------------------------

const std::string& Ingredient::Name() const { return _name; }

// An unknown id leaves the ingredient as it was and returns false.
bool Ingredient::SetData(int ingredientId, bool isFirstInit) {
    const IngredientData* d = FindIngredient(ingredientId);
    if (!d) {
        Log::Warning("Ingredient: no catalogue record for id " + std::to_string(ingredientId));
        return false;
    }
    SetData(*d, isFirstInit);
    return true;
}

// Works in two modes. With isFirstInit false it replaces the data, collider and picture but leaves
// motion, flags and switching state alone, which is what UpdateAppearence needs in the middle of a
// cycle. With true it goes on to a full reset.
void Ingredient::SetData(const IngredientData& data, bool isFirstInit) {
    id = data.id;
    _name = data.name;
    gameObject()->name = data.name;
    height = _initialHeight = data.colliderSize;
    offset = data.colliderOffset;
    isFlippable = data.isFlippable;
    piecesColor = Color(data.piecesColor.r, data.piecesColor.g, data.piecesColor.b, data.piecesColor.a);
    defaultScale = _initialScale;
    if (boxCollider) {
        boxCollider->SetOffset({0, offset});
        boxCollider->SetSize({COLLIDER_WIDTH, height});
    }
    Skeleton* sk = skeletonAnimation ? skeletonAnimation->skeleton() : nullptr;
    if (!isFirstInit) {
        if (!sk) return;
        // The new picture goes to whichever look is showing: the second slot while switched, the
        // skin otherwise.
        if (_isAppearenceSwitched)
            sk->SetAttachment(names::kSlotSecondAppearence, data.name);
        else
            sk->SetSkin(skeletons::IngredientSkin(data.name));
        return;
    }
    // A fresh ingredient, whatever its previous use left behind.
    StopAllTweens();
    // Needed before posing, since SetComponentsEnabled(false) may have frozen the skeleton during
    // the previous use.
    SetComponentsEnabled(true);
    speed = _defaultSpeed;
    if (sk) {
        sk->scaleX = 1;
        // Order matters here: the skin first, then the setup pose that takes its attachments, then
        // the init animation without a blend. ApplyPose puts the result on the skeleton right away
        // instead of leaving the old pose for a frame.
        sk->SetSkin(skeletons::IngredientSkin(data.name));
        sk->SetBonesToSetupPose();
        sk->SetSlotsToSetupPose();
        AnimationState* st = skeletonAnimation->state();
        st->ClearTracks();
        SetMix(st->SetAnimation(MAIN_TRACK, names::kAnimInit, false), 0);
        skeletonAnimation->ApplyPose();
    }
    isFalling = isTouchedDown = isFixedOnPlate = false;
    _isAppearenceSwitchingEnabled = _isAppearenceSwitched = false;
    _appearenceSwitchingIngredientIds.clear();
    _appearenceSwitchingIngredientIdsIndex = 0;
    _appearenceSwitchingRateCounter = 0;
    indexInPlate = 0;
    rotationOffsetX = _rawRotOffet = _lastEulerZ = 0;
    _currentFire = nullptr;
    if (body) {
        // Physics stays off while MoveToPosition and HoldPosition set the transform; Throw and
        // OnRemove switch the body to dynamic and raise its gravity, which is put back to 1 here.
        body->SetSimulated(false);
        body->SetBodyType(BodyType::Kinematic);
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        body->SetGravityScale(1);
    }
    if (boxCollider) boxCollider->SetIsTrigger(true);
    if (IngredientTrail* t = trail.Get()) t->ResetToParent();
    if (fire) fire->Stop();
    // A plain ingredient shows its second layer just for this one name; the two
    // appearance-switching modes allow it for the others.
    _canExtraMeshRendererBeEnabled = data.name == names::kTortilla;
    _isVisible = true;
    if (skeletonAnimation) {
        skeletonAnimation->visible = true;
        skeletonAnimation->SetLayerVisible(1, _canExtraMeshRendererBeEnabled);
    }
    SetTouchdownParticlesColor(piecesColor);
}

// --- drawing order and mirroring ------------------------------------------------------------

void Ingredient::SetOrderInLayer(int order, bool shiftSecondRenderer) {
    if (skeletonAnimation) {
        skeletonAnimation->SetLayerOrder(0, order);
        // With order 100 the second layer lands on 145 when shifted and on 101 when not, while the
        // effects go behind the ingredient at 99.
        skeletonAnimation->SetLayerOrder(1, order + (shiftSecondRenderer ? 15 * 3 : 1));
        skeletonAnimation->sortingOrder = order;
    }
    if (touchdownParticles) touchdownParticles->SetSortingOrder(order - 1);
    if (IngredientTrail* t = trail.Get()) t->SetSortingOrder(order - 1);
    if (fire) fire->SetSortingOrder(order - 1);
}

int Ingredient::GetSortingOrder() const {
    return skeletonAnimation ? skeletonAnimation->GetLayerOrder(0) : 0;
}
int Ingredient::GetSecondSortingOrder() const {
    return skeletonAnimation ? skeletonAnimation->GetLayerOrder(1) : 0;
}

Bone* Ingredient::MarkBone(bool second) const {
    Skeleton* sk = skeletonAnimation ? skeletonAnimation->skeleton() : nullptr;
    return sk ? sk->FindBone(second ? names::kBoneSecondMark : names::kBoneRootMark) : nullptr;
}

void Ingredient::ScaleMarkBone(Bone* bone, float sx, float sy) {
    if (!bone) return;
    bone->scaleX = sx;
    bone->scaleY = sy;
}

// An ingredient that is not flippable ignores the request, so GetFlippedX then reports false.
void Ingredient::SetFlippedX(bool flipped) {
    const float x = flipped && isFlippable ? -1.0f : 1.0f;
    if (Skeleton* sk = skeletonAnimation ? skeletonAnimation->skeleton() : nullptr) sk->scaleX = x;
    // The marks stay readable: mirrored back inside the mirrored skeleton.
    for (bool second : {true, false})
        if (Bone* b = MarkBone(second)) b->scaleX = x * maxMarkScale;
}

bool Ingredient::GetFlippedX() const {
    Skeleton* sk = skeletonAnimation ? skeletonAnimation->skeleton() : nullptr;
    return sk && sk->scaleX == -1.0f;
}

float Ingredient::GetRecipeScrollOffsetX() const { return _name == "2_pizza" ? -0.2f : 0.0f; }
float Ingredient::GetRecipeScrollExtraHeight() const { return _name == names::kTortilla ? 0.5f : 0.0f; }

// --- appearance switching -------------------------------------------------------------------

void Ingredient::UpdateAppearence() {
    // A mirrored skeleton also mirrors its animations, so the side is inverted when flipped to
    // keep the direction seen on screen.
    const bool right = _isFromLeftToRight != GetFlippedX();
    if (skeletonAnimation && skeletonAnimation->state())
        SetMix(skeletonAnimation->state()->SetAnimation(
                   APPEARENCE_TRACK, names::ShowAnimation(_isAppearenceSwitched, right), false),
               0);
    // Loads the current id without a first init, so id, name, height and collider change along
    // with the picture. A full init here would clear the very list being cycled.
    if (_appearenceSwitchingType == AppearenceSwitchingType::Skinned &&
        !_appearenceSwitchingIngredientIds.empty())
        SetData(_appearenceSwitchingIngredientIds[_appearenceSwitchingIngredientIdsIndex], false);
}

void Ingredient::EnableHiddenAppearenceSwitching(bool isSwitched, bool isFromLeftToRight, int rate,
                                                 int rateCounter) {
    _appearenceSwitchingType = AppearenceSwitchingType::Hidden;
    _appearenceSwitchingRate = rate;
    _appearenceSwitchingRateCounter = rateCounter;
    _isAppearenceSwitchingEnabled = true;
    _isAppearenceSwitched = isSwitched;
    UpdateAppearence();
    _isFromLeftToRight = isFromLeftToRight;
    if (Skeleton* sk = skeletonAnimation ? skeletonAnimation->skeleton() : nullptr) {
        // The second look is a generic hidden picture, so this mode leaves the ingredient's own
        // data untouched and needs no id list.
        sk->SetAttachment(names::kSlotSecondAppearence, names::kAttachmentHiddenIngredient);
        sk->SetAttachment(names::kSlotSecondMark, names::kAttachmentHiddenMark);
        sk->SetAttachment(names::kSlotRootMark, names::kAttachmentHiddenMark);
    }
    ScaleMarkBone(MarkBone(true), maxMarkScale, maxMarkScale);
    ScaleMarkBone(MarkBone(false), maxMarkScale, maxMarkScale);
    _canExtraMeshRendererBeEnabled = true;
    if (skeletonAnimation) skeletonAnimation->SetLayerVisible(1, _isVisible);
}

void Ingredient::EnableSkinnedAppearenceSwitching(const std::vector<int>& ingredientIds,
                                                  bool isFromLeftToRight, int rate, int rateCounter) {
    _appearenceSwitchingIngredientIds = ingredientIds;
    // The first id is applied at once by UpdateAppearence below, replacing the data the ingredient
    // was bound to. An empty list keeps that data and just alternates the show animations.
    _appearenceSwitchingIngredientIdsIndex = 0;
    _isAppearenceSwitchingEnabled = true;
    _isAppearenceSwitched = false;
    _appearenceSwitchingType = AppearenceSwitchingType::Skinned;
    _appearenceSwitchingRate = rate;
    _appearenceSwitchingRateCounter = rateCounter;
    UpdateAppearence();
    _isFromLeftToRight = isFromLeftToRight;
    if (Skeleton* sk = skeletonAnimation ? skeletonAnimation->skeleton() : nullptr) {
        sk->SetAttachment(names::kSlotSecondMark, names::kAttachmentSwappedMark);
        sk->SetAttachment(names::kSlotRootMark, names::kAttachmentSwappedMark);
    }
    ScaleMarkBone(MarkBone(true), maxMarkScale, maxMarkScale);
    ScaleMarkBone(MarkBone(false), maxMarkScale, maxMarkScale);
    _canExtraMeshRendererBeEnabled = true;
    if (skeletonAnimation) skeletonAnimation->SetLayerVisible(1, _isVisible);
}

// With rate 3 and a counter starting at 0, two calls only count and the third switches and
// restarts at 0. A starting counter of 2 would switch on the first call; a rate of 1 or less
// switches on every call.
void Ingredient::UpdateAppearenceSwitchingRateCounter() {
    if (!_isAppearenceSwitchingEnabled) return;
    if (++_appearenceSwitchingRateCounter >= _appearenceSwitchingRate) {
        _appearenceSwitchingRateCounter = 0;
        SwitchAppearence();
    }
}

// The flag flips and the id advances together, so each new picture goes into the look about to be
// shown. With ids A, B, C the order is A in the skin, B in the second slot, C in the skin, A in
// the second slot.
void Ingredient::SwitchAppearence() {
    _isAppearenceSwitched = !_isAppearenceSwitched;
    if (_appearenceSwitchingType == AppearenceSwitchingType::Skinned &&
        !_appearenceSwitchingIngredientIds.empty())
        _appearenceSwitchingIngredientIdsIndex = (_appearenceSwitchingIngredientIdsIndex + 1) %
                                                 static_cast<int>(_appearenceSwitchingIngredientIds.size());
    UpdateAppearence();
}

void Ingredient::DisableAppearenceSwitching() { _isAppearenceSwitchingEnabled = false; }

void Ingredient::RollbackSwitchedAppearence() {
    if (skeletonAnimation && skeletonAnimation->state())
        skeletonAnimation->state()->SetEmptyAnimation(APPEARENCE_TRACK, 0);
    // Must come before the flag is cleared, because HideMarks reads it to choose the bone.
    HideMarks(true);
    _isAppearenceSwitched = false;
    if (Skeleton* sk = skeletonAnimation ? skeletonAnimation->skeleton() : nullptr)
        sk->SetSkin(skeletons::IngredientSkin(_name));
}

// Picks one mark from the current look and isReversed. In skinned mode, equal values pick the
// second mark and different values the root mark. In hidden mode, different values pick the root
// mark and equal values pick none, which ScaleMarkBone accepts as null.
void Ingredient::HideMarks(bool isReversed) {
    // Which mark belongs to the look that is leaving.
    Bone* mark = nullptr;
    if (_appearenceSwitchingType == AppearenceSwitchingType::Skinned)
        mark = MarkBone(_isAppearenceSwitched == isReversed);
    else if (_isAppearenceSwitched != isReversed)
        mark = MarkBone(false);
    ScaleMarkBone(mark, minMarkScale, minMarkScale);
}

void Ingredient::HideAllMarks() {
    ScaleMarkBone(MarkBone(true), minMarkScale, minMarkScale);
    ScaleMarkBone(MarkBone(false), minMarkScale, minMarkScale);
}

// --- pulses and visibility ------------------------------------------------------------------

void Ingredient::AnimateIngredientScale(float scale, float duration, std::function<void()> callback) {
    // Two yoyo loops go out and back, so the pulse takes twice the duration. If it is killed
    // halfway, OnKill restores defaultScale so the ingredient does not stay swollen.
    Handle<Ingredient> self(this);
    Tweens::Scale(transform(), defaultScale * scale, duration)
        .SetEase(Ease::InSine)
        .SetLoops(2, LoopType::Yoyo)
        .OnKill([self] {
            if (Ingredient* me = self.Get()) me->transform()->SetLocalScale(me->defaultScale);
        })
        .OnComplete([cb = std::move(callback)] {
            if (cb) cb();
        });
}

void Ingredient::UpdateVisibility(bool wholeObject) {
    const float y = transform()->position().y;
    // The margins, one unit above the view and two below its bottom border, keep an ingredient
    // drawn until it is well outside.
    const bool visible = y < PlayView::TopY() + 1 && y > PlayView::BottomBorderY() - 2;
    _isVisible = visible;
    if (skeletonAnimation) {
        skeletonAnimation->visible = visible;
        skeletonAnimation->SetLayerVisible(1, visible && _canExtraMeshRendererBeEnabled);
    }
    if (wholeObject && gameObject()->activeSelf() != visible) gameObject()->SetActive(visible);
}

// --- motions --------------------------------------------------------------------------------

void Ingredient::OnDetach(float comboRatePercent, GameSettings::Type) {
    if (skeletonAnimation && skeletonAnimation->state()) {
        // The looping fall is queued behind the detach animation, whose fall event leads to
        // OnFallEvent. Mix fractions do not exceed 1, so a threshold of 2 lets events through
        // during the whole blend.
        AnimationState* st = skeletonAnimation->state();
        // Its events still count while it mixes out into the fall.
        if (auto e = st->SetAnimation(MAIN_TRACK, names::kAnimDetach, false)) e->eventThreshold = 2;
        SetMix(st->AddAnimation(MAIN_TRACK, names::kAnimFall, true, 0), 0.1f);
    }
    currentTween.Kill();
    StopAllTweens();
    // This tween owns Y during the detach: until isFalling is set, MoveToPosition aims at the
    // current height and so shifts the ingredient sideways without disturbing the rise.
    currentTween = Tweens::MoveY(transform(), transform()->position().y + yOffsetOnDetach, 1.5f)
                       .SetEase(Ease::OutElastic, 1.1f)
                       .SetId(GetInstanceID());
    _currentFire = fire;
    // The fire is remembered even in tutorial mode, where it is not played; OnTouchdown later
    // stops whatever is stored here.
    if (_currentFire && !GlobalSettings::IS_TUTORIAL_MODE_ON) _currentFire->Play(comboRatePercent);
}

// Ends the rise, which would otherwise fight MoveToPosition over Y, and ramps speed from 0 back to
// its old value in 0.1 s so the drop starts softly.
void Ingredient::OnFallEvent() {
    currentTween.Kill();
    Tweens::KillTarget(transform());
    const float old = speed;
    speed = 0;
    Tweens::To([this] { return speed; }, [this](float v) { speed = v; }, old, 0.1f)
        .SetEase(Ease::Linear)
        .SetTarget(static_cast<const Object*>(this))
        .SetId(GetInstanceID());
    isFalling = true;
    if (IngredientTrail* t = trail.Get()) t->Show(piecesColor, defaultScale.y);
    HapticAndSoundManager::IngredientFall();
}

// Advances one frame toward pos and returns true once the ingredient is fixed. Until the fall
// event it drifts sideways; afterwards it drives through the target, fires OnTouchdown shortly
// before arrival and snaps to pos on reaching its height.
bool Ingredient::MoveToPosition(Vector3 pos, float rot) {
    const float dt = Time::deltaTime();
    Vector3 cur = transform()->position();
    const Vector3 D = pos - cur;
    const float d = D.magnitude();
    // At the target there is no direction to normalise, so straight down is used, which also
    // avoids dividing by zero.
    const Vector3 u = d > 1e-6f ? D / d : Vector3{0, -1, 0};
    Vector3 aim;
    // With speed * dt = 0.04, an ingredient 5 units away moves 0.04 * 15 = 0.6, and one about to
    // arrive still moves 0.4.
    if (isFalling) {
        aim = pos + u * 10.0f;  // aims beyond the target so it keeps its speed to the end
    } else {
        // While detaching it drifts over the top of the tilted stack.
        const float z = pm::Normalize360(rot);
        // Folds the tilt to 0-180 degrees and keeps its side in sign: a tilt of 350 becomes 10
        // with a drift to the right, a tilt of 10 stays 10 with a drift to the left.
        const float zf = z > 180 ? 360 - z : z;
        const float sign = z > 180 ? 1.0f : -1.0f;
        aim = cur + Vector3{sign * d * std::tan(zf * kDeg2Rad) * xOffsetMultOnDetach, 0, 0};
    }
    cur = pm::Lerp(cur, aim, speed * dt);
    transform()->SetPosition(cur);
    // Moving straight down is -90 degrees, so adding 90 makes that the upright pose and tilts the
    // ingredient along any slanted path.
    const float target = std::atan2(u.y, u.x) * kRad2Deg + 90.0f;
    transform()->SetRotation(pm::LerpAngle(transform()->rotation(), target, rotationSpeed * dt));
    // Looks ahead so the landing animation begins before contact. Falling straight down with speed
    // * dt = 0.04, it fires once the target is within 50 * 0.04 = 2 units below; the flag keeps it
    // to one time per drop.
    if (isFalling && !isTouchedDown && pos.y >= cur.y + u.y * 50.0f * speed * dt) {
        isTouchedDown = true;
        OnTouchdown();
    }
    if (isFalling && !isFixedOnPlate && pos.y >= cur.y) {
        // The step usually passes the target, so the position is set exactly. Rotation is left as
        // it is for HoldPosition to turn the rest of the way.
        transform()->SetPosition(pos);
        OnFixOnPlate();
    }
    savedTargetPos = pos;
    savedTargetRot = rot;
    return isFixedOnPlate;
}

void Ingredient::OnFixOnPlate() { isFixedOnPlate = true; }

void Ingredient::OnTouchdown() {
    if (skeletonAnimation && skeletonAnimation->state()) {
        AnimationState* st = skeletonAnimation->state();
        if (auto e = st->SetAnimation(MAIN_TRACK, names::kAnimTouchdown, false)) e->timeScale = 1.08f;
        st->AddEmptyAnimation(MAIN_TRACK, 0.1f, 0);
        if (GlobalSettings::IS_INGREDIENT_IDLE_ANIMATION_ENABLED)
            if (auto e = st->SetAnimation(BACK_TRACK, names::kAnimIdleFall, true)) {
                // The idle sway grows with the place in the stack: index 0 gets none, index 5 gets
                // 0.3, and from index 9 on it stays at 0.5.
                e->alpha = Mathf::Clamp(indexInPlate * 0.06f, 0.0f, 0.5f);
                e->mixDuration = 0;
                // Out of phase with the layers around it.
                e->trackTime = Time::time() + indexInPlate * 0.05f;
            }
    }
    if (touchdownParticles) touchdownParticles->Play();
    // The trail and fire last a moment past the landing. Passing this as the owner lets
    // StopAllTweens cancel the timer.
    Timers::Delay(
        0.075f,
        [this] {
            if (IngredientTrail* t = trail.Get()) t->Hide();
            if (_currentFire) _currentFire->Stop();
        },
        this);
}

void Ingredient::HoldPosition(Vector3 pos, float rot, float mobility) {
    const float dt = Time::deltaTime();
    const float z = pm::FoldAngle(transform()->rotation());
    float s = 0;
    // Changes smaller than 0.1 degree since the last call count as standing still, which keeps
    // jitter from building up an offset.
    if (z < _lastEulerZ - 0.1f)
        s = 0.001f;
    else if (z > _lastEulerZ + 0.1f)
        s = -0.001f;
    // The 60 makes the step independent of frame rate: turning one way changes the raw value by
    // 0.06 a second. The clamp to 1 limits rotationOffsetX to 0.12 either way.
    _rawRotOffet = Mathf::Clamp(_rawRotOffet + dt * 60.0f * s, -1.0f, 1.0f);
    rotationOffsetX = _rawRotOffet * 0.12f;
    _lastEulerZ = z;
    // Mobility 0 follows at the maximum speed and mobility 1 at the minimum.
    const float k = ATTACHED_SPEED_MAX - (ATTACHED_SPEED_MAX - ATTACHED_SPEED_MIN) * mobility;
    // The exponential form covers the same share of the gap over a given time however it is split
    // into frames.
    transform()->SetPosition(pm::Lerp(transform()->position(), pos, 1.0f - std::exp(-k * dt)));
    // Turns at 300 degrees a second for mobility 0, 180 for 0.5 and 60 for 1.
    transform()->SetRotation(
        pm::MoveTowardsAngle(transform()->rotation(), rot, (300.0f - 240.0f * mobility) * dt));
    savedTargetPos = pos;
    savedTargetRot = rot;
}

void Ingredient::SetPosition(Vector3 pos, float rot) {
    transform()->SetPosition(pos);
    transform()->SetRotation(rot);
    savedTargetPos = pos;
    savedTargetRot = rot;
}

// Alpha is the strength of the squash. At 1 the picture shrinks to 70 percent and the stacking
// height to 80 percent; at 0.5 they shrink to 85 and 90 percent. Both go down in 0.1 s and return
// in 0.2 s.
void Ingredient::OnCrush(float delay, float alpha) {
    Timers::Delay(
        delay,
        [this, alpha] {
            if (skeletonAnimation && skeletonAnimation->state()) {
                AnimationState* st = skeletonAnimation->state();
                if (auto e = st->SetAnimation(MAIN_TRACK, names::kAnimCrush, false)) {
                    e->mixDuration = 0.1f;
                    e->timeScale = 1.15f;
                    e->alpha = alpha;
                }
                st->AddEmptyAnimation(MAIN_TRACK, 0.1f, 0);
            }
            // A crush arriving during another replaces it, so two tweens do not write the same
            // scale.
            Tweens::KillTarget(transform());
            Sequence s = Tweens::NewSequence();
            s.Append(Tweens::ScaleY(transform(), (1 - 0.3f * alpha) * defaultScale.y, 0.1f)
                         .SetEase(Ease::OutSine))
                .Append(Tweens::ScaleY(transform(), defaultScale.y, 0.2f).SetEase(Ease::InSine))
                .SetTarget(transform());
            // The plate stacks on `height`, so the layers above dip with it.
            Tweens::Kill(HeightTag());
            // The height is measured from _initialHeight, not from its current value, so repeated
            // crushes do not wear the layer thinner.
            auto get = [this] { return height; };
            auto set = [this](float v) { height = v; };
            Sequence h = Tweens::NewSequence();
            h.Append(Tweens::To(get, set, (1 - 0.2f * alpha) * _initialHeight, 0.1f).SetEase(Ease::OutSine))
                .Append(Tweens::To(get, set, _initialHeight, 0.2f).SetEase(Ease::InSine))
                .SetTarget(static_cast<const Object*>(this))
                .SetId(HeightTag());
        },
        this);
}

void Ingredient::Throw(int index) {
    currentTween.Kill();
    Tweens::KillTarget(transform());
    // Lifts the ingredient above the layers it flies past.
    SetOrderInLayer(GetSortingOrder() + 300, false);
    const Vector3 up = transform()->up();
    // The impulse follows the ingredient's own up direction, so a tilted layer flies off sideways.
    // Higher indices go harder: index 10 gets 1.35 times the random force.
    const Vector2 force = Vector2{up.x, up.y} * (Random::Range(17.5f, 21.0f) * (1 + 0.035f * index));
    if (body) {
        body->SetSimulated(true);
        body->SetBodyType(BodyType::Dynamic);
        body->AddForce(force, Rigidbody2D::ForceMode::Impulse);
        // The spin follows the sideways push but stays between 3 and 5: a force.x of 2 gives 2.7,
        // which is raised to 3.
        body->AddTorque(Mathf::Sign(force.x) * Mathf::Clamp(std::fabs(force.x * 1.35f), 3.0f, 5.0f),
                        Rigidbody2D::ForceMode::Impulse);
        body->SetGravityScale(4);
    }
    Tweens::Scale(transform(), _initialScale * 0.67f, Random::Range(4.0f, 5.0f)).SetEase(Ease::OutBack);
}

void Ingredient::OnRemove(bool isInversed) {
    currentTween.Kill();
    StopAllTweens();
    if (!isInversed) SetOrderInLayer(GetSortingOrder() + 300, false);
    // Each call swaps the side, so the following removal that uses this value goes the other way.
    REMOVE_INGREDIENT_SIDE = -REMOVE_INGREDIENT_SIDE;
    const float side = static_cast<float>(REMOVE_INGREDIENT_SIDE);
    float powerX, powerY;
    Vector3 squeeze;
    // The inversed removal shrinks evenly and jumps higher with less sideways push. The normal one
    // is pressed flat and pushed further to the side.
    if (isInversed) {
        powerX = Random::Range(1.0f, 8.0f);
        powerY = Random::Range(10.0f, 15.0f);
        squeeze = defaultScale * 0.8f;
    } else {
        powerX = Random::Range(7.0f, 10.0f);
        powerY = Random::Range(8.0f, 11.0f);
        squeeze = Vector3::Scale({0.8f, 0.4f, 1}, defaultScale);
    }
    if (body) {
        body->SetSimulated(true);
        body->SetBodyType(BodyType::Dynamic);
    }
    // The sequence callback runs after the squeeze, so it looks the ingredient up through a handle
    // and does nothing if that or its body is gone.
    Handle<Ingredient> self(this);
    Sequence s = Tweens::NewSequence();
    // The squeeze and the inserted move run together for 0.12 s, down by 0.67 normally and up when
    // inversed. The impulse and stronger gravity come after them, followed by the return to full
    // scale.
    s.Append(Tweens::Scale(transform(), squeeze, 0.12f).SetEase(Ease::InSine))
        .AppendCallback([self, powerX, powerY, side] {
            Ingredient* me = self.Get();
            if (!me || !me->body) return;
            me->body->AddForce({powerX * side, powerY}, Rigidbody2D::ForceMode::Impulse);
            me->body->AddTorque(-side * 7, Rigidbody2D::ForceMode::Impulse);
            me->body->SetGravityScale(4);
        })
        .Append(Tweens::Scale(transform(), defaultScale, 0.1f).SetEase(Ease::OutSine))
        .Insert(0, Tweens::MoveY(transform(), isInversed ? 0.67f : -0.67f, 0.12f)
                       .SetRelative()
                       .SetEase(Ease::InSine))
        .SetTarget(transform())
        .SetId(GetInstanceID());
    currentSequence = s;
    // It flies in its true look.
    _isAppearenceSwitchingEnabled = false;
    // In hidden mode both branches shrink the root mark. If the hidden picture is showing, one
    // more switch reveals the real one; this works with switching disabled because only the
    // counter checks that flag.
    if (_appearenceSwitchingType == AppearenceSwitchingType::Hidden) {
        if (_isAppearenceSwitched) {
            HideMarks(false);
            SwitchAppearence();
        } else {
            HideMarks(true);
        }
    } else {
        RollbackSwitchedAppearence();
    }
}

void Ingredient::SetComponentsEnabled(bool on) {
    if (skeletonAnimation) {
        // Deep layers keep their last pose and leave the frame's skeleton work altogether.
        skeletonAnimation->freeze = !on;
        // The skeleton goes back to the system only while its component is active and enabled, so
        // an inactive object is not updated.
        if (!on)
            SkeletonSystem::Unregister(skeletonAnimation);
        else if (skeletonAnimation->isActiveAndEnabled())
            SkeletonSystem::Register(skeletonAnimation);
    }
    // The effects' own systems go quiet too, so deep layers cost no particle work at all.
    auto all = [on](Behaviour* owner) {
        if (!owner) return;
        owner->SetEnabled(on);
        // Particle systems on inactive children are included, so one activated later is already in
        // the right state.
        for (ParticleSystem* p : owner->gameObject()->GetComponentsInChildren<ParticleSystem>(true))
            p->SetEnabled(on);
    };
    all(touchdownParticles);
    all(fire);
    // The trail is reached through its own handle and may be gone, so it is looked up here and not
    // passed to the helper above.
    if (IngredientTrail* t = trail.Get()) {
        t->SetEnabled(on);
        if (t->trail) t->trail->SetEnabled(on);
    }
}

void Ingredient::SetTouchdownParticlesColor(const Color& color) {
    if (touchdownParticles) touchdownParticles->SetPiecesColor(color);
}

void Ingredient::SetTouchdownParticlesColor(const std::string& htmlColor) {
    if (touchdownParticles) touchdownParticles->SetPiecesColor(htmlColor);
}

}  // namespace sc
