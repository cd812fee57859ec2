#pragma once
// Interface graphics: drawn by their canvas in hierarchy order, coloured by `color` (the
// renderer's material colour), hit by pointer raycasts while raycastTarget is set.
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/ui/rect_transform.h"

namespace sc {

class Canvas;

class Graphic : public Renderer {
public:
    bool raycastTarget = true;

    RectTransform* rectTransform() const { return gameObject()->transformAs<RectTransform>(); }
    Canvas* canvas() const;
    void SetColor(const Color& c) { color = c; }
    void CrossFadeAlpha(float alpha) { color.a = alpha; }

    bool IsCanvasGraphic() const override { return true; }
    Bounds LocalBounds() const override;
    // Whether a world point falls on the graphic (its rectangle by default).
    virtual bool HitTest(Vector3 world) const;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    // 2 top, 3 left.
    int fillOrigin = 0;

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    // Canvas units per sprite pixel is 100 / this (sprites made for 100 pixels per unit
    // show at their pixel size).
    float referencePixelsPerUnit = 100.0f;

    // Sizes the rectangle to the sprite's own size.
    void SetNativeSize();
    void Draw(RenderContext& ctx) override;
};

// An image showing a rectangle of its texture (coordinates beyond 0..1 repeat it).
class RawImage : public Graphic {
public:
    Sprite texture;
    Rect uvRect{0, 0, 1, 1};
    void Draw(RenderContext& ctx) override;
};

}  // namespace sc
