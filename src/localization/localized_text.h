#pragma once
// Marker on a label whose text comes from the localization: the key is set in the scene, the
// text follows the language when the label starts (and, if asked, every time it is enabled).
#include <string>

#include "localization/localizable_label.h"
#include "platform/core/game_object.h"

namespace sc {

class LocalizedText : public Behaviour {
public:
    void UpdateLocalizedText();

    // The label the marker fills; scene builders give it the text component next to it.
    void SetLabel(LabelHandle label) { _label = std::move(label); }
    template <LocalizableLabel L>
    void SetLabel(L& label) {
        _label = LabelHandle(label);
    }

    std::string key;
    bool onEnable = false;
    bool onStart = true;

protected:
    void OnEnable() override;
    void Start() override;

private:
    LabelHandle _label;
};

}  // namespace sc
