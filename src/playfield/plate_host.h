#pragma once
// What a plate needs of the crowd that carries it: the day's facts that size its layers, the
// rabbit it travels with, and where a thrown dish flies. The rabbit crowd implements it; the
// bench scene has its own.
#include "platform/core/transform.h"
#include "playfield/plate_day_facts.h"
#include "session/game_settings.h"

namespace sc {

class Ingredient;

class PlateHost : public PlateDayFacts {
public:
    virtual GameSettings::Type SessionType() const = 0;
    // +1 or -1: the current rabbit's walking direction.
    virtual int CurrentRabbitMovementDirection() const = 0;
    // A layer has just landed on the stack (the rabbit reacts and the landing cue sounds).
    virtual void OnIngredientTouchdown(Ingredient& ingredient) = 0;
    // The parent of thrown layers (the crowd).
    virtual Transform* ThrowParent() = 0;
};

}  // namespace sc
