#pragma once
// The "Demo" scene: a small showcase of drawing and the interface. A world of sorted sprites
// and meshes with a moving line and trail under a canvas with sliced panels, texts in three
// scripts, a button, a slider, a toggle and a scrolling recycled list.
namespace sc {

class GameObject;
class Transform;

// Builds the scene into the active scene (the scene manager calls it for "Demo").
void BuildDemoScene();

// Parts of the scene, so other parts of the demo can add to it or find them: the world root
// (under the camera's view) and the canvas rectangle. Valid after BuildDemoScene.
Transform* DemoWorldRoot();
Transform* DemoCanvasRoot();

}  // namespace sc
