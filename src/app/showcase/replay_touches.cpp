#include "app/showcase/replay_touches.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"

namespace sc {

namespace {
// Above the day's interface.
constexpr const char* kLayer = "ReplayTouches";
constexpr float kMarkPixels = 120.0f;
}  // namespace

ReplayTouches::ReplayTouches() {
    GameObject* go = GameObject::Create("ReplayTouch");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::FromArt("ui/page_dot");
    sprite->sortingLayer = SortingLayer::Add(kLayer);
    sprite->sortingOrder = 1000;
    sprite->color = Color{1, 1, 1, 0.55f};
    go->SetActive(false);
    _mark = go;
}

void ReplayTouches::Show(bool pressed, float x, float y) {
    GameObject* go = _mark.Get();
    Camera* camera = Camera::main();
    if (!go) return;
    go->SetActive(pressed && camera);
    if (!pressed || !camera) return;
    Vector3 world = camera->ScreenToWorldPoint({x, static_cast<float>(camera->pixelHeight()) - y, 0});
    world.z = 0;
    go->transform()->SetPosition(world);
    const float size = kMarkPixels / camera->PixelsPerUnit();
    const Bounds b = go->GetComponent<SpriteRenderer>()->LocalBounds();
    const float base = b.size().x > 0 ? b.size().x : 1.0f;
    go->transform()->SetLocalScale({size / base, size / base, 1});
}

}  // namespace sc
