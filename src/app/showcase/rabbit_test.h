#pragma once
// A bench that drives a group of rabbits by hand: every rabbit among its children gets each
// call, so animators see the same motion on several body shapes, arm poses and gaits at once.
#include <vector>

#include "characters/rabbit.h"
#include "platform/core/game_object.h"

namespace sc {

class RabbitTest : public Behaviour {
public:
    std::vector<Rabbit*> rabbits;

    // A fresh visit for every rabbit (their SetData).
    void OnObjectSpawn();
    void RunWalkAnimation();
    void RunIdleAnimation();
    void RunFrontArmExtraAnimation();
    // A landing with no ingredient.
    void OnIngredientTouchdown();
    void RunChangeArmPositionAnimation(int dir);
    void RunOnActionReactionAnimation(Rabbit::InputActionReaction reaction);

protected:
    void Awake() override;
    void Start() override { OnObjectSpawn(); }

private:
    template <class F>
    void Each(F f) {
        for (Rabbit* r : rabbits)
            if (r) f(*r);
    }
};

}  // namespace sc
