#pragma once
// A bar whose fill never looks empty once something is there (a shaped head start), glides
// at a fixed speed, shakes its label and sparkles while it moves, and can change colours.
#include <functional>
#include <vector>

#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "widgets/progress_bar_color_scheme.h"
#include "widgets/progress_bar_particles.h"

namespace sc {

class ProgressBar : public Behaviour {
public:
    Image* filler = nullptr;
    Image* edge = nullptr;
    float edgeDeltaX = 0;
    float minAmount = 0;
    float fakeAmountMinThreshold = 0;
    float fakeAmountMaxThreshold = 0;
    float fakeAmount = 0;
    Text* text = nullptr;
    ProgressBarParticles* progressBarParticles = nullptr;
    std::vector<ProgressBarColorScheme> colorSchemes;

    virtual void UpdateAmount(float amount, bool withAnimation, std::function<void()> callback = nullptr,
                              float speed = 0.3f, Ease ease = Ease::OutCubic);
    virtual void SetAmount(float amount);
    void SetParticlesEnabled(bool enabled);
    void SetColorScheme(int index);

    float lastAmount() const { return _lastAmount; }
    // The fill shown for a true amount: the head start and the remainder.
    float ShownFill(float amount) const;

protected:
    void Awake() override;
    void OnDisable() override;

    float _width = 0;
    float _origin = -1;
    float _edgeWidth = 0;
    float _defaultEdgeScaleX = 1;
    float _edgePosY = 0;
    float _lastAmount = 0;

private:
    TweenTag Tag() const { return TweenTag(gameObject()->GetInstanceID(), "_BAR"); }
};

}  // namespace sc
