#pragma once
// The names the interface pieces ask of their skeleton files: the buttons and the drawn hand.
// The files under content/skeletons/ are written by tools/skeletons/build.py with these names;
// the skeleton names test loads every file and asks it for everything listed here, so a
// renamed animation fails there and not in play. Code that plays an animation takes its name
// from here.

namespace sc::skeletons {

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

// The drawn hand that follows the pointer.
namespace hand {
inline constexpr const char* kFile = "ui/hand";
inline constexpr const char* kAnimClick = "click";
inline constexpr const char* kAnimClickStart = "click_start";
inline constexpr const char* kAnimClickEnd = "click_end";
}  // namespace hand

}  // namespace sc::skeletons
