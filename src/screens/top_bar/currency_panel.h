#pragma once
// A coin or gem balance: a rolling number whose text shifts a little for very short and very
// long numbers so that it stays centred beside its icon, and that can fade in and out.
#include <cstdint>

#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "widgets/counter_label.h"

namespace sc {

class CurrencyPanel : public CounterLabel {
public:
    float textDeltaPosX = -6.5f;
    float textDeltaPosY = -4.4f;
    std::int64_t textValueThresholdX = 20;
    std::int64_t textValueThresholdY = 10000;

    using CounterLabel::UpdateValue;
    void UpdateValue(std::int64_t value, bool withAnim, float maxDuration);
    // A flying coin or gem arrived.
    void UpdateByParticle(int value) override;
    void SetVisible(bool isVisible, bool withAnim, float delay);

    std::int64_t previousValue() const { return _previousValue; }
    Vector3 textInitialPosition() const { return _textInitialPosition; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    TweenTag VisibleTag() const { return TweenTag(GetInstanceID(), "_VISIBLE"); }

    std::int64_t _previousValue = 0;
    Vector3 _textInitialPosition;
    CanvasGroup* _group = nullptr;
};

}  // namespace sc
