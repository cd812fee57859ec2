// The scenery of the five places (their animated backgrounds, effects and ingredient pictures)
// and the location manager that brings them into the screens.
#include "app/scene_builders/location_scenery.h"

#include "persistence/data_manager.h"
#include "platform/particles/particle_system.h"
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
        r->sortingOrder = kBackOrder + 1;
        location->sideGrounds.push_back(r);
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
