#pragma once
// Ingredients raining down behind the result and new-ingredient popups. Each piece can be
// tapped: it crushes and drops away with a cue. The rain keeps a fixed set of pieces that it
// respawns at the top, and winds itself down when hidden.
#include <deque>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/tween/tween.h"

namespace sc {

class IngredientRainParticle;

class IngredientRain : public Behaviour {
public:
    static constexpr float ACTIVATED_MIN_SPEED = 20;
    static constexpr float ACTIVATED_MAX_SPEED = 30;

    int maxCount = 75;
    float spawnTime = 0.05f;
    float respawnTime = 0.01f;
    float speedMultiplier = 4;
    float initialParticleSpeed = 6.5f;
    float particleSpeed = 1;
    float particleDeltaSpeed = 0.5f;
    float particleScale = 1;
    float particleDeltaScale = 0.35f;
    float particleDeltaRotation = 25;
    float extraDist = 100;
    Prefab particlePrefab;
    Vector3 spawnPoint, destroyPoint;
    float width = 0, height = 0;
    std::vector<IngredientRainParticle*> activeParticles;
    std::deque<IngredientRainParticle*> inactiveParticles;
    std::vector<std::string> ingredientNames;
    int ingredientNameIndex = 0;
    bool isActive = false;
    bool isAutoRespawnEnabled = false;
    float lastRespawnTime = -999;
    float time_ = 0;

    // After `delay`: rain of one ingredient, or of every unlocked one of the location but the
    // one just unlocked when the name is empty.
    void Show(const std::string& ingredientName, float delay);
    // Every piece crushes and drops away; the rain goes when the last one is out.
    void Hide();

    // One frame of the rain (Update calls it with the frame time).
    void Step(float dt);
    // A tap at a screen point (origin bottom-left): a rain piece under it crushes.
    bool Tap(Vector2 screenPoint);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartRain(const std::string& ingredientName);
    void Spawn();
    void Init(IngredientRainParticle* p);
    std::string NextName();
};

}  // namespace sc
