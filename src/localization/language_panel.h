#pragma once
// The left/right language chooser of the settings. It only proposes a language: whoever listens
// to OnLanguageChaned stores it and reloads the texts.
#include "localization/localizable_label.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"

namespace sc {

class LanguagePanel : public Behaviour {
public:
    // The id one step to the side (-1 left, +1 right) of `current`, wrapping at both ends.
    static int CandidateLanguageId(int current, int side, int languageCount);

    // side: -1 for the left button, +1 for the right one.
    void OnLanguageButtonPressed(int side);

    // The language the player stepped to.
    Event<int> OnLanguageChaned;

    LabelHandle titleText;
    LabelHandle languageText;
};

}  // namespace sc
