/*
 * Checks that a default-constructed requirement of each kind carries its own type number, icon
 * asset name and printable name, with one icon folder shared by them. The table holds base-class
 * pointers, so these values are read the way a mixed list would read them.
 */
#include "session/cloud_requirement.h"

#include <gtest/gtest.h>

namespace sc {

TEST(CloudRequirement, EachKindKnowsItsTypeAndIcon) {
    const CloudRequirement base;
    const RemoveCloudRequirement remove;
    const MultiplyCloudRequirement multiply;
    const ReplaceCloudRequirement replace;
    const AddCloudRequirement add;
    struct Case {
        const CloudRequirement* r;
        int type;
        const char* icon;
        const char* name;
    };
    const std::vector<Case> cases{{&base, 0, "", "Absent"},
                                  {&remove, 1, "RemoveCloudIcon", "Remove"},
                                  {&multiply, 2, "MultiplyCloudIcon", "Multiply"},
                                  {&replace, 3, "ReplaceCloudIcon", "Replace"},
                                  {&add, 4, "AddCloudIcon", "Add"}};
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(c.r->type), c.type);
        EXPECT_EQ(c.r->cloudIconAssetName, c.icon);
        EXPECT_EQ(c.r->iconAssetFolder, "CloudIcons");
        EXPECT_STREQ(CloudRequirement::TypeName(c.r->type), c.name);
    }
    // The casts hide the static type, so As has to tell the kinds apart at run time and give null
    // on a mismatch.
    EXPECT_NE(static_cast<const CloudRequirement&>(add).As<AddCloudRequirement>(), nullptr);
    EXPECT_EQ(static_cast<const CloudRequirement&>(add).As<RemoveCloudRequirement>(), nullptr);
}

}  // namespace sc
