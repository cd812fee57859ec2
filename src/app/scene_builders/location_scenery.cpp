// The scenery of the five places (their animated backgrounds, effects and ingredient pictures)
// and the location manager that brings them into the screens.
#include "app/scene_builders/location_scenery.h"

#include "persistence/data_manager.h"
#include "platform/particles/particle_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/skeleton/world_skeleton.h"
#include "screens/map/location.h"
#include "screens/map/location_manager.h"
#include "screens/map/scenery_skeleton_names.h"

namespace sc {

namespace {

// Draw orders of the scenery's two layers: the land behind everything, the rain in front of the
// rabbits.
constexpr int kBackOrder = -100;
constexpr int kFrontOrder = 500;
// How far (world units) the mirrored ground beside the place reaches over its edge.
constexpr float kSideGroundOverlap = 0.08f;
constexpr float kSideBackOverlap = 0.3f;

GameObject* Leaves(Transform* parent) {
    GameObject* go = GameObject::Create("Leaves", parent);
    go->transform()->SetLocalPosition({-6.5f, 2.0f, 0});
    go->transform()->SetLocalRotation(-90);  // particles leave along +Y: to the right
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = true;
    ps->sortingOrder = kBackOrder + 50;
    ParticleSettings& m = ps->main();
    m.texture = "demo/leaf";
    m.shape = ParticleShape::Box;
    m.boxWidth = 9;
    m.boxHeight = 0.1f;
    m.startLifetime = {12, 16};
    m.startSpeed = {0.6f, 1.1f};
    m.startSize = {0.25f, 0.4f};
    m.startRotation = {0, 360};
    m.angularVelocity = {-40, 40};
    m.gravityModifier = 0.004f;
    m.rateOverTime = 0.5f;
    m.endAlphaMultiplier = 0;
    return go;
}

GameObject* Drizzle(Transform* parent) {
    GameObject* go = GameObject::Create("Drizzle", parent);
    go->transform()->SetLocalPosition({0, 10.5f, 0});
    go->transform()->SetLocalRotation(190);  // falling, slanted a little by the wind
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = true;
    ps->sortingOrder = kFrontOrder + 1;
    ParticleSettings& m = ps->main();
    m.shape = ParticleShape::Box;
    m.boxWidth = 14;
    m.boxHeight = 0.1f;
    m.startLifetime = {1.1f, 1.4f};
    m.startSpeed = {16, 20};
    m.startSize = {0.05f, 0.08f};
    m.startColor = {0.78f, 0.86f, 0.95f, 0.55f};
    m.rateOverTime = 70;
    m.maxParticles = 200;
    return go;
}

// The front layer (ground and kerb plants) mirrored beyond each side, so a view wider than the
// place (a square window) still has a street under the rabbits that walk in from its edges.
void AddSideGrounds(Location* location, int locationId) {
    const std::string front = "scenery/location_" + std::to_string(locationId) + "_front";
    location->sideGroundCalm = Sprite::FromArt(front);
    location->sideGroundStormy = Sprite::FromArt(front + "_stormy");
    // They reach a little over the place's own edge and draw over it, so no seam shows where
    // the pictures meet.
    const float step = location->sideGroundCalm.WorldSize().x - kSideGroundOverlap;
    for (float side : {-1.0f, 1.0f}) {
        GameObject* go =
            GameObject::Create(side < 0 ? "SideGroundLeft" : "SideGroundRight", location->transform());
        go->transform()->SetLocalPosition({side * step, 0, 0});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = location->sideGroundCalm;
        r->flipX = true;
        r->sortingOrder = kBackOrder + 2;
        location->sideGrounds.push_back(r);
        // And once more beyond that, unmirrored: a landscape window shows almost three places'
        // widths.
        GameObject* far =
            GameObject::Create(side < 0 ? "FarGroundLeft" : "FarGroundRight", location->transform());
        far->transform()->SetLocalPosition({side * 2 * step, 0, 0});
        auto* fr = far->AddComponent<SpriteRenderer>();
        fr->sprite = location->sideGroundCalm;
        fr->sortingOrder = kBackOrder + 2;
        location->farGrounds.push_back(fr);
    }
    // And the pavement mirrored below all of them, for the play screen's view that reaches under
    // the picture's bottom edge on wide windows.
    const float height = location->sideGroundCalm.WorldSize().y - kSideGroundOverlap;
    for (int n : {-2, -1, 0, 1, 2}) {
        GameObject* below = GameObject::Create("GroundBelow" + std::to_string(n), location->transform());
        below->transform()->SetLocalPosition({n * step, -height, 0});
        auto* r = below->AddComponent<SpriteRenderer>();
        r->sprite = location->sideGroundCalm;
        r->flipX = n % 2 != 0;
        r->flipY = true;
        r->sortingOrder = kBackOrder + 2;
        location->farGrounds.push_back(r);
    }
}

// The two ends of each sky picture's gradient (top, bottom), calm and stormy, as the pictures
// draw them.
struct SkyColors {
    Color top, bottom;
};
constexpr Color Hex(unsigned rgb) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1};
}
const SkyColors kCalmSkies[] = {{Hex(0x6cc4f0), Hex(0xc9eefa)},
                                {Hex(0x7fcdf2), Hex(0xe2f6fb)},
                                {Hex(0x5fb6ec), Hex(0xfde7c4)},
                                {Hex(0xf6a35b), Hex(0xffe3a3)},
                                {Hex(0x7a8fe0), Hex(0xf6c6d0)}};
const SkyColors kStormySkies[] = {{Hex(0x3f5580), Hex(0x7f8cae)},
                                  {Hex(0x455881), Hex(0x898faf)},
                                  {Hex(0x3c517f), Hex(0x948999)},
                                  {Hex(0x664c57), Hex(0x95878c)},
                                  {Hex(0x43467c), Hex(0x917c9e)}};
// How far the backdrop reaches: sideways and up, well past any window's view and any pan of the
// play screen's camera; over the first stretch above the picture the gradient goes on deepening.
constexpr float kBackdropHalfWidth = 80;
constexpr float kBackdropDeepening = 12;
constexpr float kBackdropTop = 400;

std::shared_ptr<Mesh> SkyBackdropMesh(const SkyColors& sky, float skyTop, float skyBottom) {
    // The picture's gradient, carried on at its own slope over the deepening stretch.
    const float t = kBackdropDeepening / (skyTop - skyBottom);
    auto lerp = [t](float a, float b) { return std::clamp(a + (a - b) * t, 0.0f, 1.0f); };
    const Color deep{lerp(sky.top.r, sky.bottom.r), lerp(sky.top.g, sky.bottom.g),
                     lerp(sky.top.b, sky.bottom.b), 1};
    auto mesh = std::make_shared<Mesh>();
    const float rows[] = {kBackdropTop, skyTop + kBackdropDeepening, skyTop, skyBottom, -kBackdropTop};
    const Color colors[] = {deep, deep, sky.top, sky.bottom, sky.bottom};
    for (int i = 0; i < 5; ++i)
        for (float x : {-kBackdropHalfWidth, kBackdropHalfWidth}) {
            mesh->vertices.push_back({x, rows[i], 0});
            mesh->colors.push_back(colors[i]);
        }
    for (int i = 0; i < 4; ++i) {
        const int a = 2 * i;
        mesh->triangles.insert(mesh->triangles.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    return mesh;
}

void AddSkyBackdrop(Location* location, int locationId) {
    const Vector2 sky =
        Sprite::FromArt("scenery/location_" + std::to_string(locationId) + "_sky").WorldSize();
    const float top = sky.y / 2, bottom = -sky.y / 2;
    location->skyBackdropCalm = SkyBackdropMesh(kCalmSkies[locationId % 5], top, bottom);
    location->skyBackdropStormy = SkyBackdropMesh(kStormySkies[locationId % 5], top, bottom);
    GameObject* go = GameObject::Create("SkyBackdrop", location->transform());
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = location->skyBackdropCalm;
    r->sortingOrder = kBackOrder - 1;
    location->skyBackdrop = r;
}

// The hills behind the place mirrored beyond each side, twice: a landscape window shows almost
// three places' widths.
void AddSideBacks(Location* location, int locationId) {
    const std::string back = "scenery/location_" + std::to_string(locationId) + "_back";
    location->sideBackCalm = Sprite::FromArt(back);
    location->sideBackStormy = Sprite::FromArt(back + "_stormy");
    // They tuck well under the place's own hills: the houses at its edges stop a little short of
    // the picture's edge, and a mirror would open that gap twice over.
    const float step = location->sideBackCalm.WorldSize().x - kSideBackOverlap;
    for (int n : {-2, -1, 1, 2}) {
        GameObject* go = GameObject::Create("SideBack" + std::to_string(n), location->transform());
        go->transform()->SetLocalPosition({n * step, 0, 0});
        location->sideBackX.push_back(n * step);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = location->sideBackCalm;
        r->flipX = n % 2 != 0;
        // Behind the place's own layers (their inner edges tuck under them), over the backdrop.
        r->sortingOrder = kBackOrder - 1;
        location->sideBacks.push_back(r);
    }
}

}  // namespace

Prefab LocationPrefab(int locationId) {
    return [locationId] {
        GameObject* go = GameObject::Create("Location_" + std::to_string(locationId));
        auto* location = go->AddComponent<Location>();
        auto* sk = go->AddComponent<WorldSkeleton>();
        sk->skeletonName = skeletons::scenery::FileOf(locationId);
        sk->startingSkin = skeletons::scenery::kSkinCalm;
        location->sortingOrder = kBackOrder;
        location->frontLayerSortingOrder = kFrontOrder;
        location->skeletonAnimation = sk;
        for (const std::string& name : DataManager::GetIngredientNameList(locationId))
            location->ingredientIcons.push_back(Sprite::FromArt("ingredients/icons/" + name));
        AddSkyBackdrop(location, locationId);
        AddSideBacks(location, locationId);
        AddSideGrounds(location, locationId);
        location->defaultParticles.push_back(Leaves(go->transform()));
        location->stormyParticles.push_back(Drizzle(go->transform()));
        location->stormyParticles.back()->SetActive(false);
        return go;
    };
}

void AddLocationManager(GameObject* managers) {
    if (!managers || managers->GetComponent<LocationManager>()) return;
    auto* manager = managers->AddComponent<LocationManager>();
    for (int i = 0; i < skeletons::scenery::kLocationCount; ++i)
        manager->locationPrefabs.push_back(LocationPrefab(i));
}

}  // namespace sc
