#pragma once
// The left/right language chooser of the settings. It only proposes a language: whoever listens
// to OnLanguageChaned stores it and reloads the texts.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "localization/localizable_label.h"

namespace sc {

class LanguagePanel {
public:
    using Listener = std::function<void(int languageId)>;

    // The id one step to the side (-1 left, +1 right) of `current`, wrapping at both ends.
    static int CandidateLanguageId(int current, int side, int languageCount);

    // side: -1 for the left button, +1 for the right one.
    void OnLanguageButtonPressed(int side);

    // Listeners of the chosen language; the returned number removes one again.
    int AddOnLanguageChaned(Listener listener);
    void RemoveOnLanguageChaned(int handle);

    LabelHandle titleText;
    LabelHandle languageText;

private:
    void RaiseOnLanguageChaned(int languageId);

    std::vector<std::pair<int, Listener>> _onLanguageChaned;
    int _nextHandle = 1;
};

}  // namespace sc
