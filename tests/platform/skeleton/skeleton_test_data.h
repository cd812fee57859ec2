/*
 * Supplies the small skeleton that tests use when they need positions, skins, events and mixes
 * with easily checked values. The JSON text goes through the real parser on each call, so a fault
 * in the loader also shows up in the tests built on this data.
 */
#pragma once
// A tiny skeleton with round numbers, so that mixes can be checked by hand.
#include <memory>
#include <string>

#include "platform/skeleton/skeleton_json.h"

namespace sc::test {

// Skin "alt" replaces only "r", leaving "r2" and "front" to the default skin. The one-key
// animations state a duration, while "long" and "tint" have none and end with their last keys, at
// 2 and 1. The second "hit" key carries its own int, 7, in place of the event's 3.
inline const char* kTinySkeleton = R"({
  "skeleton": { "name": "tiny", "defaultMix": 0 },
  "bones": [
    { "name": "root" },
    { "name": "a", "parent": "root", "x": 1 },
    { "name": "b", "parent": "root", "y": 1 }
  ],
  "slots": [
    { "name": "s", "bone": "a", "attachment": "r" },
    { "name": "front", "bone": "b", "attachment": "f" }
  ],
  "skins": {
    "default": {
      "s": { "r": { "path": "red", "width": 2, "height": 2 }, "r2": { "path": "blue", "width": 1, "height": 1 } },
      "front": { "f": { "path": "", "width": 1, "height": 1 } }
    },
    "alt": { "s": { "r": { "path": "alt_red", "width": 2, "height": 2 } } }
  },
  "events": { "hit": { "int": 3 } },
  "animations": {
    "rotA90": { "bones": { "a": { "rotate": [ { "time": 0, "angle": 90 } ] } }, "duration": 1 },
    "rotA30": { "bones": { "a": { "rotate": [ { "time": 0, "angle": 30 } ] } }, "duration": 1 },
    "rotA60": { "bones": { "a": { "rotate": [ { "time": 0, "angle": 60 } ] } }, "duration": 1 },
    "rotAB":  { "bones": { "a": { "rotate": [ { "time": 0, "angle": 90 } ] },
                           "b": { "rotate": [ { "time": 0, "angle": 45 } ] } }, "duration": 1 },
    "long":   { "bones": { "a": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 2, "angle": 20 } ] } } },
    "events": { "events": [ { "time": 0.25, "name": "hit" }, { "time": 0.75, "name": "hit", "int": 7 } ],
                "duration": 1 },
    "swap":   { "slots": { "s": { "attachment": [ { "time": 0, "name": "r2" } ] } }, "duration": 0.5 },
    "tint":   { "slots": { "s": { "color": [ { "time": 0, "color": "ffffffff" }, { "time": 1, "color": "00000000" } ] } } }
  }
})";

// Each call parses again and returns separate data, so a test that needs a Skeleton and an
// AnimationState on the same data must call once and pass that pointer to both.
inline std::shared_ptr<SkeletonData> TinyData() {
    auto d = ParseSkeletonJson(kTinySkeleton, "tiny.json");
    return d;
}

}  // namespace sc::test
