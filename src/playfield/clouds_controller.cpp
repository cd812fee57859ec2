/*
 * Floats three thought clouds between a rabbit and the recipe scroll and fills the big one, index
 * 0, with requirement icons. SetData rebuilds the icons and leaves the clouds inactive; ShowClouds
 * then activates them, starts their looping tweens and sets the flag that lets LateUpdate pull
 * them toward the positions from ComputeTargets. HideClouds clears that flag, plays the exit and
 * deactivates the clouds when the big one has faded. The tweens share the controller's instance
 * id, so StopAllTweens can end them together before a rebuild or on destruction.
 */
#include "playfield/clouds_controller.h"

#include <algorithm>
#include <cmath>

#include "persistence/global_settings.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/tween/tween.h"
#include "playfield/cloud_icon.h"
#include "playfield/outline_controller.h"
#include "playfield/play_view.h"
#include "playfield/playfield_math.h"
#include "playfield/playfield_skeleton_names.h"
#include "playfield/recipe_scroll.h"

namespace sc {

namespace {

// The row is the count minus one and the column is the place. The zero entries that pad the first
// two rows are not reached, because IconPosition wraps the index by the count.
const Vector3 kIconPositions[3][3] = {
    {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    {{-0.712f, 0.082f, 0}, {0.73f, -0.16f, 0}, {0, 0, 0}},
    {{0.17f, 0.86f, 0}, {-0.81f, -0.298f, 0}, {0.66f, -0.54f, 0}},
};
const float kIconScales[3] = {0.95f, 0.85f, 0.85f};

}  // namespace

Vector3 CloudsController::IconPosition(int count, int index) {
    // More requirements than the big cloud has places for share the places of three.
    const int c = std::clamp(count, 1, 3);
    // The double modulo keeps a negative index in range: with three places, index -1 gives 2 and
    // index 4 gives 1.
    return kIconPositions[c - 1][((index % c) + c) % c];
}

float CloudsController::IconScale(int count) { return kIconScales[std::clamp(count, 1, 3) - 1]; }

// The resting positions are stored here, before following moves the clouds, because ShowClouds
// starts each appearance from them.
void CloudsController::Awake() {
    for (int i = 0; i < kCloudCount; ++i) {
        if (!clouds[i]) continue;
        _skeletons[i] = clouds[i]->GetComponentInChildren<WorldSkeleton>(true);
        _initialPositions[i] = clouds[i]->transform()->localPosition();
    }
}

void CloudsController::Start() {
    RefreshCloudSizes();
    for (GameObject* c : clouds)
        if (c) c->transform()->SetLocalScale({0, 0, 0});
}

void CloudsController::OnDestroy() { StopAllTweens(); }

// Scale, sway and rise tweens are caught by their transform as well as by id; the alpha tweens
// target the skeletons, so the shared id is what ends them here.
void CloudsController::StopAllTweens() {
    Tweens::Kill(GetInstanceID());
    for (GameObject* c : clouds)
        if (c) Tweens::KillTarget(c->transform());
}

// Icons hang under the big cloud's first child, or under the cloud itself when it has no children;
// without a big cloud the result is nullptr.
Transform* CloudsController::IconsRoot() const {
    if (!clouds[0] || clouds[0]->transform()->childCount() == 0)
        return clouds[0] ? clouds[0]->transform() : nullptr;
    return clouds[0]->transform()->GetChild(0);
}

void CloudsController::SetIsEnabled(bool enabled) {
    _isEnabled = enabled;
    for (GameObject* c : clouds)
        if (c) c->SetActive(enabled);
}

// For a rabbit walking the positive way, three icons map 0, 1, 2 to 0, 2, 1, so the top one stays
// and the lower two swap sides. Two icons trade places; other counts keep their index.
int CloudsController::GetScaledPositionIndex(int i) const {
    if (!rabbit || rabbit->MovementDirection() <= 0) return i;
    if (_requierementCount == 3) return i == 0 ? 0 : (i == 1 ? 2 : 1);
    if (_requierementCount == 2) return 1 - i;
    return i;
}

void CloudsController::SetData(RecipeScroll* recipeScroll, const CloudRequirementList& requirements,
                               int sortingOrder) {
    StopAllTweens();
    _recipeScroll = recipeScroll;
    _requierementCount = static_cast<int>(requirements.size());
    _isEmpty = _requierementCount == 0;
    SetIsEnabled(true);
    for (CloudIcon* icon : _cloudIcons)
        if (icon) {
            // Deactivated as well as destroyed, so the old icon is out of sight even if its
            // removal is deferred.
            icon->gameObject()->SetActive(false);
            Object::Destroy(icon->gameObject());
        }
    _cloudIcons.clear();
    for (int i = 0; i < kCloudCount; ++i) {
        // Undoes the faded colour and shrunken scale that an earlier HideClouds left behind.
        if (_skeletons[i] && _skeletons[i]->skeleton()) _skeletons[i]->skeleton()->color = {1, 1, 1, 1};
        if (clouds[i]) clouds[i]->transform()->SetLocalScale({1, 1, 1});
    }
    for (int k = 0; k < _requierementCount; ++k) {
        const CloudRequirementPtr& r = requirements[k];
        // A skipped requirement still counts in the layout: if the second of three is null, the
        // others keep places 0 and 2. Positions in _cloudIcons then no longer match requirement
        // indices.
        if (!r) continue;
        CloudIcon* icon = CloudIcon::Make(*r, IconsRoot());
        if (!icon) continue;
        icon->SetData(*r);
        _cloudIcons.push_back(icon);
        const float s = IconScale(_requierementCount);
        icon->transform()->SetLocalPosition(IconPosition(_requierementCount, GetScaledPositionIndex(k)));
        icon->transform()->SetLocalScale({s, s, 1});
        icon->transform()->SetLocalRotation(0);
    }
    SetSordtingOrder(sortingOrder);
    SetIsEnabled(false);
}

// Stacks everything downward from the given order: with 100, the icons get 100, the outline 99 and
// the clouds 98, 97 and 96 from big to small.
void CloudsController::SetSordtingOrder(int order) {
    const bool flip = rabbit && rabbit->ExitPointX() > 0;
    for (CloudIcon* icon : _cloudIcons) {
        icon->SetSordtingOrder(order);
        icon->FlipX(flip);
    }
    if (_outlineController) _outlineController->SetOrderInLayer(order - 1);
    for (int i = 0; i < kCloudCount; ++i)
        if (_skeletons[i]) _skeletons[i]->SetSortingOrder(order - 2 - i);
}

void CloudsController::RefreshCloudSizes() {
    for (int i = 0; i < kCloudCount; ++i)
        if (_skeletons[i]) _cloudSizes[i] = _skeletons[i]->bounds().size();
}

void CloudsController::ShowClouds() {
    if (_isEmpty) return;
    if (_skeletons[0] && _skeletons[0]->skeleton()) {
        // The slots are reset after the skin change so that they pick up the new skin's
        // attachments.
        _skeletons[0]->skeleton()->SetSkin(skeletons::cloud::BigSkinForCount(_requierementCount));
        _skeletons[0]->skeleton()->SetSlotsToSetupPose();
    }
    SetIsEnabled(true);
    _isFollowingRabbit = true;
    _rabbitHeight = rabbit && rabbit->IsSnailEnabled() ? 5.5f : 5.1f;
    const int tag = GetInstanceID();
    Handle<CloudsController> self(this);
    for (int i = 0; i < kCloudCount; ++i) {
        // Runs from the small cloud to the big one: cloud 2 pops in at once over 0.6 s, cloud 0
        // after 0.3 s over 1.1 s.
        const int c = 2 - i;
        GameObject* cloud = clouds[c];
        if (!cloud) continue;
        Transform* t = cloud->transform();
        t->SetLocalScale({0, 0, 0});
        t->SetLocalPosition(_initialPositions[c]);
        Tweens::Scale(t, 1.0f, 0.6f + 0.25f * i)
            .SetEase(Ease::OutBack)
            .SetDelay(0.15f * i)
            .SetId(tag)
            .OnComplete([t, c, tag] {
                // The pulse waits for the pop-in to finish, since both drive the same scale.
                Tweens::Scale(t, kPulseScale[c], kPulseTime[c])
                    .SetEase(Ease::InOutSine)
                    .SetLoops(-1, LoopType::Yoyo)
                    .SetId(tag);
            });
        t->SetLocalRotation(-kSwayAngle[c]);
        Tween sway = Tweens::LocalRotate(t, kSwayAngle[c], kSwayTime[c])
                         .SetEase(Ease::InOutSine)
                         .SetLoops(-1, LoopType::Yoyo)
                         .SetId(tag);
        // Jumps to a random point of the first swing so the clouds do not sway in step.
        sway.Goto(Random::Value() * kSwayTime[c]);
        WorldSkeleton* sk = _skeletons[c];
        if (sk && sk->skeleton()) {
            sk->skeleton()->color = {1, 1, 1, kStartAlpha[c]};
            for (CloudIcon* icon : _cloudIcons) icon->UpdateAlpha(kStartAlpha[c]);
            // The callbacks hold handles, not raw pointers: once the skeleton is gone, the getter
            // returns 0 and the setter does nothing.
            Handle<WorldSkeleton> hs(sk);
            Tweens::To([hs] { return hs ? hs->skeleton()->color.a : 0.0f; },
                       [hs](float a) {
                           if (hs) hs->skeleton()->color.a = a;
                       },
                       kAlphaTarget[c], kAlphaTime[c])
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo)
                .SetTarget(static_cast<const Object*>(sk))
                .SetId(tag)
                .OnUpdate([self, hs] {
                    CloudsController* me = self.Get();
                    if (!me || !hs) return;
                    for (CloudIcon* icon : me->_cloudIcons) icon->UpdateAlpha(hs->skeleton()->color.a);
                });
            if (!GlobalSettings::IS_RABBIT_CLOUD_SKELETON_ANIMATION_ENABLED && sk->state())
                sk->state()->ClearTracks();
        }
    }
}

void CloudsController::ComputeTargets(std::array<Vector3, kCloudCount>& out) {
    RefreshCloudSizes();
    const float B = PlayView::BottomBorderY();
    const float H0 = _cloudSizes[0].y, H1 = _cloudSizes[1].y, H2 = _cloudSizes[2].y;
    const Vector3 rabbitPos =
        rabbit && rabbit->RabbitTransform() ? rabbit->RabbitTransform()->position() : transform()->position();
    // The lowest target is the higher of two limits: the rabbit's head height and one small-cloud
    // height above the bottom border.
    minY = std::max(B + H2, rabbitPos.y + _rabbitHeight);
    const float scrollY =
        _recipeScroll && _recipeScroll->GetCameraTarget()
            ? _recipeScroll->GetCameraTarget()->position().y + _recipeScroll->GetCameraOffset().y
            : minY + 1;
    maxY = std::min(scrollY, B + targetCloudPosY);
    // When the limits cross, the band is reopened to one unit above minY.
    if (maxY < minY) maxY = minY + 1;
    float y0 = maxY, y2 = minY;
    // With minY 0, maxY 1 and heights 2, 1 and 0.5, this gives y1 = 0.1; the checks below raise y1
    // to 0.5 and then y0 to 1.5, while y2 stays 0.
    float y1 = Mathf::LerpUnclamped(minY + H2 / 2, maxY - H0 / 2, 0.6f);
    // Pushed up so they never overlap.
    if (y2 > y1 - H1 / 2) y1 = y2 + H1 / 2;
    if (y1 > y0 - H0 / 2) y0 = y1 + H0 / 2;
    // The clouds lean to the side the rabbit is on. For a rabbit at x = 1 and a target of 3.7, the
    // small cloud aims at about 1.89, the middle at 2.80 and the big at 3.7.
    maxX = targetCloudPosX * (rabbitPos.x > 0 ? 1.0f : -1.0f);
    minX = Mathf::LerpUnclamped(rabbitPos.x, maxX, 0.33f);
    const float xs[kCloudCount] = {maxX, (maxX + minX) / 2, minX};
    const float ys[kCloudCount] = {y0, y1, y2};
    for (int i = 0; i < kCloudCount; ++i) {
        const float z = clouds[i] ? clouds[i]->transform()->position().z : 0;
        out[i] = {xs[i], ys[i], z};
    }
}

void CloudsController::LateUpdate() {
    if (!_isFollowingRabbit || !_isEnabled) return;
    std::array<Vector3, kCloudCount> targets;
    ComputeTargets(targets);
    const float dt = Time::deltaTime();
    for (int i = 0; i < kCloudCount; ++i) {
        if (!clouds[i]) continue;
        Transform* t = clouds[i]->transform();
        // The weight per second is 1, 1.25 and 1.5 from big to small, so the cloud nearest the
        // head reacts fastest.
        t->SetPosition(playfield_math::Slerp(t->position(), targets[i], (1 + 0.25f * i) * dt));
    }
}

void CloudsController::HideClouds() {
    if (_isEmpty || !_isFollowingRabbit) return;
    // Cleared first, because LateUpdate would otherwise keep overwriting the positions that the
    // exit tweens move.
    _isFollowingRabbit = false;
    Transform* rabbitT = rabbit ? rabbit->RabbitTransform() : nullptr;
    if (rabbitT) transform()->SetParent(rabbitT->parent(), true);
    const int tag = GetInstanceID();
    Handle<CloudsController> self(this);
    for (int j = 0; j < kCloudCount; ++j) {
        if (!clouds[j]) continue;
        Transform* t = clouds[j]->transform();
        // Ends the endless pulse and sway before the shrink takes over the scale.
        Tweens::KillTarget(t);
        Tweens::Scale(t, 0.0f, 0.8f - 0.135f * j).SetEase(Ease::InBack).SetDelay(0.1f).SetId(tag);
        Tweens::MoveY(t, t->position().y + 1 + 0.5f * j, 0.9f + 0.2f * j).SetEase(Ease::InSine).SetId(tag);
    }
    WorldSkeleton* big = _skeletons[0];
    if (!big || !big->skeleton()) return;
    Tweens::KillTarget(static_cast<const Object*>(big));
    Handle<WorldSkeleton> hs(big);
    // This fade ends after 0.2 + 1.2 = 1.4 s, later than the longest rise of 1.3 s, so its
    // completion can switch the clouds off without cutting the others short.
    Tweens::To([hs] { return hs ? hs->skeleton()->color.a : 0.0f; },
               [hs](float a) {
                   if (hs) hs->skeleton()->color.a = a;
               },
               0.0f, 1.2f)
        .SetEase(Ease::InOutSine)
        .SetDelay(0.2f)
        .SetTarget(static_cast<const Object*>(big))
        .SetId(tag)
        .OnUpdate([self, hs] {
            CloudsController* me = self.Get();
            if (!me || !hs) return;
            for (CloudIcon* icon : me->_cloudIcons) icon->UpdateAlpha(hs->skeleton()->color.a);
        })
        .OnComplete([self] {
            CloudsController* me = self.Get();
            if (!me || !me->_isEnabled) return;
            // Also ends the small clouds' alpha loops, which the exit above leaves running.
            me->StopAllTweens();
            me->SetIsEnabled(false);
            if (me->rabbit && me->rabbit->RabbitTransform())
                me->transform()->SetParent(me->rabbit->RabbitTransform(), true);
        });
}

// Goes through the same index mapping as SetData, so the outline lands on the icon even in the
// mirrored layout. For two requirements its scale is 0.85 * 1.1 = 0.935.
void CloudsController::ShowOutline(int requirementIndex) {
    if (_requierementCount == 0 || !_outlineController) return;
    _outlineController->defaultScale = IconScale(_requierementCount) * 1.1f;
    _outlineController->transform()->SetLocalPosition(
        IconPosition(_requierementCount, GetScaledPositionIndex(requirementIndex)));
    _outlineController->Show(false);
}

void CloudsController::HideOutline() {
    if (_outlineController) _outlineController->Hide();
}

}  // namespace sc
