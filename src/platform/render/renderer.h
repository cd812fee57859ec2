#pragma once
// Base of everything drawn in the scene. A renderer has a sorting layer and order, a material
// colour that tints what it draws (alpha included), an enabled flag (the behaviour's) and a
// visible flag, and world bounds. Each frame the scene walk calls Draw for every active,
// enabled and visible renderer with a context that already carries its sort key, its clip and
// the camera's world-to-pixel transform.
//
// Deriving one:
//   class Blob : public sc::Renderer {
//   protected:
//       void Draw(sc::RenderContext& ctx) override {
//           sc::DrawVertex v[3] = ...;                       // local coordinates
//           ctx.SubmitLocal(*transform(), texture, v, 3, nullptr, 0);
//       }
//       sc::Bounds LocalBounds() const override { return ...; }
//   };
// Interface elements derive from Graphic (platform/ui/graphic.h), which is a Renderer drawn in
// its canvas's hierarchy order.
#include <string>

#include "platform/core/color.h"
#include "platform/core/game_object.h"
#include "platform/render/draw_list.h"

namespace sc {

struct Bounds {
    Vector3 center;
    Vector3 extents;
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    static Bounds FromMinMax(Vector3 mn, Vector3 mx) { return {(mn + mx) * 0.5f, (mx - mn) * 0.5f}; }
    bool Contains(Vector3 p) const;
    bool Intersects(const Bounds& o) const;
    void Encapsulate(Vector3 p);
};

// Sorting layers in drawing order; "Default" always exists and has the value 0, layers added
// before it are negative, after it positive.
class SortingLayer {
public:
    // Appends a layer (kept in the order added); returns its value. Known names return theirs.
    static int Add(const std::string& name);
    // Value of a layer by name; unknown names are the default layer's value.
    static int NameToValue(const std::string& name);
    static std::string ValueToName(int value);
    // Puts a layer before all others (drawn first), keeping "Default" at value 0.
    static void AddBelowDefault(const std::string& name);
    static void ResetToDefaults();

private:
    static int DefaultIndexOffset();
};

class RenderContext;

class Renderer : public Behaviour {
public:
    int sortingLayer = 0;  // a SortingLayer value
    int sortingOrder = 0;
    bool visible = true;           // drawn at all (separate from enabled, which also stops updates)
    Color color = Color::white();  // material colour, multiplies every vertex

    void SetSortingLayerName(const std::string& name) { sortingLayer = SortingLayer::NameToValue(name); }
    std::string sortingLayerName() const { return SortingLayer::ValueToName(sortingLayer); }
    void SetAlpha(float a) { color.a = a; }

    // Bounds in world space (the local bounds through the object's transform).
    Bounds bounds() const;
    // Whether the scene walk draws it now.
    bool IsDrawn() const { return visible && isActiveAndEnabled(); }

    // Called once per frame by the scene walk. Public so tools can draw a renderer alone.
    virtual void Draw(RenderContext& ctx) = 0;
    // Local-space bounds; the default is an empty box at the origin.
    virtual Bounds LocalBounds() const { return {}; }
    // Interface graphics are ordered by their canvas; other renderers by their own key.
    virtual bool IsCanvasGraphic() const { return false; }
};

// Marks a subtree that sorts as one unit among the other renderers.
class SortingGroup : public Behaviour {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;
    void SetSortingLayerName(const std::string& name) { sortingLayer = SortingLayer::NameToValue(name); }
};

class RenderContext {
public:
    RenderContext(DrawList& list) : _list(list) {}

    DrawList& list() { return _list; }
    // Sort key, clip and inherited opacity for the renderer being drawn.
    SortKey key;
    ClipRect clip;
    float alpha = 1.0f;  // from enclosing opacity groups
    // World units to target pixels (the camera), and pixels per world unit along y.
    DrawTransform worldToPixels;
    float pixelsPerUnit = 100.0f;
    int targetWidth = 0, targetHeight = 0;

    // Vertices in world coordinates. The tint multiplies vertex colours (and `alpha` applies).
    void SubmitWorld(const TextureHandle& tex, const DrawVertex* v, std::size_t n, const std::uint32_t* idx,
                     std::size_t ni, const Color& tint = Color::white());
    // Vertices in the transform's local coordinates.
    void SubmitLocal(const Transform& t, const TextureHandle& tex, const DrawVertex* v, std::size_t n,
                     const std::uint32_t* idx, std::size_t ni, const Color& tint = Color::white());
    // Screen pixels covered by one local unit of this transform (for choosing raster sizes).
    float PixelsPerLocalUnit(const Transform& t) const;

private:
    DrawList& _list;
    std::vector<DrawVertex> _scratch;
};

}  // namespace sc
