/*
 * Awake builds a pool of pieces that then move between two lists: Spawn takes one from the front
 * of inactiveParticles to the back of activeParticles, and Step returns it once it passes the
 * bottom. Show leads to StartRain after a delay, which gathers the names and launches the idle
 * pieces. Hide clears both flags, after which Step lets the pieces fall out and then switches the
 * object off.
 */
#include "playfield/ingredient_rain.h"

#include <algorithm>

#include "audio/haptic_and_sound_manager.h"
#include "persistence/data_manager.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "playfield/ingredient_rain_particle.h"
#include "playfield/playfield_skeleton_names.h"
#include "progression/account.h"

namespace sc {

void IngredientRain::Awake() {
    if (auto* rt = gameObject()->transformAs<RectTransform>()) {
        Vector3 c[4];
        rt->GetLocalCorners(c);
        width = c[2].x - c[0].x;
        height = c[2].y - c[0].y;
    }
    spawnPoint = {0, height / 2 + extraDist, 0};
    destroyPoint = {0, -height / 2 - extraDist, 0};
    for (int i = 0; i < maxCount && particlePrefab; ++i) {
        GameObject* go = Instantiate(particlePrefab, transform());
        auto* p = go ? go->GetComponent<IngredientRainParticle>() : nullptr;
        if (!p) continue;
        go->SetActive(false);
        inactiveParticles.push_back(p);
    }
    isActive = false;
    isAutoRespawnEnabled = false;
}

// The speed tween's getter and setter hold a bare this, so it must not outlive the object.
void IngredientRain::OnDestroy() { Tweens::Kill(GetInstanceID()); }

void IngredientRain::Show(const std::string& ingredientName, float delay) {
    // Drops a start still pending and also a running speed tween, whose OnKill puts particleSpeed
    // back before StartRain reads it as the new target.
    Tweens::Kill(GetInstanceID());
    Handle<IngredientRain> self(this);
    Tweens::DelayedCall(delay, [self, ingredientName] {
        if (IngredientRain* r = self.Get()) r->StartRain(ingredientName);
    }).SetId(GetInstanceID());
}

void IngredientRain::StartRain(const std::string& ingredientName) {
    gameObject()->SetActive(true);
    time_ = 0;
    ingredientNameIndex = 0;
    ingredientNames.clear();
    if (!ingredientName.empty()) {
        ingredientNames.push_back(ingredientName);
    } else if (DataManager* dm = DataManager::Instance()) {
        const Account* account = Account::Instance();
        for (const IngredientData* d : dm->GetIngredientDataList())
            if (d && !d->isLocked && (!account || d->name != account->LastUnlockedIngredient))
                ingredientNames.push_back(d->name);
    }
    if (ingredientNames.empty()) ingredientNames.push_back("0_bun");
    isActive = true;
    isAutoRespawnEnabled = true;
    // A quick start that slows to the drift.
    const float target = particleSpeed;
    particleSpeed = initialParticleSpeed;
    Handle<IngredientRain> self(this);
    Tweens::To([this] { return particleSpeed; }, [this](float v) { particleSpeed = v; }, target, 4.0f)
        .SetEase(Ease::OutSine)
        .SetTarget(static_cast<const Object*>(this))
        .SetId(GetInstanceID())
        .OnKill([self, target] {
            // Without this, a restart that cut in while the speed stood at 3.0 would take 3.0 as
            // its drift speed.
            if (IngredientRain* r = self.Get()) r->particleSpeed = target;
        });
    // Spawn appends to activeParticles, so back() is the piece just launched. The random lift of
    // up to one height spreads out pieces that would otherwise start in a single row.
    while (!inactiveParticles.empty()) {
        Spawn();
        IngredientRainParticle* p = activeParticles.back();
        Vector3 at = p->transform()->localPosition();
        at.y += Random::Range(0.0f, height);
        p->transform()->SetLocalPosition(at);
    }
}

std::string IngredientRain::NextName() {
    if (ingredientNames.empty()) return "0_bun";
    // Steps before reading, so with three names the order is 1, 2, 0; a single name stays at index
    // 0.
    ingredientNameIndex = (ingredientNameIndex + 1) % static_cast<int>(ingredientNames.size());
    return ingredientNames[ingredientNameIndex];
}

void IngredientRain::Spawn() {
    if (inactiveParticles.empty()) return;
    IngredientRainParticle* p = inactiveParticles.front();
    inactiveParticles.pop_front();
    p->gameObject()->SetActive(true);
    Init(p);
    activeParticles.push_back(p);
}

// Serves fresh and recycled pieces alike, so it has to reset what a crush left behind. Deactivate
// comes before speed and scale are set, since a crush tween still running would overwrite them.
void IngredientRain::Init(IngredientRainParticle* p) {
    Transform* t = p->transform();
    t->SetLocalPosition(spawnPoint + Vector3{Random::Range(-width, width) * 0.5f, 0, 0});
    p->Deactivate();
    InterfaceSkeleton* g = p->skeletonGraphic;
    const bool mirrored = Random::Value() > 0.5f;
    if (g && g->skeleton()) {
        g->skeleton()->SetSkin(skeletons::IngredientSkin(NextName()));
        g->skeleton()->SetSlotsToSetupPose();
    }
    // With particleSpeed 1 and a spread of 0.5 this lies between 0.5 and 1.5. A piece keeps it
    // until its next Init or a crush, so the rain slows as pieces recycle.
    p->speed = particleSpeed * (1 + Random::Range(-particleDeltaSpeed, particleDeltaSpeed));
    if (g) g->timeScale = p->speed + 0.15f;
    const float k = particleScale * (1 + Random::Range(-particleDeltaScale, particleDeltaScale));
    t->SetLocalScale({mirrored ? -k : k, k, 1});
    t->SetLocalRotation(Random::Range(-particleDeltaRotation, particleDeltaRotation));
}

void IngredientRain::Update() {
    if (Input::GetMouseButtonDown(0))
        Tap({Input::PointerX(), static_cast<float>(Input::ScreenHeight()) - Input::PointerY()});
    Step(Time::deltaTime());
}

void IngredientRain::Step(float dt) {
    time_ += dt;
    if (isActive) {
        if (!inactiveParticles.empty() && time_ > spawnTime) {
            // Subtracting instead of zeroing carries the surplus over: 0.06 leaves 0.01. At most
            // one piece is spawned here per frame.
            time_ -= spawnTime;
            Spawn();
        }
    } else if (activeParticles.empty()) {
        gameObject()->SetActive(false);
        return;
    }
    // Walk a copy: a piece queued again this frame must not hold up the next one.
    const std::vector<IngredientRainParticle*> moving = activeParticles;
    for (IngredientRainParticle* p : moving) {
        Transform* t = p->transform();
        Vector3 at = t->localPosition();
        // The 60 makes speed a distance per frame at 60 frames a second: speed 1 with multiplier 4
        // moves 4 units in a sixtieth of a second.
        at.y -= p->speed * dt * 60 * speedMultiplier;
        t->SetLocalPosition(at);
        if (at.y >= destroyPoint.y) continue;
        // A piece that crosses the bottom within respawnTime of the last recycled one goes to the
        // idle queue and returns through the timed Spawn, so a group does not reappear at once.
        // After Hide the flag is off and pieces retire.
        if (isAutoRespawnEnabled && Time::time() - lastRespawnTime >= respawnTime) {
            lastRespawnTime = Time::time();
            Init(p);
        } else {
            p->gameObject()->SetActive(false);
            std::erase(activeParticles, p);
            inactiveParticles.push_back(p);
        }
    }
}

bool IngredientRain::Tap(Vector2 screenPoint) {
    GameObject* hit = EventSystem::RaycastTop(screenPoint);
    auto* p = hit ? hit->GetComponentInParent<IngredientRainParticle>() : nullptr;
    if (!p || std::find(activeParticles.begin(), activeParticles.end(), p) == activeParticles.end())
        return false;
    p->Activate(true);
    HapticAndSoundManager::IngredientRain();
    return true;
}

void IngredientRain::Hide() {
    isActive = false;
    isAutoRespawnEnabled = false;
    for (IngredientRainParticle* p : activeParticles) {
        if (p->isActivated) continue;  // already on its way down
        Tweens::Kill(p->GetInstanceID());
        p->Activate(false);
    }
}

}  // namespace sc
