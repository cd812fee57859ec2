#pragma once
// What a component can change for the drawing of its object and everything below it, without
// the frame renderer knowing what it is: the interface's canvases gather their graphics into
// one sorted unit, opacity groups fade them, masks clip them. The scene walk asks every
// component that is a DrawScope, in component order, while it descends.
#include <cstdint>

#include "platform/core/geometry.h"
#include "platform/render/draw_types.h"

namespace sc {

class Camera;

// The state the scene walk carries from an object to its children.
class DrawScopeState {
public:
    DrawScopeState() = default;

    // Starts a canvas unit at this sorting (inside the enclosing sorting groups): the canvas
    // graphics below draw in hierarchy order as one unit.
    void BeginCanvas(int sortingLayer, int sortingOrder);
    bool inCanvas() const { return _inCanvas; }
    // Opacity of the canvas graphics below; a group that ignores its parents sets it outright.
    void SetAlpha(float alpha) { _alpha = alpha; }
    float alpha() const { return _alpha; }
    // Clips the canvas graphics below to the screen bounds of a world rectangle (its corners).
    void ClipToWorldCorners(const Vector3 corners[4]);

private:
    friend struct SceneWalker;
    SortKey worldPrefix;   // levels of the enclosing sorting groups
    SortKey canvasPrefix;  // levels of the enclosing canvas (valid inside one)
    bool _inCanvas = false;
    float _alpha = 1.0f;
    ClipRect clip;
    std::uint32_t* seq = nullptr;    // the walk's running number: equal keys keep walk order
    const Camera* camera = nullptr;  // for clip rectangles; none when only collecting
};

class DrawScope {
public:
    virtual ~DrawScope() = default;
    // Before the object's own renderers draw.
    virtual void EnterDrawScope(DrawScopeState&) {}
    // After them, for the children only.
    virtual void EnterChildDrawScope(DrawScopeState&) {}
};

}  // namespace sc
