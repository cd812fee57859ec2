#pragma once
// A strip of tabs over a paged view: a tab's click turns the page, a turned page selects its
// tab, and a background plate slides under the selected tab while the title changes.
#include <string>
#include <vector>

#include "platform/ui/text.h"
#include "widgets/scroll_snap_rect.h"
#include "widgets/tab_button.h"

namespace sc {

class TabButtonsController : public Behaviour {
public:
    std::vector<TabButton*> tabButtons;
    ScrollSnapRect* scrollSnapRect = nullptr;
    RectTransform* selectedPageBackground = nullptr;
    Text* titleText = nullptr;
    std::vector<std::string> tabTitles;  // localization keys
    int selectedId = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTabPressed(int id);
    void OnPageChanged(int page);
    void ShowTitle(int id);
    float BackgroundXFor(int id) const;
};

}  // namespace sc
