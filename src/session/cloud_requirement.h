#pragma once
// What a thought cloud asks of a customer's recipe: take an ingredient out, multiply it,
// replace it by another, or add one after every layer. Plain records; readers switch on `type`.
#include <memory>
#include <string>
#include <vector>

namespace sc {

class CloudRequirement {
public:
    enum class Type { Absent = 0, Remove = 1, Multiply = 2, Replace = 3, Add = 4 };

    CloudRequirement() = default;
    virtual ~CloudRequirement() = default;

    static const char* TypeName(Type type);
    // The kind's own fields get filled by the maker; these helpers only save a cast.
    template <class T>
    const T* As() const {
        return type == T::TYPE ? static_cast<const T*>(this) : nullptr;
    }

    Type type = Type::Absent;
    std::string cloudIconAssetName;
    std::string iconAssetFolder = "CloudIcons";

protected:
    CloudRequirement(Type t, const char* icon) : type(t), cloudIconAssetName(icon) {}
};

using CloudRequirementPtr = std::shared_ptr<CloudRequirement>;
using CloudRequirementList = std::vector<CloudRequirementPtr>;

class RemoveCloudRequirement : public CloudRequirement {
public:
    static constexpr Type TYPE = Type::Remove;
    RemoveCloudRequirement() : CloudRequirement(TYPE, "RemoveCloudIcon") {}
    int ingredientToRemoveId = -1;
    std::string ingredientToRemoveName;
};

class MultiplyCloudRequirement : public CloudRequirement {
public:
    static constexpr Type TYPE = Type::Multiply;
    MultiplyCloudRequirement() : CloudRequirement(TYPE, "MultiplyCloudIcon") {}
    int ingredientToMultiplyId = -1;
    std::string ingredientToMultiplyName;
    int multCoefficient = 1;
};

class ReplaceCloudRequirement : public CloudRequirement {
public:
    static constexpr Type TYPE = Type::Replace;
    ReplaceCloudRequirement() : CloudRequirement(TYPE, "ReplaceCloudIcon") {}
    int ingredientToRemoveId = -1;
    std::string ingredientToRemoveName;
    int ingredientToAddId = -1;
    std::string ingredientToAddName;
};

class AddCloudRequirement : public CloudRequirement {
public:
    static constexpr Type TYPE = Type::Add;
    AddCloudRequirement() : CloudRequirement(TYPE, "AddCloudIcon") {}
    int ingredientToAddId = -1;
    std::string ingredientToAddName;
    int addCount = 0;
};

}  // namespace sc
