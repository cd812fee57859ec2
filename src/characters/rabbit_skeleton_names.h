#pragma once
// The names the rabbits ask of their skeleton file, in play and on a map card.
// The files under content/skeletons/ are written by tools/skeletons/build.py with these names;
// the skeleton names test loads every file and asks it for everything listed here, so a
// renamed animation fails there and not in play. Code that plays an animation takes its name
// from here.
#include <string>
#include <vector>

namespace sc::skeletons {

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

}  // namespace sc::skeletons
