#pragma once
// Where the crowds' rabbits come from and go to: a little beyond the left and right edges of
// the camera's view, a random amount further out per screen, so the rabbits step in from
// outside the picture.
#include "platform/core/geometry.h"

namespace sc {

struct CrowdSpawnPoints {
    float cameraSizeX = 0, cameraSizeY = 0;
    Vector3 left, right;

    // From the main camera (its half-height, and the screen's shape for the half-width); a
    // screen without a camera takes the reference portrait view.
    static CrowdSpawnPoints FromMainCamera();
    static CrowdSpawnPoints FromCamera(float halfHeight, float aspect);
};

}  // namespace sc
