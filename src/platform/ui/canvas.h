#pragma once
// A canvas holds interface elements and is drawn by a camera: each frame it fills the
// camera's view, scaled from the 1080 x 1920 reference (CanvasScaler picks the factor with a
// width/height match), so one canvas unit is one reference pixel. Its graphics draw in
// hierarchy order (later siblings on top) as one unit at the canvas's sorting layer and order.
#include "platform/core/game_object.h"
#include "platform/render/draw_scope.h"
#include "platform/ui/rect_transform.h"

namespace sc {

class Camera;

class CanvasScaler : public Behaviour {
public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;  // 0 matches width, 1 height
    float ScaleFactor(int screenW, int screenH) const;
};

class Canvas : public Behaviour, public DrawScope {
public:
    Canvas();
    ~Canvas() override;
    int sortingLayer = 0;
    int sortingOrder = 0;
    float planeDistance = 10.0f;
    // A nested canvas with overrideSorting draws as its own unit at its own sorting.
    bool overrideSorting = false;
    Camera* worldCamera = nullptr;  // nullptr: the main camera

    // Screen pixels per canvas unit.
    float scaleFactor() const { return _scaleFactor; }
    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    Camera* camera() const;

    // Canvas-space (the root canvas's local units) position of a world point, and back.
    Vector2 WorldToCanvasPosition(Vector3 world) const;
    Vector3 CanvasToWorldPosition(Vector2 canvas) const;
    // Screen point (pixels, origin bottom-left) to canvas position.
    Vector2 ScreenToCanvasPosition(Vector2 screen) const;
    // Corners of a rectangle in canvas space: bottom-left, top-left, top-right, bottom-right.
    void GetCanvasCorners(const RectTransform& rt, Vector2 out[4]) const;

    // Places every root canvas in its camera's view and runs the layout groups. The frame
    // renderer (a pass before its walk) and the event system call it before they look at
    // positions.
    static void UpdateAll();
    // Whether this canvas starts its own drawing unit below an object that is (or is not)
    // already inside a canvas: a root canvas does, a nested one only with overrideSorting.
    bool StartsOwnUnit(bool insideCanvas) const { return !insideCanvas || overrideSorting; }
    // The canvas of an object as drawing sees it: its first Canvas, when enabled.
    static Canvas* DrawnCanvasOf(const GameObject* go);
    static const std::vector<Canvas*>& All();
    // Every canvas component that exists, enabled or not, active or not.
    static const std::vector<Canvas*>& Existing();

    // Makes a canvas object with a rectangle, a scaler and a camera reference.
    static Canvas* Create(const std::string& name, Camera* camera = nullptr, Transform* parent = nullptr);

    void EnterDrawScope(DrawScopeState& state) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Place();
    float _scaleFactor = 1.0f;
};

// Creates an interface object with a RectTransform under `parent`.
GameObject* CreateUIObject(const std::string& name, Transform* parent);

}  // namespace sc
