#pragma once
// The names the popups ask of their skeleton files: the paper panels and the fanfare.
// The files under content/skeletons/ are written by tools/skeletons/build.py with these names;
// the skeleton names test loads every file and asks it for everything listed here, so a
// renamed animation fails there and not in play. Code that plays an animation takes its name
// from here.

namespace sc::skeletons {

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

}  // namespace sc::skeletons
