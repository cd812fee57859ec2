#pragma once
// The dimming behind popups: a full-screen image that fades to its authored alpha and back.
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"

namespace sc {

class PopupBackground : public Behaviour {
public:
    // Negative delays act at once.
    void Show(float delay);
    void Hide(float delay);
    float alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    // Set by the builder; the authored alpha is read from it on creation.
    Image* _image = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float _initialAlpha = 1;
    float _alpha = 0;
};

}  // namespace sc
