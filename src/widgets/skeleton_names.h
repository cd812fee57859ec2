#pragma once
// Every name the game's code asks of a skeleton file: the files, and their skins, slots,
// attachments, bones, events and animations, per family. The files under content/skeletons/
// are written by tools/skeletons/build.py with these names; the skeleton names test loads
// every file and asks it for everything listed here, so a renamed animation fails there and
// not in play. Code that plays an animation takes its name from here.
#include <string>
#include <utility>
#include <vector>

namespace sc::skeletons {

// Skins named after ingredients use the catalogue name as it stands ("0_bun").
inline std::string IngredientSkin(const std::string& ingredientName) { return ingredientName; }

// --- Buttons (interface skeletons; all of them play the button motions) -----------------------

namespace button {
// Track 1: interactable poses and their animated changes; track 0: press and release.
inline constexpr const char* kEnabled = "enabled";
inline constexpr const char* kDisabled = "disabled";
inline constexpr const char* kEnable = "enable";
inline constexpr const char* kDisable = "disable";
inline constexpr const char* kPressPart1 = "press_part1";
inline constexpr const char* kPressPart2 = "press_part2";
inline constexpr const char* kSlotButtonBack = "button_back";
inline constexpr const char* kBoneButton = "button";
inline constexpr const char* kAnimations[] = {kEnabled, kDisabled,   kEnable,
                                              kDisable, kPressPart1, kPressPart2};
}  // namespace button

namespace ingredient_button {
inline constexpr const char* kFile = "buttons/ingredient_button";
// Skins: one per ingredient name (IngredientSkin), plus these two.
inline constexpr const char* kSkinLocked = "locked";
inline constexpr const char* kSkinRemove = "remove";
inline constexpr const char* kAnimLocked = "locked";  // track 2, once
inline constexpr const char* kSlotButtonBack = button::kSlotButtonBack;
inline constexpr const char* kSlotFace = "face";
}  // namespace ingredient_button

namespace text_button {
inline constexpr const char* kFile = "buttons/text_button";
}  // namespace text_button

namespace price_button {
inline constexpr const char* kFile = "buttons/price_button";
}  // namespace price_button

// Round buttons of the screens: one skin per button, the icon is part of the picture.
namespace round_button {
inline constexpr const char* kFile = "buttons/round_button";
inline constexpr const char* kSkins[] = {"play", "map",   "outfits",    "quests",      "settings", "pause",
                                         "help", "close", "arrow_left", "arrow_right", "back"};
inline constexpr const char* kAnimIdle = "idle";  // a slow breath, for buttons that invite a tap
}  // namespace round_button

// --- Play field ---------------------------------------------------------------------------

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

// --- Characters ---------------------------------------------------------------------------

namespace rabbit {
inline constexpr const char* kFile = "characters/rabbit";
inline constexpr int BODY_TRACK = 0, ARMS_BACK_TRACK = 2, ARMS_FRONT_TRACK = 3, EXTRA_ANIM_TRACK = 5,
                     PUSH_ARMS_TRACK = 6, PUSH_BODY_TRACK = 7, PLATE_TRACK = 8, MOUTH_TRACK = 9,
                     THROW_TRACK = 10, EYES_BLINK_TRACK = 11, EYES_TRACK = 12, EYES_SIZE_TRACK = 13,
                     EARS_TRACK = 14, CRY_TRACK = 15, SNAIL_VISIBILITY_TRACK = 20;
// Body skins "grey_1" ... "grey_5" by fatness level 0-4.
inline std::string BodySkin(int fatnessLevel) { return "grey_" + std::to_string(fatnessLevel + 1); }
inline constexpr int kBodySkinCount = 5;
// Draw layers: 0 body, 1 the front arm, 2 the plate.
inline constexpr int kLayerBody = 0, kLayerFront = 1, kLayerPlate = 2;
inline constexpr const char* kSlotPlate = "plate";  // attachments: the plates' skeleton names
inline constexpr const char* kBonePlate = "plate";
inline constexpr const char* kBoneIngredientsRoot = "ingredients_root";
// The bones the bone controller overrides (its head, eye and pupil bone names).
inline constexpr const char* kBoneHead = "head";
inline constexpr const char* kBoneEye = "eyes";
inline constexpr const char* kBonePupil = "pupils";
// Snail slots and attachment builders ("snail_body_1_2", "tentacle_1_2", "shell_1_3", "pattern_1_7").
inline constexpr const char* kSlotSnailBody = "snail_body";
inline constexpr const char* kSlotSnailShell = "snail_shell";
inline constexpr const char* kSlotSnailShellPattern = "snail_shell_pattern";
inline std::string SnailTentacleSlot(int k) { return "snail_tentacle_" + std::to_string(k); }
inline std::string SnailBodyAttachment(int body) { return "snail_body_1_" + std::to_string(body); }
inline std::string SnailTentacleAttachment(int body) { return "tentacle_1_" + std::to_string(body); }
inline std::string SnailShellAttachment(int shell) { return "shell_1_" + std::to_string(shell); }
inline std::string SnailPatternAttachment(int pattern) { return "pattern_1_" + std::to_string(pattern); }
inline constexpr int kSnailBodies[] = {1, 2};
inline constexpr int kSnailShells[] = {1, 3, 4};
inline constexpr int kSnailPatternCount = 10;

// Events.
inline constexpr const char* kEventFrontLegIsFirst = "front_leg_is_first";
inline constexpr const char* kEventBackLegIsFirst = "back_leg_is_first";
inline constexpr const char* kEventLegSmoke = "leg_smoke";
inline constexpr const char* kEventThrow = "throw";
inline constexpr const char* kEventPlateHit = "plate_hit";
inline constexpr const char* kEventSnailWalk = "snail_walk";
inline constexpr const char* kEvents[] = {kEventFrontLegIsFirst, kEventBackLegIsFirst, kEventLegSmoke,
                                          kEventThrow,           kEventPlateHit,       kEventSnailWalk};

// Arm levels by arm position (Front, Back); "arms/" + level.
inline constexpr const char* kFrontArmLevels[] = {"low", "middle_close", "middle", "high", "top"};
inline constexpr const char* kBackArmLevels[] = {"back_low", "back_high"};
// Movement names by style (Walking, Jumping, Riding).
inline constexpr const char* kWalkDefault = "walk_default";
inline constexpr const char* kWalkJumping = "walk_jumping";
inline constexpr const char* kWalkSnail = "walk_snail";

inline std::string Body(const std::string& name) { return "body/" + name; }              // body/walk_default
inline std::string BodyIdle(int index) { return "body/idle_" + std::to_string(index); }  // 1 or 2
inline constexpr const char* kBodyIdleSnail = "body/idle_snail";
inline std::string Arms(const std::string& levelOrMove) { return "arms/" + levelOrMove; }
inline constexpr const char* kArmsIdle = "arms/idle";
inline std::string ArmsThrow(bool back) { return back ? "arms/throw/back" : "arms/throw/front"; }
inline std::string ArmFront(const std::string& move) { return "arm_front/" + move; }  // arm_front/walk_snail
inline constexpr const char* kArmFrontIdle = "arm_front/idle";
inline std::string ArmFrontTransition(const std::string& level) {
    return "arm_front/transitions/idle_" + level;
}
inline std::string ArmFrontEmotion(bool rubBelly) {
    return rubBelly ? "arm_front/emotions/rub_belly" : "arm_front/emotions/rub_butt";
}
inline std::string PushArms(const std::string& direction) { return "push/arms_" + direction; }  // up, down
// "push/body_forward_1", "push/body_back_snail".
inline std::string PushBody(const std::string& direction, int idleIndex) {
    return "push/body_" + direction + "_" + std::to_string(idleIndex);
}
inline std::string PushBodySnail(const std::string& direction) { return "push/body_" + direction + "_snail"; }
inline std::string PlateSwing(const std::string& strength) { return "plate/swing_" + strength; }  // easy
inline constexpr const char* kPlateSwingEasy = "plate/swing_easy";
inline constexpr const char* kPlateDisabled = "plate/disabled";
inline std::string Mouth(const std::string& name) { return "head/mouth_" + name; }
inline constexpr const char* kMouthDefault = "head/mouth_default";
inline constexpr const char* kMouths[] = {"default", "excited", "super_excited", "serious",
                                          "omg",     "sad",     "glad"};
inline std::string Eye(const std::string& name) { return "eye/" + name; }
inline constexpr const char* kEyeExpressions[] = {"default",    "shocked",    "sad",    "angry",
                                                  "suspicious", "frustrated", "relaxed"};
inline constexpr const char* kEyeBlink = "eye/blink";
inline constexpr const char* kEyeSize = "eye/size";
inline constexpr const char* kEyeCry = "eye/cry";
inline std::string Ears(const std::string& name) { return "head/ears_" + name; }  // excited, sad
inline constexpr const char* kEars[] = {"excited", "sad"};
inline std::string CustomThrow(int k) { return "throw/" + std::to_string(k); }  // 1, 2, 3
inline constexpr const char* kSnailDisabled = "snail/disabled";

// Every animation name the rabbit code can build.
inline std::vector<std::string> AllAnimations() {
    std::vector<std::string> v;
    for (int i = 1; i <= 2; ++i) v.push_back(BodyIdle(i));
    v.push_back(kBodyIdleSnail);
    for (const char* m : {kWalkDefault, kWalkJumping, kWalkSnail}) {
        v.push_back(Body(m));
        v.push_back(Arms(m));
        v.push_back(ArmFront(m));
    }
    for (const char* l : kFrontArmLevels) v.push_back(Arms(l)), v.push_back(ArmFrontTransition(l));
    for (const char* l : kBackArmLevels) v.push_back(Arms(l)), v.push_back(ArmFrontTransition(l));
    v.push_back(kArmsIdle);
    v.push_back(ArmsThrow(true));
    v.push_back(ArmsThrow(false));
    v.push_back(kArmFrontIdle);
    v.push_back(ArmFrontEmotion(true));
    v.push_back(ArmFrontEmotion(false));
    for (const char* d : {"up", "down"}) v.push_back(PushArms(d));
    for (const char* d : {"forward", "back"}) {
        v.push_back(PushBody(d, 1));
        v.push_back(PushBody(d, 2));
        v.push_back(PushBodySnail(d));
    }
    v.push_back(kPlateSwingEasy);
    v.push_back(kPlateDisabled);
    for (const char* m : kMouths) v.push_back(Mouth(m));
    for (int k = 1; k <= 3; ++k) v.push_back(CustomThrow(k));
    v.push_back(kEyeBlink);
    for (const char* e : kEyeExpressions) v.push_back(Eye(e));
    v.push_back(kEyeSize);
    v.push_back(kEyeCry);
    for (const char* e : kEars) v.push_back(Ears(e));
    v.push_back(kSnailDisabled);
    return v;
}
}  // namespace rabbit

// The rabbit portrait on a map card: the rabbit file in a canvas, on tracks of its own.
namespace location_view_rabbit {
inline constexpr const char* kFile = rabbit::kFile;
inline constexpr int BODY_TRACK = 0, ARMS_TRACK = 1, EYES_BLINK_TRACK = 3, MOUTH_TRACK = 5, EYES_TRACK = 7,
                     EARS_TRACK = 10;
}  // namespace location_view_rabbit

// --- Screens --------------------------------------------------------------------------------

// The bouncing ingredient of the loading overlay.
namespace loading_ingredient {
inline constexpr const char* kFile = "ui/loading_ingredient";
// Skins: one per ingredient name (IngredientSkin).
inline constexpr const char* kAnimCrush = "crush";
}  // namespace loading_ingredient

// Paper panels of the popups.
namespace paper {
inline constexpr const char* kLargeFile = "ui/paper_large";
inline constexpr const char* kSmallFile = "ui/paper_small";
inline constexpr const char* kTutorialFile = "ui/paper_tutorial";
inline constexpr const char* kAnimIdle = "idle";
}  // namespace paper

namespace trumpet {
inline constexpr const char* kFile = "ui/trumpet";
inline constexpr const char* kAnimPlay = "play";
}  // namespace trumpet

// The drawn hand that follows the pointer.
namespace hand {
inline constexpr const char* kFile = "ui/hand";
inline constexpr const char* kAnimClick = "click";
inline constexpr const char* kAnimClickStart = "click_start";
inline constexpr const char* kAnimClickEnd = "click_end";
}  // namespace hand

// The animated backgrounds of the five locations.
namespace scenery {
inline std::string FileOf(int locationId) { return "scenery/location_" + std::to_string(locationId); }
inline constexpr int kLocationCount = 5;
inline constexpr const char* kAnimIdle = "idle";
// The weather is a skin: set it in SetStormy before playing "idle".
inline constexpr const char* kSkinCalm = "calm";
inline constexpr const char* kSkinStormy = "stormy";
}  // namespace scenery

// --- The table the names test walks ---------------------------------------------------------

struct SkeletonNameSet {
    std::string file;
    std::vector<std::string> skins;
    bool skinPerIngredient = false;  // plus one skin per ingredient name
    std::vector<std::string> slots;
    // (slot, attachment) pairs that must exist in the default skin or one of the skins.
    std::vector<std::pair<std::string, std::string>> attachments;
    bool attachmentPerIngredient = false;  // these slots take every ingredient name:
    std::vector<std::string> ingredientSlots;
    // A slot that takes every plate's skeleton name (the plate catalogue's names).
    std::string plateSlot;
    std::vector<std::string> bones;
    std::vector<std::string> events;
    std::vector<std::string> animations;
    // Slots that start draw layers, in order.
    std::vector<std::string> separators;
};

inline std::vector<std::string> ButtonAnimations() {
    return {std::begin(button::kAnimations), std::end(button::kAnimations)};
}

inline std::vector<SkeletonNameSet> SkeletonNameTable() {
    std::vector<SkeletonNameSet> t;
    {
        SkeletonNameSet s;
        s.file = ingredient_button::kFile;
        s.skins = {ingredient_button::kSkinLocked, ingredient_button::kSkinRemove};
        s.skinPerIngredient = true;
        s.slots = {button::kSlotButtonBack, ingredient_button::kSlotFace};
        s.bones = {button::kBoneButton};
        s.animations = ButtonAnimations();
        s.animations.push_back(ingredient_button::kAnimLocked);
        t.push_back(s);
    }
    for (const char* file : {text_button::kFile, price_button::kFile, round_button::kFile}) {
        SkeletonNameSet s;
        s.file = file;
        s.slots = {button::kSlotButtonBack};
        s.bones = {button::kBoneButton};
        s.animations = ButtonAnimations();
        if (file == round_button::kFile) {
            s.skins = {std::begin(round_button::kSkins), std::end(round_button::kSkins)};
            s.animations.push_back(round_button::kAnimIdle);
        }
        t.push_back(s);
    }
    {
        namespace i = ingredient;
        SkeletonNameSet s;
        s.file = i::kFile;
        s.skinPerIngredient = true;
        s.slots = {i::kSlotRootAppearence, i::kSlotRootAppearence2, i::kSlotSecondAppearence,
                   i::kSlotSecondMark, i::kSlotRootMark};
        s.attachments = {{i::kSlotSecondAppearence, i::kAttachmentHiddenIngredient},
                         {i::kSlotSecondMark, i::kAttachmentHiddenMark},
                         {i::kSlotSecondMark, i::kAttachmentSwappedMark},
                         {i::kSlotRootMark, i::kAttachmentHiddenMark},
                         {i::kSlotRootMark, i::kAttachmentSwappedMark},
                         {i::kSlotRootAppearence2, "root_appearence_2"}};
        s.attachmentPerIngredient = true;
        s.ingredientSlots = {i::kSlotSecondAppearence};
        s.bones = {i::kBoneSecondMark, i::kBoneRootMark};
        s.events = {i::kEventFall};
        s.animations = {std::begin(i::kAnimations), std::end(i::kAnimations)};
        s.separators = {i::kSlotRootAppearence2};
        t.push_back(s);
    }
    {
        SkeletonNameSet s;
        s.file = recipe_scroll_bottom::kFile;
        s.animations = {recipe_scroll_bottom::kAnimInertia, recipe_scroll_bottom::kAnimIdle};
        t.push_back(s);
    }
    for (const char* file : cloud::kFiles) {
        SkeletonNameSet s;
        s.file = file;
        s.animations = {cloud::kAnimIdle};
        if (file == cloud::kFiles[0])
            s.skins = {cloud::kSkinBigMono, cloud::kSkinBigDouble, cloud::kSkinBigTriple};
        t.push_back(s);
    }
    {
        namespace c = cloud_icon;
        auto icon = [&](const char* file, std::vector<std::string> slots,
                        std::vector<std::string> ingredientSlots) {
            SkeletonNameSet s;
            s.file = file;
            s.slots = std::move(slots);
            s.attachmentPerIngredient = true;
            s.ingredientSlots = std::move(ingredientSlots);
            s.bones = {c::kBoneContainer};
            s.animations = {c::kAnimIdle, c::kAnimShow};
            return s;
        };
        t.push_back(icon(c::kRemoveFile, {c::kSlotIngredient, c::kSlotSign}, {c::kSlotIngredient}));
        t.push_back(icon(c::kAddFile, {c::kSlotIngredient, c::kSlotSign}, {c::kSlotIngredient}));
        auto multiply =
            icon(c::kMultiplyFile, {c::kSlotIngredient, c::kSlotSign, c::kSlotNumber}, {c::kSlotIngredient});
        multiply.bones.push_back(c::kBoneNumber);
        for (int k = 1; k <= 9; ++k) multiply.attachments.push_back({c::kSlotNumber, c::DigitAttachment(k)});
        t.push_back(multiply);
        t.push_back(icon(c::kReplaceFile,
                         {c::kSlotIngredient1, c::kSlotIngredient2, c::kSlotSign1, c::kSlotSign2,
                          c::kSlotArrow1, c::kSlotArrow2},
                         {c::kSlotIngredient1, c::kSlotIngredient2}));
    }
    {
        SkeletonNameSet s;
        s.file = rain_ingredient::kFile;
        s.skinPerIngredient = true;
        s.animations = {rain_ingredient::kAnimIdleFall, rain_ingredient::kAnimCrush,
                        rain_ingredient::kAnimFall};
        t.push_back(s);
    }
    {
        namespace r = rabbit;
        SkeletonNameSet s;
        s.file = r::kFile;
        for (int k = 0; k < r::kBodySkinCount; ++k) s.skins.push_back(r::BodySkin(k));
        s.slots = {r::kSlotPlate, r::kSlotSnailBody, r::kSlotSnailShell, r::kSlotSnailShellPattern};
        for (int k = 1; k <= 4; ++k) s.slots.push_back(r::SnailTentacleSlot(k));
        for (int body : r::kSnailBodies) {
            s.attachments.push_back({r::kSlotSnailBody, r::SnailBodyAttachment(body)});
            for (int k = 1; k <= 4; ++k)
                s.attachments.push_back({r::SnailTentacleSlot(k), r::SnailTentacleAttachment(body)});
        }
        for (int shell : r::kSnailShells)
            s.attachments.push_back({r::kSlotSnailShell, r::SnailShellAttachment(shell)});
        for (int p = 1; p <= r::kSnailPatternCount; ++p)
            s.attachments.push_back({r::kSlotSnailShellPattern, r::SnailPatternAttachment(p)});
        s.plateSlot = r::kSlotPlate;
        s.bones = {r::kBonePlate, r::kBoneIngredientsRoot, r::kBoneHead, r::kBoneEye, r::kBonePupil};
        s.events = {std::begin(r::kEvents), std::end(r::kEvents)};
        s.animations = r::AllAnimations();
        s.separators = {"arm_front", r::kSlotPlate};
        t.push_back(s);
        // What the map card's portrait plays of the same file.
        SkeletonNameSet card;
        card.file = location_view_rabbit::kFile;
        card.skins = s.skins;
        card.attachments = {{r::kSlotPlate, "plate_1_1"}};
        card.bones = {r::kBoneHead, r::kBoneEye, r::kBonePupil};
        card.animations = {r::BodyIdle(1),    r::Arms("middle_close"), r::kMouthDefault,
                           r::Mouth("glad"),  r::Mouth("excited"),     r::Mouth("super_excited"),
                           r::Eye("shocked"), r::Eye("default"),       r::Eye("frustrated"),
                           r::Ears("sad"),    r::Ears("excited"),      r::kEyeBlink};
        t.push_back(card);
    }
    {
        SkeletonNameSet s;
        s.file = loading_ingredient::kFile;
        s.skinPerIngredient = true;
        s.animations = {loading_ingredient::kAnimCrush};
        t.push_back(s);
    }
    for (const char* file : {paper::kLargeFile, paper::kSmallFile, paper::kTutorialFile}) {
        SkeletonNameSet s;
        s.file = file;
        s.animations = {paper::kAnimIdle};
        t.push_back(s);
    }
    {
        SkeletonNameSet s;
        s.file = trumpet::kFile;
        s.animations = {trumpet::kAnimPlay};
        t.push_back(s);
    }
    {
        SkeletonNameSet s;
        s.file = hand::kFile;
        s.animations = {hand::kAnimClick, hand::kAnimClickStart, hand::kAnimClickEnd};
        t.push_back(s);
    }
    for (int k = 0; k < scenery::kLocationCount; ++k) {
        SkeletonNameSet s;
        s.file = scenery::FileOf(k);
        s.skins = {scenery::kSkinCalm, scenery::kSkinStormy};
        s.animations = {scenery::kAnimIdle};
        t.push_back(s);
    }
    return t;
}

}  // namespace sc::skeletons
