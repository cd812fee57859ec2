#pragma once
// The settings slider: a percentage or an on/off switch, with a title and a status text
// ("off", "42%", "on" or a named state), a squeezed handle while held and feedback cues.
// Drawn as a switch or as a row of segments (ChoiceParts), a tap flips the switch or picks the
// segment under it, a drag carries the knob, and Left / Right (a pad) step it.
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
    // A segmented choice's labels, one per state name, and their colours off and chosen.
    std::vector<Text*> stateTexts;
    Color stateTextColor{0.29f, 0.18f, 0.11f, 1}, chosenStateTextColor = Color::white();

    // Hides the toolkit's setter: sets the value without raising anything and shows it.
    void SetValue(float v);
    void UpdateLocalizedText();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // An on/off switch goes all the way with one arrow key, as a tap's release glides it there.
    void OnMove(AxisEventData& e) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void OnMoved(float v);
    TweenTag Tag(const char* suffix) const;
    bool _held = false;
    bool _dragged = false;  // since the press: a tap without a drag flips a switch
    float _pressedValue = 0;
};

}  // namespace sc
