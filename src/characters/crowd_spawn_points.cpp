/*
 * Places the crowds' two end points from the camera's half-height and the screen's shape, keeping
 * both sides mirrored around x = 0.
 */
#include "characters/crowd_spawn_points.h"

#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace sc {

CrowdSpawnPoints CrowdSpawnPoints::FromMainCamera() {
    Camera* cam = Camera::main();
    const float halfHeight = cam ? cam->orthographicSize : 9.6f;
    float aspect = 1080.0f / 1920.0f;
    if (Input::ScreenWidth() > 0 && Input::ScreenHeight() > 0)
        aspect = static_cast<float>(Input::ScreenWidth()) / static_cast<float>(Input::ScreenHeight());
    return FromCamera(halfHeight, aspect);
}

CrowdSpawnPoints CrowdSpawnPoints::FromCamera(float halfHeight, float aspect) {
    CrowdSpawnPoints p;
    p.cameraSizeY = halfHeight;
    p.cameraSizeX = halfHeight * aspect;
    const float r = Random::Value();
    p.left = {-p.cameraSizeX * 0.5f - (8 + r), 0, 0};
    // A half-height of 9.6 at 1080 by 1920 gives cameraSizeX 5.4, so right is 2.7 + 8 + r.
    p.right = {p.cameraSizeX * 0.5f + 8 + r, 0, 0};
    return p;
}

}  // namespace sc
