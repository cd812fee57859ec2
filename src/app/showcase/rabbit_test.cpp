/*
 * Passes each call on to a list of rabbits gathered at Awake, so the whole group moves together.
 */
#include "app/showcase/rabbit_test.h"

namespace sc {

// Looks at direct children only and skips those without a Rabbit. They must be in place before
// this component wakes, since one added later gets none of the calls.
void RabbitTest::Awake() {
    rabbits.clear();
    for (Transform* child : transform()->children())
        if (Rabbit* r = child->gameObject()->GetComponent<Rabbit>()) rabbits.push_back(r);
}

void RabbitTest::OnObjectSpawn() {
    Each([](Rabbit& r) { r.SetData(); });
}

void RabbitTest::RunWalkAnimation() {
    Each([](Rabbit& r) { r.RunMovementAnimation(); });
}

void RabbitTest::RunIdleAnimation() {
    Each([](Rabbit& r) { r.RunIdleAnimation(); });
}

void RabbitTest::RunFrontArmExtraAnimation() {
    Each([](Rabbit& r) { r.RunFrontArmExtraAnimation(); });
}

void RabbitTest::OnIngredientTouchdown() {
    Each([](Rabbit& r) { r.OnIngredientTouchdown(nullptr); });
}

void RabbitTest::RunChangeArmPositionAnimation(int dir) {
    Each([dir](Rabbit& r) { r.RunChangeArmPositionAnimation(dir); });
}

void RabbitTest::RunOnActionReactionAnimation(Rabbit::InputActionReaction reaction) {
    Each([reaction](Rabbit& r) { r.RunOnActionReactionAnimation(reaction); });
}

}  // namespace sc
