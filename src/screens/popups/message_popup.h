#pragma once
// A small paper with a title, a body text and one button that closes it.
#include <string>

#include "screens/popups/small_paper_popup.h"

namespace sc {

class Text;

class MessagePopup : public SmallPaperPopup {
public:
    using Popup::Show;
    Text* message = nullptr;

    // titleText and buttonText are localization keys; messageText is shown as it is.
    void Show(const std::string& titleText, const std::string& messageText, const std::string& buttonText,
              float delay);
};

}  // namespace sc
