#pragma once
// The rabbit chef as a template, for the pools and the scenes: its skeleton with the bone
// controller and the snail's skins, the clouds above it, its foot dust and its emoji burst.
#include "platform/core/game_object.h"

namespace sc {

class Rabbit;

namespace rabbit_template {

// A rabbit at its setup pose, not yet spawned (the pool or the bench calls OnObjectSpawn).
GameObject* MakeRabbit();

}  // namespace rabbit_template
}  // namespace sc
