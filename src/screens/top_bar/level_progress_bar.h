#pragma once
// The level bar of the current location: fills with experience, reads "Level N", "Boss" when a
// boss fight is due, or "Completed!" at the last level.
#include "platform/core/event.h"
#include "widgets/counter_label.h"
#include "widgets/progress_bar.h"

namespace sc {

class LevelProgressBar : public ProgressBar {
public:
    Event<> OnNewLevelAnimationCompleted;

    void UpdateAmount(int level, float amount, bool withAnimation);
    void SetText(int level, float amount, bool isCompleted);
    void UpdateByParticle(int value);
    void UpdateLocalizedText();

    // The knob fades out while it passes under the label, so it never hides a letter.
    void SetAmount(float amount) override;

    // What SetText would show.
    static std::string TextFor(int level, float amount, bool isCompleted);

    int previousLevel() const { return _previousLevel; }
    float previousAmount() const { return _previousAmount; }
    bool previousIsCompleted() const { return _previousIsCompleted; }

private:
    using ProgressBar::UpdateAmount;
    void KeepLabelClear();
    int _previousLevel = 0;
    float _previousAmount = 0;
    bool _previousIsCompleted = false;
};

}  // namespace sc

namespace sc {

// Lets reward particles that count into labels feed the level bar instead.
class LevelBarParticleCounter : public CounterLabel {
public:
    LevelProgressBar* bar = nullptr;
    void UpdateByParticle(int delta) override {
        if (bar) bar->UpdateByParticle(delta);
    }
};

}  // namespace sc
