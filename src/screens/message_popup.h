#pragma once
// A small paper with a title, a body text and one button that closes it.
#include <string>

#include "screens/popup.h"

namespace sc {

class SmallPaperController;
class Text;

class MessagePopup : public Popup {
public:
    using Popup::Show;
    SmallPaperController* smallPaperController = nullptr;
    Text* message = nullptr;

    // titleText and buttonText are localization keys; messageText is shown as it is.
    void Show(const std::string& titleText, const std::string& messageText, const std::string& buttonText,
              float delay);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sc
