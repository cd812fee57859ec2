#pragma once
// The thought clouds over a customer: three clouds, small to big, that float between the
// rabbit's head and the recipe scroll, with one icon per cloud requirement in the big cloud
// and an outline on the icon of the requirement that applies to the next tap.
#include <array>
#include <vector>

#include "platform/skeleton/world_skeleton.h"
#include "playfield/clouds_rabbit.h"
#include "session/cloud_requirement.h"

namespace sc {

class CloudIcon;
class OutlineController;
class RecipeScroll;

class CloudsController : public Behaviour {
public:
    static constexpr int kCloudCount = 3;
    // Per cloud (0 big ... 2 small).
    static constexpr float kPulseScale[kCloudCount] = {0.9f, 0.85f, 0.8f};
    static constexpr float kPulseTime[kCloudCount] = {2.5f, 2.0f, 1.5f};
    // The big cloud, which holds the requirements, is opaque from the start so nothing behind it
    // shows through what it asks; the trail of small ones stays a little lighter.
    static constexpr float kStartAlpha[kCloudCount] = {1.0f, 0.85f, 0.75f};
    static constexpr float kAlphaTarget[kCloudCount] = {1.0f, 0.95f, 0.9f};
    static constexpr float kAlphaTime[kCloudCount] = {2.0f, 1.5f, 1.0f};
    static constexpr float kSwayAngle[kCloudCount] = {5, 10, 15};
    static constexpr float kSwayTime[kCloudCount] = {2, 2, 2};

    // Set by the template and the crowd.
    std::array<GameObject*, kCloudCount> clouds{};
    OutlineController* _outlineController = nullptr;
    CloudsRabbit* rabbit = nullptr;

    float minY = 0, maxY = 0, minX = 0, maxX = 0;
    float targetCloudPosX = 3.7f;
    float targetCloudPosY = 2.5f;

    // Local icon positions and scales by requirement count (1-3).
    static Vector3 IconPosition(int count, int index);
    static float IconScale(int count);

    // Builds the icons of the requirements and leaves the clouds hidden.
    void SetData(RecipeScroll* recipeScroll, const CloudRequirementList& requirements, int sortingOrder);
    void ShowClouds();
    void HideClouds();
    void ShowOutline(int requirementIndex);
    void HideOutline();

    bool IsEnabled() const { return _isEnabled; }
    void SetIsEnabled(bool enabled);
    bool IsFollowingRabbit() const { return _isFollowingRabbit; }
    const std::vector<CloudIcon*>& Icons() const { return _cloudIcons; }
    int RequierementCount() const { return _requierementCount; }
    // Where icon i sits in the layout of the current count: mirrored while the rabbit walks
    // the positive way.
    int GetScaledPositionIndex(int i) const;
    // The Y and X targets of the three clouds for the current bounds (one frame of following).
    void ComputeTargets(std::array<Vector3, kCloudCount>& out);
    Transform* IconsRoot() const;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void SetSordtingOrder(int order);
    void StopAllTweens();
    void RefreshCloudSizes();
    std::array<WorldSkeleton*, kCloudCount> _skeletons{};
    std::array<Vector3, kCloudCount> _initialPositions{};
    std::array<Vector3, kCloudCount> _cloudSizes{};
    RecipeScroll* _recipeScroll = nullptr;
    std::vector<CloudIcon*> _cloudIcons;
    bool _isEnabled = false;
    bool _isFollowingRabbit = false;
    bool _isEmpty = true;
    int _requierementCount = 0;
    float _rabbitHeight = 5.1f;
};

}  // namespace sc
