/*
 * Links paper tabs to a paged view in both directions. Awake picks the remembered tab, Start plays
 * the entrance, and from then on page changes move the selection. A press on any tab but the last
 * asks for its page, while the last one takes the selection directly.
 */
#include "widgets/tab_controller.h"

#include <algorithm>
#include <functional>

namespace sc {

TabPaperButton* TabController::Tab(int i) const {
    return i >= 0 && i < static_cast<int>(tabButtons.size()) ? tabButtons[static_cast<size_t>(i)] : nullptr;
}

void TabController::Awake() {
    const int n = static_cast<int>(tabButtons.size());
    // A remembered 4 with three tabs becomes 2. An empty strip is handled apart because the upper
    // bound would be -1.
    selectedTabId = n > 0 ? std::clamp(lastSelectedTabId, 0, n - 1) : 0;
    if (scrollSnapRect) scrollSnapRect->startingPage = selectedTabId;
}

void TabController::Start() {
    const int n = static_cast<int>(tabButtons.size());
    for (int i = 0; i < n; ++i) {
        TabPaperButton* tab = Tab(i);
        if (!tab) continue;
        tab->index_ = i;
        Vector3 p = tab->initialPosition();
        tab->transform()->SetLocalPosition({p.x, p.y - 210, p.z});
        // OnDeselect returns at once for an unselected tab, so the flag is set to let the rise
        // run.
        tab->isSelected = true;
        Handle<TabPaperButton> self(tab);
        std::function<void()> risen;
        if (i == selectedTabId)
            risen = [self] {
                if (TabPaperButton* t = self.Get()) t->OnSelect(0.15f, 1, nullptr);
            };
        // The last tab rises first: with four tabs, tab 3 waits 0.07 s and tab 0 waits 0.28 s, on
        // top of the pause inside OnDeselect.
        tab->OnDeselect(static_cast<float>(n - i) * 0.07f, 2, risen);
    }
}

void TabController::OnEnable() {
    for (TabPaperButton* tab : tabButtons)
        if (tab) tab->ButtonPressed.Add(this, [this](int index) { OnTabPressed(index); });
    if (scrollSnapRect) scrollSnapRect->PageChanged.Add(this, [this](int page) { OnPageChanged(page); });
}

void TabController::OnDisable() {
    for (TabPaperButton* tab : tabButtons)
        if (tab && Object::IsAlive(tab->GetInstanceID())) tab->ButtonPressed.Remove(this);
    if (scrollSnapRect && Object::IsAlive(scrollSnapRect->GetInstanceID()))
        scrollSnapRect->PageChanged.Remove(this);
}

void TabController::OnTabPressed(int index) {
    const int last = static_cast<int>(tabButtons.size()) - 1;
    if (index < last) {
        if (scrollSnapRect) scrollSnapRect->LerpToPage(index);
        return;
    }
    if (index == selectedTabId) return;
    if (TabPaperButton* old = Tab(selectedTabId)) old->OnDeselect(0.1f, 1, nullptr);
    selectedTabId = index;
}

void TabController::OnPageChanged(int page) {
    if (page == selectedTabId) return;
    TabPaperButton* old = Tab(selectedTabId);
    // Set before OnSelect, which raises ButtonPressed and so re-enters OnTabPressed; the last tab
    // then stops there at the equal index.
    selectedTabId = page;
    if (old) old->OnDeselect(0.1f, 1, nullptr);
    if (TabPaperButton* now = Tab(page)) now->OnSelect(0, 1, nullptr);
    if (page != static_cast<int>(tabButtons.size()) - 1) lastSelectedTabId = page;
}

}  // namespace sc
