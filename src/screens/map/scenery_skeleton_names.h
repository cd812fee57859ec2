#pragma once
// The names the places' animated backgrounds ask of their skeleton files.
// The files under content/skeletons/ are written by tools/skeletons/build.py with these names;
// the skeleton names test loads every file and asks it for everything listed here, so a
// renamed animation fails there and not in play. Code that plays an animation takes its name
// from here.
#include <string>

namespace sc::skeletons {

// The animated backgrounds of the five locations.
namespace scenery {
inline std::string FileOf(int locationId) { return "scenery/location_" + std::to_string(locationId); }
inline constexpr int kLocationCount = 5;
inline constexpr const char* kAnimIdle = "idle";
// The weather is a skin: set it in SetStormy before playing "idle".
inline constexpr const char* kSkinCalm = "calm";
inline constexpr const char* kSkinStormy = "stormy";
// The storm's lightning: a white sheet whose alpha the idle animation flashes.
inline constexpr const char* kSlotFlash = "flash";
}  // namespace scenery

}  // namespace sc::skeletons
