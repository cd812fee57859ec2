#pragma once
// A bare play field for tests: a camera over the reference view, the pools of the play field
// and helpers that spawn bound ingredients. The content comes from the source tree.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "playfield/ingredient.h"
#include "playfield/object_pooler.h"
#include "playfield/playfield_prefabs.h"

namespace sc::testing_playfield {

class PlayfieldScene : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        Input::SetScreenSize(540, 960);
        Camera::SetTargetSize(540, 960);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        pooler = GameObject::Create("ObjectPooler")->AddComponent<ObjectPooler>();
        pooler->AddPool({Ingredient::POOL_TAG, playfield_prefabs::MakeIngredient, 4, true});
    }
    void TearDown() override {
        Engine::ResetForTests();
        Camera::SetTargetSize(0, 0);
    }

    // A fresh ingredient of the catalogue id, at `at` under `parent`.
    Ingredient* Spawn(int id, Vector3 at = {0, 0, 0}, Transform* parent = nullptr) {
        GameObject* go = pooler->SpawnFromPool(Ingredient::POOL_TAG, at, 0, parent);
        if (!go) return nullptr;
        auto* ing = go->GetComponent<Ingredient>();
        ing->SetData(id, true);
        return ing;
    }
    static void Frames(int n) { Engine::RunHeadless(n); }

    Camera* camera = nullptr;
    ObjectPooler* pooler = nullptr;
};

}  // namespace sc::testing_playfield
