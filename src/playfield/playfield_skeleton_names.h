#pragma once
// The names the play field asks of its skeleton files: the ingredient buttons, the ingredients,
// the recipe scroll, the clouds and their icons, the ingredient rain.
// The files under content/skeletons/ are written by tools/skeletons/build.py with these names;
// the skeleton names test loads every file and asks it for everything listed here, so a
// renamed animation fails there and not in play. Code that plays an animation takes its name
// from here.
#include <string>

#include "widgets/widget_skeleton_names.h"

namespace sc::skeletons {

// Skins named after ingredients use the catalogue name as it stands ("0_bun").
inline std::string IngredientSkin(const std::string& ingredientName) { return ingredientName; }

namespace ingredient_button {
inline constexpr const char* kFile = "buttons/ingredient_button";
// Skins: one per ingredient name (IngredientSkin), plus these two.
inline constexpr const char* kSkinLocked = "locked";
inline constexpr const char* kSkinRemove = "remove";
inline constexpr const char* kAnimLocked = "locked";  // track 2, once
inline constexpr const char* kSlotButtonBack = button::kSlotButtonBack;
inline constexpr const char* kSlotFace = "face";
}  // namespace ingredient_button

namespace ingredient {
inline constexpr const char* kFile = "playfield/ingredient";
// Skins: one per ingredient name (IngredientSkin).
inline constexpr int MAIN_TRACK = 2, APPEARENCE_TRACK = 1, BACK_TRACK = 0;
inline constexpr const char* kAnimInit = "init";
inline constexpr const char* kAnimDetach = "detach";
inline constexpr const char* kAnimFall = "fall";
inline constexpr const char* kAnimTouchdown = "touchdown";
inline constexpr const char* kAnimIdleFall = "idle_fall";
inline constexpr const char* kAnimCrush = "crush";
inline constexpr const char* kShowRootPrefix = "show_root_";
inline constexpr const char* kShowSecondPrefix = "show_second_";
inline constexpr const char* kLeft = "left";
inline constexpr const char* kRight = "right";
// "show_root_left", "show_second_right", ...
inline std::string ShowAnimation(bool second, bool right) {
    return std::string(second ? kShowSecondPrefix : kShowRootPrefix) + (right ? kRight : kLeft);
}
inline constexpr const char* kEventFall = "fall";
// The ingredient's own look, the tortilla's front lip (second draw layer) and the look it
// switches to.
inline constexpr const char* kSlotRootAppearence = "root_appearence";
inline constexpr const char* kSlotRootAppearence2 = "root_appearence_2";
inline constexpr const char* kSlotSecondAppearence = "second_appearence";
inline constexpr const char* kSlotSecondMark = "second_mark";
inline constexpr const char* kSlotRootMark = "root_mark";
inline constexpr const char* kAttachmentHiddenIngredient = "hidden_ingredient";
inline constexpr const char* kAttachmentHiddenMark = "hidden_mark";
inline constexpr const char* kAttachmentSwappedMark = "swapped_mark";
// Skinned switching shows another ingredient in "second_appearence": attachments are named
// after the ingredients (IngredientSkin).
inline constexpr const char* kBoneSecondMark = "second_mark";
inline constexpr const char* kBoneRootMark = "root_mark";
inline constexpr const char* kTortilla = "3_tortilla";
inline constexpr const char* kAnimations[] = {
    kAnimInit,  kAnimDetach,      kAnimFall,         kAnimTouchdown,     kAnimIdleFall,
    kAnimCrush, "show_root_left", "show_root_right", "show_second_left", "show_second_right"};
}  // namespace ingredient

namespace recipe_scroll_bottom {
inline constexpr const char* kFile = "playfield/recipe_scroll_bottom";
inline constexpr const char* kAnimInertia = "inertia";
inline constexpr const char* kAnimIdle = "idle";
}  // namespace recipe_scroll_bottom

// The three thought clouds over a customer; index 0 is the big one that holds the icons.
namespace cloud {
inline constexpr const char* kFiles[] = {"clouds/cloud_big", "clouds/cloud_middle", "clouds/cloud_small"};
inline constexpr const char* kAnimIdle = "idle";  // the starting loop of every cloud
// Big-cloud skins by requirement count: 0 or 1, 2, 3.
inline constexpr const char* kSkinBigMono = "big_mono";
inline constexpr const char* kSkinBigDouble = "big_double";
inline constexpr const char* kSkinBigTriple = "big_triple";
inline const char* BigSkinForCount(int count) {
    return count <= 1 ? kSkinBigMono : count == 2 ? kSkinBigDouble : count == 3 ? kSkinBigTriple : "";
}
}  // namespace cloud

// The requirement icons inside the big cloud. Ingredient slots take an attachment named after
// the ingredient; the multiply number takes "digit_1" ... "digit_9".
namespace cloud_icon {
inline constexpr const char* kRemoveFile = "cloud_icons/remove";
inline constexpr const char* kAddFile = "cloud_icons/add";
inline constexpr const char* kReplaceFile = "cloud_icons/replace";
inline constexpr const char* kMultiplyFile = "cloud_icons/multiply";
// "RemoveCloudIcon" (a requirement's icon asset name) -> "cloud_icons/remove"; "" if unknown.
inline std::string FileOf(const std::string& iconAssetName) {
    if (iconAssetName == "RemoveCloudIcon") return kRemoveFile;
    if (iconAssetName == "AddCloudIcon") return kAddFile;
    if (iconAssetName == "ReplaceCloudIcon") return kReplaceFile;
    if (iconAssetName == "MultiplyCloudIcon") return kMultiplyFile;
    return "";
}
inline constexpr const char* kSlotIngredient = "ingredient";
inline constexpr const char* kSlotSign = "sign";
inline constexpr const char* kSlotIngredient1 = "ingredient1";  // replace: the new ingredient
inline constexpr const char* kSlotIngredient2 = "ingredient2";  // replace: the replaced one
inline constexpr const char* kSlotSign1 = "sign1";
inline constexpr const char* kSlotSign2 = "sign2";
inline constexpr const char* kSlotArrow1 = "arrow1";
inline constexpr const char* kSlotArrow2 = "arrow2";
inline constexpr const char* kSlotNumber = "number";
inline constexpr const char* kBoneNumber = "number";
inline constexpr const char* kBoneContainer = "container";  // mirrored by FlipX
inline std::string DigitAttachment(int k) { return "digit_" + std::to_string(k); }
inline constexpr const char* kAnimIdle = "idle";
inline constexpr const char* kAnimShow = "show";
}  // namespace cloud_icon

// One falling piece of the ingredient rain behind the result popups.
namespace rain_ingredient {
inline constexpr const char* kFile = "effects/rain_ingredient";
// Skins: one per ingredient name (IngredientSkin).
inline constexpr const char* kAnimIdleFall = "idle_fall";
inline constexpr const char* kAnimCrush = "crush";
inline constexpr const char* kAnimFall = "fall";
}  // namespace rain_ingredient

}  // namespace sc::skeletons
