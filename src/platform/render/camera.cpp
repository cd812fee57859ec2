/*
 * Converts between world units, target pixels and viewport fractions for an orthographic camera.
 * The conversions share PixelsPerUnit, the camera's position and the target size, which is one
 * setting for all cameras. Enabled cameras sit in a shared list, and the one at its front is the
 * main camera.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace sc {

namespace {
std::vector<Camera*>& Cameras() { return EnabledList<Camera>::All(); }
int g_targetW = 0, g_targetH = 0;
}  // namespace

void Camera::SetTargetSize(int w, int h) {
    g_targetW = w;
    g_targetH = h;
}

Camera* Camera::main() { return Cameras().empty() ? nullptr : Cameras().front(); }

void Camera::OnEnable() { EnabledList<Camera>::Add(this); }
void Camera::OnDisable() { EnabledList<Camera>::Remove(this); }

// A target size of 0 falls back to the screen. The floor of 1 keeps aspect and
// WorldToViewportPoint from dividing by zero.
int Camera::pixelWidth() const { return std::max(1, g_targetW > 0 ? g_targetW : Input::ScreenWidth()); }
int Camera::pixelHeight() const { return std::max(1, g_targetH > 0 ? g_targetH : Input::ScreenHeight()); }

float Camera::TopY() const { return transform()->position().y + orthographicSize; }

// Negative d turns y down. At 1080 x 1920 with size 9.6 and the camera at the origin, world (1, 2)
// lands on pixel (640, 760).
DrawTransform Camera::WorldToPixels() const {
    const float ppu = PixelsPerUnit();
    Vector3 p = transform()->position();
    DrawTransform t;
    t.a = ppu;
    t.d = -ppu;
    t.tx = pixelWidth() * 0.5f - p.x * ppu;
    t.ty = pixelHeight() * 0.5f + p.y * ppu;
    return t;
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    const float ppu = PixelsPerUnit();
    Vector3 p = transform()->position();
    return {(w.x - p.x) * ppu + pixelWidth() * 0.5f, (w.y - p.y) * ppu + pixelHeight() * 0.5f, w.z - p.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    const float ppu = PixelsPerUnit();
    Vector3 p = transform()->position();
    return {(s.x - pixelWidth() * 0.5f) / ppu + p.x, (s.y - pixelHeight() * 0.5f) / ppu + p.y, s.z + p.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    Vector3 s = WorldToScreenPoint(w);
    return {s.x / pixelWidth(), s.y / pixelHeight(), s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    return ScreenToWorldPoint({v.x * pixelWidth(), v.y * pixelHeight(), v.z});
}

}  // namespace sc
