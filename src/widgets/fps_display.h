#pragma once
// A developer label with the frame rate of the last interval (or a running median estimate)
// and the matching frame time.
#include "platform/ui/text.h"

namespace sc {

class FPSDisplay : public Behaviour {
public:
    float updateInterval = 0.5f;
    bool showMedian = false;
    float medianLearnrate = 0.05f;

    float CurrentFPS() const { return currentFPS; }
    float FPSMedian() const { return median; }
    float FPSAverage() const { return average; }
    void ResetMedianAndAverage() { median = average = 0; }
    // "{0:F2} fps\n{1:F1} ms" for a shown rate.
    static std::string Format(float fps);

protected:
    void Start() override;
    void Update() override;

private:
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    float currentFPS = 0, median = 0, average = 0;
    Text* _label = nullptr;
};

}  // namespace sc
