/*
 * Spawns a plate and a rabbit for each recipe, joins them and sends the rabbit walking to the
 * centre. The lists hold everyone still on screen, while currentRabbit and currentPlate point at
 * the customer being served, so a leaving rabbit stays listed after the next one takes over.
 * Rabbits report back through events shared by the whole Rabbit class: one lets the session finish
 * its entrance, the other removes the rabbit and its plate.
 */
#include "characters/rabbits_controller.h"

#include <algorithm>

#include "characters/crowd_spawn_points.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "playfield/clouds_controller.h"
#include "playfield/object_pooler.h"
#include "playfield/plate.h"
#include "playfield/recipe_scroll.h"
#include "progression/account.h"

namespace sc {

void RabbitsController::Start() {
    // After the day's controller has handed over its rule set (in its own creation step).
    const CrowdSpawnPoints points = CrowdSpawnPoints::FromMainCamera();
    cameraSizeX = points.cameraSizeX;
    cameraSizeY = points.cameraSizeY;
    leftSpawnPoint = points.left;
    rightSpawnPoint = points.right;
    _rabbitEntryCounter = 0;
    // Without settings the day counts as an ordinary one, and without an account the level is 0.
    const bool isBossFight = gameSettings && gameSettings->SessionType == GameSettings::Type::Boss;
    Rabbit::OnFirstAwake(Account::Instance() ? Account::Instance()->Level() : 0, isBossFight);
}

// The events belong to the class, not to one rabbit, so both handlers first check that the sender
// is in this controller's list. Passing this as the key lets OnDisable remove exactly these
// subscriptions.
void RabbitsController::OnEnable() {
    Rabbit::ReadyForInput.Add(this, [this](Rabbit* r) { OnReadyForInput(r); });
    Rabbit::ReadyToBeDestroyed.Add(this, [this](Rabbit* r) { OnReadyToBeDestroyed(r); });
}

void RabbitsController::OnDisable() {
    Rabbit::ReadyForInput.Remove(this);
    Rabbit::ReadyToBeDestroyed.Remove(this);
}

void RabbitsController::OnReadyForInput(Rabbit* rabbit) {
    if (std::find(rabbits.begin(), rabbits.end(), rabbit) == rabbits.end()) return;
    if (gameScreenController) gameScreenController->CompleteEntranceAnimation();
}

// Takes the plate apart before the rabbit goes back to the pool. The plate is a child of the
// rabbit, and its pointer must be cleared or the rabbit would carry a destroyed plate into its
// next visit.
void RabbitsController::OnReadyToBeDestroyed(Rabbit* rabbit) {
    auto it = std::find(rabbits.begin(), rabbits.end(), rabbit);
    if (it == rabbits.end()) return;
    if (Plate* plate = rabbit->plate) {
        plate->Clear();
        // Both references are dropped before the object is destroyed, so neither is left pointing
        // at it.
        std::erase(plates, plate);
        if (currentPlate == plate) currentPlate = nullptr;
        // Plates are not pooled again: each customer gets a new one.
        Object::Destroy(plate->gameObject());
        rabbit->plate = nullptr;
    }
    rabbits.erase(it);
    // The next customer may already be current, so the pointer is cleared only if it still names
    // this rabbit.
    if (currentRabbit == rabbit) currentRabbit = nullptr;
    rabbit->Unspawn();
}

void RabbitsController::RunEntranceAnimation(const CloudRequirementList& cloudRequirements) {
    // Counted before spawning because SpawnRabbit derives the drawing order from it; the first
    // customer is number 1.
    ++_rabbitEntryCounter;
    const bool fromRight = Random::Value() > 0.5f;
    const Vector3 entry = fromRight ? rightSpawnPoint : leftSpawnPoint;
    const Vector3 exit = fromRight ? leftSpawnPoint : rightSpawnPoint;
    // The plate comes first so that SpawnRabbit can attach it; an empty pool gives null, and the
    // rabbit then enters without one.
    Plate* plate = SpawnPlate(entry);
    currentPlate = plate;
    if (gameScreenController) gameScreenController->SetPlate(plate);
    Rabbit* rabbit = SpawnRabbit(entry, exit, plate, cloudRequirements);
    if (!rabbit) return;
    currentRabbit = rabbit;
    // By now the rabbit is in the list and current, so OnReadyForInput will recognise it when it
    // reports.
    rabbit->SafeMoveToX(rabbit->LOCATION_CENTER_X, true);
}

Plate* RabbitsController::SpawnPlate(Vector3 position) {
    Plate* plate = ObjectPooler::Spawn<Plate>(Plate::POOL_TAG, position, transform());
    if (!plate) {
        Log::Warning("RabbitsController: no plate left in the pool");
        return nullptr;
    }
    plate->rabbitsController = this;
    plates.push_back(plate);
    return plate;
}

Rabbit* RabbitsController::SpawnRabbit(Vector3 entrance, Vector3 exit, Plate* plate,
                                       const CloudRequirementList& cloudRequirements) {
    Rabbit* rabbit = ObjectPooler::Spawn<Rabbit>(Rabbit::POOL_TAG, entrance, transform());
    if (!rabbit) {
        Log::Warning("RabbitsController: no rabbit left in the pool");
        return nullptr;
    }
    Vector3 local = rabbit->transform()->localPosition();
    local.y = entrance.y;
    rabbit->transform()->SetLocalPosition(local);
    rabbit->exitPoint = exit;
    // Entering on the left and leaving on the right gives 1, the other way round -1.
    rabbit->SetMovementDirection(entrance.x < exit.x ? 1 : -1);
    if (plate) {
        plate->InitBoneFollower(rabbit->skeletonAnimation);
        rabbit->plate = plate;
        plate->transform()->SetParent(rabbit->transform(), true);
    }
    // Every customer gets a band as wide as the scroll's maximum and sits at its top: with a
    // maximum of n, the first is at n - 1 and the second at 2n - 1. The clouds get the same
    // number, so they move up with their rabbit.
    const int order = _rabbitEntryCounter * RecipeScroll::MAX_SORTING_ORDER() - 1;
    rabbit->SetSortingOrder(order);
    if (rabbit->cloudsController)
        rabbit->cloudsController->SetData(
            gameScreenController ? gameScreenController->GetRecipeScroll() : nullptr, cloudRequirements,
            order);
    rabbits.push_back(rabbit);
    return rabbit;
}

// Does not clear currentRabbit: the leaving customer stays current until another enters or it is
// removed. With nobody current, the verdict is ignored.
void RabbitsController::RunPrepareForExitAnimation(bool isRecipeFailed, int failCount) {
    if (currentRabbit) currentRabbit->RunPrepareForExitAnimation(isRecipeFailed, failCount);
}

void RabbitsController::OnInputAction(Ingredient* ingredient, Rabbit::InputActionReaction reaction) {
    if (currentRabbit) currentRabbit->OnInputAction(ingredient, reaction);
}

int RabbitsController::InitialRecipeSize() const {
    // A recipe size of 2 stands in when no session is attached.
    return gameScreenController ? gameScreenController->InitialRecipeSize() : 2;
}

GameSettings::Type RabbitsController::SessionType() const {
    return gameSettings ? gameSettings->SessionType : GameSettings::Type::Usual;
}

float RabbitsController::ComboRatePercent() const {
    return gameScreenController ? gameScreenController->ComboRatePercent() : 0;
}

int RabbitsController::CurrentRabbitMovementDirection() const {
    // With nobody serving, the answer is -1, the direction of a rabbit walking left.
    return currentRabbit ? currentRabbit->MovementDirection() : -1;
}

void RabbitsController::OnIngredientTouchdown(Ingredient& ingredient) {
    // The rabbit carrying the plate it landed on: the last layer of a customer who is leaving
    // may land after the next customer has come in, and the leaving one waits for it.
    for (Rabbit* rabbit : rabbits) {
        const Plate* plate = rabbit->plate;
        // Compares addresses, so it finds this very ingredient and not another of the same kind.
        if (plate && std::find(plate->ingredients.begin(), plate->ingredients.end(), &ingredient) !=
                         plate->ingredients.end()) {
            rabbit->OnIngredientTouchdown(&ingredient);
            return;
        }
    }
    // Reached when no listed rabbit's plate holds the ingredient; the landing then counts for the
    // customer being served, if there is one.
    if (currentRabbit) currentRabbit->OnIngredientTouchdown(&ingredient);
}

}  // namespace sc
