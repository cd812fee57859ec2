#pragma once
// The play screen's customers: one rabbit with a fresh plate for every recipe, entering from a
// random edge and leaving by the other; the day's taps and verdicts go to the rabbit serving
// now, and rabbits that have walked off are given back to the pool with their plates cleared.
// Later customers are drawn over earlier ones, so one coming in covers the one leaving.
#include <vector>

#include "characters/rabbit.h"
#include "characters/rabbits_session.h"
#include "platform/core/game_object.h"
#include "playfield/plate_host.h"
#include "session/cloud_requirement.h"
#include "session/game_settings.h"

namespace sc {

class RabbitsController : public Behaviour, public PlateHost {
public:
    std::vector<Rabbit*> rabbits;
    std::vector<Plate*> plates;
    Rabbit* currentRabbit = nullptr;
    Plate* currentPlate = nullptr;
    // Half-width and half-height of the camera view.
    float cameraSizeX = 0, cameraSizeY = 0;
    Vector3 leftSpawnPoint, rightSpawnPoint;
    // Set by the day's controller when it is created.
    RabbitsSession* gameScreenController = nullptr;
    const GameSettings* gameSettings = nullptr;

    // A new customer for a new recipe.
    void RunEntranceAnimation(const CloudRequirementList& cloudRequirements);
    void RunPrepareForExitAnimation(bool isRecipeFailed, int failCount);
    void OnInputAction(Ingredient* ingredient, Rabbit::InputActionReaction reaction);
    Rabbit* SpawnRabbit(Vector3 entrance, Vector3 exit, Plate* plate,
                        const CloudRequirementList& cloudRequirements);
    Plate* SpawnPlate(Vector3 position);
    int RabbitEntryCounter() const { return _rabbitEntryCounter; }

    // The plates' questions.
    int InitialRecipeSize() const override;
    GameSettings::Type SessionType() const override;
    float ComboRatePercent() const override;
    int CurrentRabbitMovementDirection() const override;
    void OnIngredientTouchdown(Ingredient& ingredient) override;
    Transform* ThrowParent() override { return transform(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnReadyForInput(Rabbit* rabbit);
    void OnReadyToBeDestroyed(Rabbit* rabbit);
    int _rabbitEntryCounter = 0;
};

}  // namespace sc
