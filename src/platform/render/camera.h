#pragma once
// The orthographic camera: orthographicSize is half the view's height in world units (9.6 at
// the 1080 x 1920 reference gives 100 pixels per unit). Screen points have their origin at the
// bottom-left in pixels, as pointer positions the game reads.
#include "platform/core/color.h"
#include "platform/core/game_object.h"
#include "platform/render/draw_types.h"

namespace sc {

class Camera : public Behaviour {
public:
    float orthographicSize = 9.6f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    // The first enabled camera (the one the scene walk draws with); nullptr when none.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const { return static_cast<float>(pixelWidth()) / pixelHeight(); }
    // Pixels per world unit at the current target size.
    float PixelsPerUnit() const { return pixelHeight() / (2.0f * orthographicSize); }
    // Top of the view in world units.
    float TopY() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // World to target pixels with y down (what the draw list takes).
    DrawTransform WorldToPixels() const;

    // Size of what cameras draw into; set by the frame renderer, else the screen size.
    static void SetTargetSize(int w, int h);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sc
