/*
 * Fits each root canvas to its camera's view and converts points between world, screen and canvas
 * space. UpdateAll works in a fixed order: roots are placed, nested canvases copy their root's
 * scale factor, the layout groups run, and then rectangles are settled from parent to child.
 * Enabled canvases sit in one list that UpdateAll walks, while a second list holds canvases from
 * construction to destruction, whether enabled or not.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/frame_renderer.h"
#include "platform/ui/layout_group.h"

namespace sc {

namespace {
std::vector<Canvas*>& Canvases() { return EnabledList<Canvas>::All(); }

// A rectangle follows its parent's size only when asked for its rectangle. What draws from the
// transform alone (an interface skeleton, a world object under a canvas) would stand where the
// parent's old size put it, so every shown rectangle is asked once a frame, parents first.
// Each is handed its parent's rectangle as just settled (asking would walk up to the root).
void SettleRects(Transform* t, const Rect& parentRect) {
    // An inactive object ends the walk for its whole subtree.
    if (!t->gameObject()->activeSelf()) return;
    Rect own;
    if (auto* rt = RectTransform::Of(t)) own = rt->RectWithin(parentRect);
    for (Transform* child : t->children()) SettleRects(child, own);
}
}  // namespace

GameObject* CreateUIObject(const std::string& name, Transform* parent) {
    return GameObject::Create(name, std::make_unique<RectTransform>(), parent);
}

float CanvasScaler::ScaleFactor(int w, int h) const {
    // Zero or negative sizes have no usable logarithm, so the factor falls back to 1.
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // Blending logarithms lets opposite ratios cancel. A 2160 x 960 screen against 1080 x 1920
    // gives lw = 1 and lh = -1, so a match of 0.5 yields 2^0 = 1, where averaging 2 and 0.5 would
    // yield 1.25.
    float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::pow(2.0f, lw + (lh - lw) * m);
}

const std::vector<Canvas*>& Canvas::All() { return Canvases(); }

namespace {
std::vector<Canvas*>& ExistingCanvases() {
    static std::vector<Canvas*> existing;
    return existing;
}
}  // namespace

Canvas::Canvas() { ExistingCanvases().push_back(this); }
Canvas::~Canvas() { std::erase(ExistingCanvases(), this); }
const std::vector<Canvas*>& Canvas::Existing() { return ExistingCanvases(); }

void Canvas::OnEnable() {
    EnabledList<Canvas>::Add(this);
    FrameRenderer::AddBeforeWalk(&Canvas::UpdateAll);
}

Canvas* Canvas::DrawnCanvasOf(const GameObject* go) {
    auto* c = go->GetComponent<Canvas>();
    return c && c->enabled() ? c : nullptr;
}

void Canvas::EnterDrawScope(DrawScopeState& state) {
    // With several canvases on one object, this keeps the others from opening a second unit.
    if (DrawnCanvasOf(gameObject()) != this) return;
    if (StartsOwnUnit(state.inCanvas())) state.BeginCanvas(sortingLayer, sortingOrder);
}
void Canvas::OnDisable() { EnabledList<Canvas>::Remove(this); }

RectTransform* Canvas::rectTransform() const { return gameObject()->transformAs<RectTransform>(); }

bool Canvas::isRootCanvas() const {
    // Disabled canvases are passed over, so a nested canvas turns into a root once those above it
    // are disabled.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // The walk goes on after a match, so the outermost enabled canvas wins; with none above, the
    // canvas is its own root.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

Camera* Canvas::camera() const {
    // A worldCamera set on a nested canvas has no effect here: the root's decides.
    Canvas* root = rootCanvas();
    return root->worldCamera ? root->worldCamera : Camera::main();
}

void Canvas::Place() {
    RectTransform* rt = rectTransform();
    Camera* cam = camera();
    // Without a camera the last placement stays, and a nested canvas keeps the rectangle it was
    // given.
    if (!rt || !cam || !isRootCanvas()) return;
    const int w = cam->pixelWidth(), h = cam->pixelHeight();
    auto* scaler = GetComponent<CanvasScaler>();
    _scaleFactor = scaler ? scaler->ScaleFactor(w, h) : 1.0f;
    // World units per canvas unit: the camera's units per pixel times pixels per canvas unit.
    const float unit = _scaleFactor / cam->PixelsPerUnit();
    Vector3 cp = cam->transform()->position();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    // A 540 x 960 view with the default scaler has a factor of 0.5, so the canvas measures 1080 x
    // 1920 units.
    rt->SetSizeDelta({w / _scaleFactor, h / _scaleFactor});
    rt->SetLocalRotation(0);
    rt->SetLocalScale({unit, unit, 1});
    rt->SetLocalPosition({cp.x, cp.y, cp.z + planeDistance});
}

void Canvas::UpdateAll() {
    // Loops over a copy, so a canvas enabled or disabled during the layout pass cannot upset the
    // iteration.
    auto canvases = Canvases();
    for (Canvas* c : canvases) c->Place();
    for (Canvas* c : canvases) {
        if (!c->isRootCanvas()) {
            Canvas* root = c->rootCanvas();
            c->_scaleFactor = root->_scaleFactor;
        }
    }
    LayoutGroup::UpdateAll();
    for (Canvas* c : canvases)
        if (c->isRootCanvas()) {
            // Nested canvases are reached as descendants of their root, so only roots start a
            // walk.
            const auto* rt = RectTransform::Of(c->transform());
            SettleRects(c->transform(), rt ? rt->ParentRect() : Rect{});
        }
}

Vector2 Canvas::WorldToCanvasPosition(Vector3 world) const {
    Vector3 p = rootCanvas()->transform()->InverseTransformPoint(world);
    return {p.x, p.y};
}

Vector3 Canvas::CanvasToWorldPosition(Vector2 c) const {
    return rootCanvas()->transform()->TransformPoint({c.x, c.y, 0});
}

Vector2 Canvas::ScreenToCanvasPosition(Vector2 screen) const {
    Camera* cam = camera();
    if (!cam) return {};
    return WorldToCanvasPosition(cam->ScreenToWorldPoint({screen.x, screen.y, 0}));
}

void Canvas::GetCanvasCorners(const RectTransform& rt, Vector2 out[4]) const {
    Vector3 w[4];
    rt.GetWorldCorners(w);
    for (int i = 0; i < 4; ++i) out[i] = WorldToCanvasPosition(w[i]);
}

Canvas* Canvas::Create(const std::string& name, Camera* cam, Transform* parent) {
    GameObject* go = CreateUIObject(name, parent);
    go->AddComponent<CanvasScaler>();
    Canvas* c = go->AddComponent<Canvas>();
    // The camera and the scaler must be in place before Place, which takes the size from both.
    c->worldCamera = cam;
    c->Place();
    return c;
}

}  // namespace sc
