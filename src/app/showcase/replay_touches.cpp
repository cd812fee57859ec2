#include "app/showcase/replay_touches.h"

#include "app/scene_builders/ui_kit.h"
#include "localization/localization_manager.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace sc {

namespace {
// Above the day's interface.
constexpr const char* kLayer = "ReplayTouches";
constexpr float kMarkPixels = 96.0f;
constexpr float kRingPixels = 150.0f;

GameObject* Mark(const char* name, Color color, int order) {
    GameObject* go = GameObject::Create(name);
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::FromArt("ui/page_dot");
    sprite->sortingLayer = SortingLayer::Add(kLayer);
    sprite->sortingOrder = order;
    sprite->color = color;
    go->SetActive(false);
    return go;
}

void Place(GameObject* go, Vector3 world, float pixels, const Camera& camera) {
    go->transform()->SetPosition(world);
    const float size = pixels / camera.PixelsPerUnit();
    const Bounds b = go->GetComponent<SpriteRenderer>()->LocalBounds();
    const float base = b.size().x > 0 ? b.size().x : 1.0f;
    go->transform()->SetLocalScale({size / base, size / base, 1});
}
}  // namespace

ReplayTouches::ReplayTouches() {
    // A soft halo under a firm dot: the dot says where, the halo makes it seen on any colour.
    _ring = Mark("ReplayTouchHalo", Color{1.0f, 0.85f, 0.35f, 0.35f}, 1000);
    _mark = Mark("ReplayTouch", Color{1, 1, 1, 0.7f}, 1001);

    Camera* camera = Camera::main();
    Canvas* canvas = Canvas::Create("ReplayNote", camera);
    canvas->sortingLayer = SortingLayer::Add(kLayer);  // over the day's own interface
    canvas->sortingOrder = 2000;
    _note = canvas->gameObject();
    Transform* root = canvas->transform();
    // A dark band along the bottom edge keeps the note readable; the top bar stays the day's.
    GameObject* band = ui::Box("NoteBand", root, {0.5f, 0}, {0, 60}, {4000, 120});
    ui::Picture(band, "ui/page_dot", Image::Type::Simple)->color = Color{0, 0, 0, 0.55f};
    // Boxes anchored at the bottom left corner (their pivot in their middle).
    _state = ui::Write(ui::Box("NoteState", root, {0, 0}, {30 + 450, 84}, {900, 56}), "", 40, Color::white(),
                       TextAnchor::MiddleLeft);
    Text* keys = ui::Write(ui::Box("NoteKeys", root, {0, 0}, {30 + 510, 32}, {1020, 44}),
                           LocalizationManager::GetLocalizedValue("replay_keys"), 28, Color{1, 1, 1, 0.9f},
                           TextAnchor::MiddleLeft);
    keys->wrap = false;
    keys->bestFit = true;
}

std::string ReplayTouches::StateText(int speed, bool paused, bool finished) {
    if (finished) return LocalizationManager::GetLocalizedValue("replay_finished");
    if (paused) return LocalizationManager::GetLocalizedValue("replay_paused");
    return LocalizationManager::GetLocalizedValue("replay_speed") + " \u00D7" + std::to_string(speed);
}

void ReplayTouches::ShowState(int speed, bool paused, bool finished) {
    if (_state) _state->SetText(StateText(speed, paused, finished));
}

void ReplayTouches::Show(bool pressed, float x, float y) {
    GameObject* go = _mark.Get();
    GameObject* ring = _ring.Get();
    Camera* camera = Camera::main();
    if (!go || !ring) return;
    const bool shown = pressed && camera;
    go->SetActive(shown);
    ring->SetActive(shown);
    if (!shown) {
        _pressedFor = 0;
        return;
    }
    Vector3 world = camera->ScreenToWorldPoint({x, static_cast<float>(camera->pixelHeight()) - y, 0});
    world.z = 0;
    // The halo opens out over the first frames of a press, so a new tap reads as a tap.
    _pressedFor += 1;
    const float grow = _pressedFor < 8 ? 0.6f + 0.05f * _pressedFor : 1.0f;
    Place(go, world, kMarkPixels, *camera);
    Place(ring, world, kRingPixels * grow, *camera);
}

}  // namespace sc
