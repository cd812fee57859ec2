/*
 * Stacks ingredients on a plate and moves them as one tower. AddIngredient sizes a layer and
 * appends it while it is still in the air; UpdateStack then runs in each LateUpdate, bottom to
 * top, because a layer's place is worked out from the one below. A layer that lands sends a dip
 * down the stack and is reported to the host. Scale, mobility and throw order all depend on a
 * layer's index, so here layers are appended or cleared together, not removed singly.
 */
#include "playfield/plate.h"

#include <algorithm>
#include <cmath>

#include "persistence/data_manager.h"
#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/timers.h"
#include "platform/tween/tween.h"
#include "playfield/ingredient.h"

namespace sc {

void Plate::Awake() {
    if (!collider) collider = GetComponent<BoxCollider2D>();
    if (!boneFollower) boneFollower = GetComponent<BoneFollower>();
    if (collider) {
        height = collider->size().y;
        width = collider->size().x;
        offset = collider->offset().y;
    }
    // The first plate to wake makes the shared draws; later plates go on drawing from them.
    if (!USUAL_WAVE_COUNT_RANDOM) ResetSharedDraws();
    if (DataManager* dm = DataManager::Instance()) dataList = dm->GetIngredientDataList();
}

void Plate::ResetSharedDraws() {
    // The draws feed GetIngredientScale: half a wave or a whole one over the recipe, starting at
    // full size (offset 0) or at the smallest size (offset pi).
    USUAL_WAVE_COUNT_RANDOM.emplace(std::vector<float>{0.5f, 1.0f}, 3, true, true);
    WAVE_OFFSET_RANDOM.emplace(std::vector<float>{0.0f, 3.1415927f}, 3, true, true);
}

void Plate::OnDestroy() { Unspawn(); }

// A pooled plate still holds the state of its last use, so the stack is emptied here. The pooler
// sets the position before this call, which lets overallHeight start from the new place.
void Plate::OnObjectSpawn() {
    ingredients.clear();
    mobilityPow = 1.5f;
    mobilityMax = 21.54435f;
    mobility.clear();
    mobilityScale = 1;
    overallHeight = transform()->position().y;
    if (collider) collider->SetIsTrigger(true);
    if (USUAL_WAVE_COUNT_RANDOM) usualWaveCount = USUAL_WAVE_COUNT_RANDOM->GetNext();
    if (WAVE_OFFSET_RANDOM) waveOffset = WAVE_OFFSET_RANDOM->GetNext();
    if (DataManager* dm = DataManager::Instance()) dataList = dm->GetIngredientDataList();
}

void Plate::InitBoneFollower(SkeletonAnimator* skeleton) {
    if (!boneFollower) return;
    boneFollower->followZPosition = false;
    boneFollower->followSkeletonFlip = false;
    boneFollower->SetBone(skeleton, BONE_NAME);
}

float Plate::GetIngredientScale(int index, int maxCount, GameSettings::Type sessionType) const {
    // The smallest factor the wave reaches: 1 for up to 5 ingredients, about 0.83 for 20, and 0.6
    // from 40 on.
    const float a = 1.0f - 0.4f * Mathf::Clamp((maxCount - 5) / 35.0f, 0.0f, 1.0f);
    float b, c;
    if (sessionType == GameSettings::Type::Usual) {
        b = waveOffset;
        // A recipe of one would divide by zero: it gets the wave of a recipe of two.
        const float span = static_cast<float>(std::max(maxCount, 2) - 1);
        // Spreads the waves from the first layer to the last. With 9 ingredients, half a wave and
        // offset 0, the step is pi/8: layer 0 gets 1 and layer 8 gets the minimum, about 0.954.
        c = 2.0f * Mathf::PI / (span / usualWaveCount);
    } else {
        b = 0;
        // A fixed step whatever the recipe's size; the wave repeats about every 15 layers.
        c = 0.41887903f;
    }
    return a + (1.0f - a) * (std::cos(b + c * index) * 0.5f + 0.5f);
}

float Plate::MobilityOf(int i, int n, float max, float pow) {
    // The bottom layer gets 0 and the top nearly 1, rising faster than linearly: with the defaults
    // and 11 layers, layer 5 gets about 0.35 and layer 10 about 0.998. Subtracting 0.99 instead of
    // 1 keeps the divisor above zero for a single layer.
    return std::pow(max * i / (n - 0.99f), pow) * 0.01f;
}

// Every value depends on the layer count, so one new layer changes them all.
void Plate::RecomputeMobility() {
    const int n = static_cast<int>(ingredients.size());
    mobility.resize(n);
    for (int i = 0; i < n; ++i) mobility[i] = MobilityOf(i, n, mobilityMax, mobilityPow);
}

float Plate::FirstLayerExtraOffset(int ingredientId) const {
    const bool isBase =
        dataList.empty() ? ingredientId % 10 == 0 : (dataList[0] && dataList[0]->id == ingredientId);
    if (isBase) return 0;
    // Ids run in tens per location: 23 gives index 2 and a lift of 0.27. The clamp keeps ids
    // outside the table on its first or last entry.
    const int location = std::clamp((ingredientId - 1) / 10, 0, 4);
    return notBaseIngredientExtraPlateOffset[location];
}

void Plate::AddIngredient(Ingredient* ingredient) {
    if (!ingredient) return;
    const GameSettings::Type type =
        rabbitsController ? rabbitsController->SessionType() : GameSettings::Type::Usual;
    ingredient->OnDetach(rabbitsController ? rabbitsController->ComboRatePercent() : 0, type);
    // The layer becomes the plate's sibling, not its child, so the plate's own movement reaches it
    // through UpdateStack alone.
    ingredient->transform()->SetParent(transform()->parent(), true);
    const int count = static_cast<int>(ingredients.size());
    const float s =
        GetIngredientScale(count, rabbitsController ? rabbitsController->InitialRecipeSize() : 2, type);
    const int direction = rabbitsController ? rabbitsController->CurrentRabbitMovementDirection() : -1;
    Vector3 scale = ingredient->defaultScale * s;
    // Direction +1 mirrors the layer and -1 leaves it as it was, which is also the case without a
    // host.
    scale.x *= -static_cast<float>(direction);
    ingredient->defaultScale = scale;
    Tweens::Scale(ingredient->transform(), scale, 0.2f).SetEase(Ease::InOutSine);
    ingredient->SetTouchdownParticlesColor(ingredient->piecesColor);
    ingredient->indexInPlate = count;
    ingredients.push_back(ingredient);
    RecomputeMobility();
}

void Plate::LateUpdate() { UpdateStack(); }

std::vector<Plate::CrushStep> Plate::CrushPlan(const std::vector<bool>& fixed, int landed) {
    std::vector<CrushStep> plan;
    float delay = 0, alpha = 1;
    for (int j = std::min(landed, static_cast<int>(fixed.size())) - 1; j >= 0; --j) {
        // Layers still in the air are passed over without using up delay or strength. With five
        // fixed layers the plan runs from layer 4 at (0, 1) to layer 0 at (0.4, 0.2).
        if (!fixed[j]) continue;
        plan.push_back({j, delay, alpha});
        alpha -= 0.2f;
        // Repeated float subtraction may leave a tiny rest instead of zero; the margin stops that
        // from adding a sixth step.
        if (alpha <= 0.1f) break;
        delay += 0.1f;
    }
    return plan;
}

void Plate::Crush(int landed) {
    // Landings in quick succession share one dip. A skipped call does not restart the wait.
    if (Time::time() - lastCrushTime <= MIN_TIME_BETWEEN_CRUSH) return;
    std::vector<bool> fixed(ingredients.size());
    for (std::size_t j = 0; j < ingredients.size(); ++j)
        fixed[j] = ingredients[j] && ingredients[j]->isFixedOnPlate;
    for (const CrushStep& s : CrushPlan(fixed, landed)) ingredients[s.layer]->OnCrush(s.delay, s.alpha);
    lastCrushTime = Time::time();
}

void Plate::UpdateStack() {
    Transform* t = transform();
    Vector3 targetPos = t->position();
    float targetRot = t->rotation();
    const bool refresh = Time::frameCount() % 5 == 0;
    for (int i = 0; i < static_cast<int>(ingredients.size()); ++i) {
        Ingredient* ing = ingredients[i];
        if (!ing) continue;
        const float sc = ing->transform()->localScale().y;
        Vector3 P;
        float R;
        if (i == 0) {
            const float e = FirstLayerExtraOffset(ing->id);
            // The plate's upper edge plus half the layer's scaled height, corrected for its
            // offset. With plate height 0.2 and offset 0.1, a layer of height 1 at scale 0.5 with
            // no offset or extra lift sits at 0.45.
            P = t->TransformPoint({0, e + offset + height / 2 + ing->height * sc / 2 - ing->offset * sc, 0});
            R = t->rotation();
            targetPos = P;
            targetRot = R;
        } else {
            Ingredient* p = ingredients[i - 1];
            const float sp = p->transform()->localScale().y;
            const float safeSp = sp != 0 ? sp : 1e-6f;
            // TransformPoint multiplies by the lower layer's scale, so the distance is divided by
            // it first. Heights of 1 at scales 0.5 and 1 need centres 0.75 apart: 1.5 in local
            // units.
            P = p->transform()->TransformPoint(
                {ing->rotationOffsetX / safeSp,
                 ((sp * p->height + sc * ing->height) / 2 + sp * p->offset - sc * ing->offset) / safeSp, 0});
            R = p->transform()->rotation();
            if (p->isFixedOnPlate) {
                targetPos = P;
                targetRot = R;
            }
        }
        // Still detaching: it hovers over the top of the part of the stack that has landed.
        const Vector3 aimPos = ing->isFalling ? P : targetPos;
        const float aimRot = ing->isFalling ? R : targetRot;
        if (!ing->isFixedOnPlate) {
            // Until it lands, a layer is neither held nor refreshed. In the frame it lands it goes
            // on to be placed below like the others.
            if (!ing->MoveToPosition(aimPos, aimRot)) continue;
            // The plan starts at layer i - 1, so the layer that just landed does not dip itself.
            Crush(i);
            if (rabbitsController) rabbitsController->OnIngredientTouchdown(*ing);
            // Only the top ten layers keep animating.
            if (i >= 10 && ingredients[i - 10]) ingredients[i - 10]->SetComponentsEnabled(false);
        }
        // The bottom layer is set rigidly on the plate; those above follow by their mobility,
        // which gives the sway.
        if (i == 0)
            ing->SetPosition(aimPos, aimRot);
        else
            ing->HoldPosition(aimPos, aimRot, mobility[i] * mobilityScale);
        if (refresh) ing->UpdateVisibility(false);
    }
    // The height only rises until the next spawn, even if the plate sinks or its stack is cleared.
    overallHeight = std::max(overallHeight, targetPos.y);
}

void Plate::OnExitAnimation(float scale) {
    // Stops an earlier fade so that two do not write mobilityScale at once. The lambdas hold a
    // bare this, which is why OnDestroy kills this id as well.
    Tweens::Kill(GetInstanceID());
    Tweens::To([this] { return mobilityScale; }, [this](float v) { mobilityScale = v; }, scale, 1.0f)
        .SetEase(Ease::InOutSine)
        .SetTarget(static_cast<const Object*>(this))
        .SetId(GetInstanceID());
}

// The collider is solid for half a second while the layers fly off, then a trigger again. Emptying
// the lists is what stops UpdateStack from pulling thrown layers back.
void Plate::Throw() {
    if (collider) collider->SetIsTrigger(false);
    Transform* parent = rabbitsController ? rabbitsController->ThrowParent() : transform()->parent();
    for (int i = 0; i < static_cast<int>(ingredients.size()); ++i) {
        Ingredient* ing = ingredients[i];
        if (!ing) continue;
        ing->transform()->SetParent(parent, true);
        ing->Throw(i);
    }
    ingredients.clear();
    mobility.clear();
    Handle<Plate> self(this);
    Tweens::DelayedCall(0.5f, [self] {
        if (Plate* p = self.Get(); p && p->collider) p->collider->SetIsTrigger(true);
    }).SetId(GetInstanceID());
}

// Takes the layers away at once through their own Unspawn, without the flight that Throw gives
// them.
void Plate::Clear() {
    for (Ingredient* ing : ingredients)
        if (ing) ing->Unspawn();
    ingredients.clear();
    mobility.clear();
}

// Ends only the plate's tweens and delayed calls; the layers stay, and the plate is not returned
// to its pool here.
void Plate::Unspawn() { Tweens::Kill(GetInstanceID()); }

DictionaryCounter Plate::GetIngredientIdCounter() const {
    DictionaryCounter c;
    for (const Ingredient* ing : ingredients)
        if (ing) c.Add(ing->id);
    return c;
}

}  // namespace sc
