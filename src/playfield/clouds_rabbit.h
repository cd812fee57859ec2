#pragma once
// What the thought clouds need of the rabbit that carries them. The rabbit implements it.
#include "platform/core/transform.h"

namespace sc {

class CloudsRabbit {
public:
    virtual ~CloudsRabbit() = default;
    // The rabbit's object: the clouds follow it and stay behind under its parent when it leaves.
    virtual Transform* RabbitTransform() = 0;
    // +1 or -1: the way it walks.
    virtual int MovementDirection() const = 0;
    // Riding its snail, its head is higher.
    virtual bool IsSnailEnabled() const = 0;
    // World X of the point where it leaves the screen.
    virtual float ExitPointX() const = 0;
};

}  // namespace sc
