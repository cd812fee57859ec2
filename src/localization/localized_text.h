#pragma once
// Marker on a label whose text comes from the localization: the key is set in the scene, the
// text follows the language when the label starts (and, if asked, every time it is enabled).
#include <string>

#include "localization/localizable_label.h"

namespace sc {

class LocalizedText {
public:
    LocalizedText() = default;
    LocalizedText(LabelHandle label, std::string key) : key(std::move(key)), _label(std::move(label)) {}

    void UpdateLocalizedText();
    // Scene callbacks.
    void OnEnable();
    void Start();

    void SetLabel(LabelHandle label) { _label = std::move(label); }

    std::string key;
    bool onEnable = false;
    bool onStart = true;

private:
    LabelHandle _label;
};

}  // namespace sc
