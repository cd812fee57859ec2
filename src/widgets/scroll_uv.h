#pragma once
// A tiled texture drifting across an image: one texel per unit (times `scale`), moving by
// `scrollX` and `scrollY` texture widths per second of game time.
#include "platform/ui/graphic.h"

namespace sc {

class ScrollUV : public Behaviour {
public:
    float scrollX = 0, scrollY = 0, scale = 1;

protected:
    void Start() override;
    void Update() override;

private:
    RawImage* _image = nullptr;
    float _textureSize = 1;
    RectTransform* _rect = nullptr;
};

}  // namespace sc
