#pragma once
// The picture of one cloud requirement inside the big thought cloud: a skeleton whose slots
// show the ingredients and signs, drawn as one sorting group so the cloud's other parts sort
// around it as a whole. Each requirement kind has its own icon class; they are made from the
// "CloudIcons" assets (Make).
#include <optional>
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/skeleton/world_skeleton.h"
#include "session/cloud_requirement.h"

namespace sc {

class CloudIcon : public Behaviour {
public:
    SortingGroup* sortingGroup = nullptr;
    WorldSkeleton* skeletonAnimation = nullptr;
    // The bone mirrored by FlipX.
    std::string container = "container";

    virtual void SetData(const CloudRequirement& requirement) { (void)requirement; }
    virtual void SetSordtingOrder(int order) { (void)order; }
    virtual void UpdateAlpha(float alpha) { (void)alpha; }
    // Mirrors the container when asked (its X scale is multiplied by -1).
    void FlipX(bool flip);

    float Alpha() const { return _alpha; }
    bool IsFlippedX() const { return _flipX; }

    // A new icon of the requirement's asset ("CloudIcons/AddCloudIcon"), under `parent`;
    // nullptr (after a warning) when the asset is missing or names an unknown kind.
    static CloudIcon* Make(const CloudRequirement& requirement, Transform* parent);

protected:
    // Colours the named slots white at `alpha`.
    void ColourSlots(const std::vector<std::string>& slots, float alpha);
    void ShowIngredient(const std::string& slot, const std::string& ingredientName);
    void SetGroupOrder(int order);
    float _alpha = 1;
    bool _flipX = false;
};

class RemoveCloudIcon : public CloudIcon {
public:
    std::string ingredient = "ingredient", sign = "sign";
    void SetData(const CloudRequirement& requirement) override;
    void SetSordtingOrder(int order) override { SetGroupOrder(order); }
    void UpdateAlpha(float alpha) override;
};

class AddCloudIcon : public CloudIcon {
public:
    std::string ingredient = "ingredient", sign = "sign";
    // The added count is not shown.
    void SetData(const CloudRequirement& requirement) override;
    void SetSordtingOrder(int order) override { SetGroupOrder(order); }
    void UpdateAlpha(float alpha) override;
};

class ReplaceCloudIcon : public CloudIcon {
public:
    std::string ingredient1 = "ingredient1", sign1 = "sign1", ingredient2 = "ingredient2", sign2 = "sign2",
                arrow1 = "arrow1", arrow2 = "arrow2";
    // ingredient1 shows the new ingredient, ingredient2 the replaced one.
    void SetData(const CloudRequirement& requirement) override;
    void SetSordtingOrder(int order) override { SetGroupOrder(order); }
    void UpdateAlpha(float alpha) override;
};

class MultiplyCloudIcon : public CloudIcon {
public:
    std::string ingredient = "ingredient", sign = "sign", number = "number";
    // Digit pictures: entry k - 1 shows the number k; their widths place the number.
    std::vector<std::string> numbers;
    std::vector<float> numberWidths;
    void SetData(const CloudRequirement& requirement) override;
    void SetSordtingOrder(int order) override { SetGroupOrder(order); }
    void UpdateAlpha(float alpha) override;
    // The digit shown (1-based), 0 before SetData.
    int ShownNumber() const { return _shown; }

private:
    int _shown = 0;
    std::optional<float> _numberStartX;  // where the count's left edge goes, from the skeleton
};

}  // namespace sc
