#pragma once
// A number label that rolls to a new value while it and its icon pulse, ticking the Counter
// cue. Flying reward particles raise it step by step through UpdateByParticle.
#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace sc {

class CounterLabel : public Behaviour {
public:
    Text* text = nullptr;
    Transform* icon = nullptr;
    std::string prefixString;  // before positive numbers ("+")
    bool withHaptic = true;

    // Starts the count from the shown value; returns its duration.
    virtual float UpdateValue(float value, float delay, float maxDuration,
                              bool disableHapticAndSounds = false);
    void SetValue(float v);
    float value() const { return _value; }
    virtual void ResetData();
    // A reward particle arrived: the label grows by delta at once.
    virtual void UpdateByParticle(int delta);

protected:
    void Awake() override;
    void OnEnable() override {}
    void OnDisable() override;

    float _value = 0;
    Vector3 _textInitialScale{1, 1, 1}, _iconInitialScale{1, 1, 1};
};

}  // namespace sc
