#pragma once
// An icon that spins once round with a little squeeze (a reward changing hands).
#include "platform/ui/graphic.h"

namespace sc {

class ImageRotator : public Behaviour {
public:
    Image* image = nullptr;
    Vector3 initialScale{1, 1, 1};
    bool isRunning = false;

    void StartAnimation();
    void SetSprite(const Sprite& sprite, float scale);
    void SetSprite(const Sprite& sprite);

protected:
    void Awake() override;
    void OnDisable() override;
};

}  // namespace sc
