#pragma once

namespace sc {

// One item the player must tap. A negative id -X accepts any ingredient but X.
struct ExtendedRecipeItem {
    int id = -1;
    bool isExtension = false;
    bool isSwitching = false;
    int cloudRequirementId = -1;

    ExtendedRecipeItem() = default;
    ExtendedRecipeItem(int id_, bool isExtension_, int cloudRequirementId_, bool isSwitching_ = false)
        : id(id_), isExtension(isExtension_), isSwitching(isSwitching_), cloudRequirementId(cloudRequirementId_) {}
    bool operator==(const ExtendedRecipeItem&) const = default;
};

}  // namespace sc
