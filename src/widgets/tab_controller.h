#pragma once
// Paper tabs over a paged view. The tabs rise one after another when the screen opens; the
// chosen tab is remembered while the program runs. The last tab has no page of its own.
#include <vector>

#include "widgets/scroll_snap_rect.h"
#include "widgets/tab_paper_button.h"

namespace sc {

class TabController : public Behaviour {
public:
    std::vector<TabPaperButton*> tabButtons;
    ScrollSnapRect* scrollSnapRect = nullptr;
    int selectedTabId = 0;
    static inline int lastSelectedTabId = 0;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTabPressed(int index);
    void OnPageChanged(int page);
    TabPaperButton* Tab(int i) const;
};

}  // namespace sc
