#pragma once
// The settings slider: a percentage or an on/off switch, with a title and a status text
// ("off", "42%", "on" or a named state), a squeezed handle while held and feedback cues.
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/tween/tween.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace sc {

class SimpleSlider : public Slider {
public:
    enum class Type { Percent = 0, State = 1 };

    Event<int> OnSimpleSliderValueChanged;
    Type type = Type::Percent;
    Text* titleText = nullptr;
    Text* statusText = nullptr;
    int roundedValue = 0;
    bool replaceStartWithText = true;
    bool replaceEndWithText = false;
    std::vector<std::string> stateNames;  // localization keys, one per whole value

    // Hides the toolkit's setter: sets the value without raising anything and shows it.
    void SetValue(float v);
    void UpdateLocalizedText();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    // An on/off switch goes all the way with one arrow key, as a tap's release glides it there.
    void OnMove(AxisEventData& e) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void OnMoved(float v);
    TweenTag Tag(const char* suffix) const;
    bool _held = false;
};

}  // namespace sc
