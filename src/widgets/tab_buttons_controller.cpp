/*
 * Keeps the tabs, the plate and the title in step with the scroll view. A press only asks for a
 * page; the selection moves when PageChanged comes back, so it follows the page however it was
 * turned. Awake numbers the tabs and sets the first look without tweens, and the event listeners
 * live from OnEnable to OnDisable.
 */
#include "widgets/tab_buttons_controller.h"

#include "localization/localization_manager.h"
#include "platform/tween/tween.h"

namespace sc {

void TabButtonsController::Awake() {
    selectedId = 0;
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        if (!tabButtons[i]) continue;
        tabButtons[i]->Initialize(static_cast<int>(i));
        // Sets the sprite directly, as Select would play its squash on opening.
        tabButtons[i]->ShowSelected(static_cast<int>(i) == selectedId);
    }
    if (selectedPageBackground && selectedId < static_cast<int>(tabButtons.size())) {
        Vector3 p = selectedPageBackground->localPosition();
        p.x = BackgroundXFor(selectedId);
        selectedPageBackground->SetLocalPosition(p);
    }
    ShowTitle(selectedId);
    if (scrollSnapRect) scrollSnapRect->startingPage = selectedId;
}

float TabButtonsController::BackgroundXFor(int id) const {
    TabButton* tab =
        id >= 0 && id < static_cast<int>(tabButtons.size()) ? tabButtons[static_cast<size_t>(id)] : nullptr;
    // With no such tab the plate's present x is returned, so it stays where it is.
    if (!tab || !selectedPageBackground)
        return selectedPageBackground ? selectedPageBackground->localPosition().x : 0;
    // The tab and the plate may have different parents, so the tab's world position is converted
    // into the space that the plate's local position uses.
    Transform* parent = selectedPageBackground->parent();
    const Vector3 world = tab->transform()->position();
    return parent ? parent->InverseTransformPoint(world).x : world.x;
}

void TabButtonsController::ShowTitle(int id) {
    if (titleText && id >= 0 && id < static_cast<int>(tabTitles.size()))
        LocalizationManager::SetLocalizedText(titleText, tabTitles[static_cast<size_t>(id)]);
}

void TabButtonsController::OnEnable() {
    for (TabButton* tab : tabButtons)
        if (tab) tab->ButtonPressed.Add(this, [this](int id) { OnTabPressed(id); });
    if (scrollSnapRect) scrollSnapRect->PageChanged.Add(this, [this](int page) { OnPageChanged(page); });
}

void TabButtonsController::OnDisable() {
    for (TabButton* tab : tabButtons)
        if (tab && Object::IsAlive(tab->GetInstanceID())) tab->ButtonPressed.Remove(this);
    if (scrollSnapRect && Object::IsAlive(scrollSnapRect->GetInstanceID()))
        scrollSnapRect->PageChanged.Remove(this);
}

void TabButtonsController::OnTabPressed(int id) {
    if (scrollSnapRect) scrollSnapRect->GoToPage(id);
}

void TabButtonsController::OnPageChanged(int page) {
    // Drops a repeated page and a page without a tab: with three tabs, page 3 leaves the selection
    // on the old one.
    if (page == selectedId || page < 0 || page >= static_cast<int>(tabButtons.size())) return;
    if (TabButton* old = selectedId >= 0 && selectedId < static_cast<int>(tabButtons.size())
                             ? tabButtons[static_cast<size_t>(selectedId)]
                             : nullptr)
        old->Deselect();
    selectedId = page;
    if (TabButton* now = tabButtons[static_cast<size_t>(page)]) now->Select();

    if (RectTransform* bg = selectedPageBackground) {
        // Must come before the new tweens are made, since the squash below has the same target and
        // would be ended too.
        Tweens::KillTarget(bg);
        Tweens::LocalMoveX(bg, BackgroundXFor(page), 0.2f).SetEase(Ease::OutSine);
        Sequence squash = Tweens::NewSequence();
        squash.Append(Tweens::Scale(bg, Vector3{1.3f, 0.6f, 1}, 0.1f))
            .Insert(0.15f, Tweens::Scale(bg, Vector3{1, 1, 1}, 0.15f))
            .SetTarget(bg);
    }
    if (titleText) {
        Transform* t = titleText->transform();
        Tweens::KillTarget(t);
        // The text changes while the title is at its smallest, after 0.1 s; the handle covers a
        // controller destroyed before then.
        Handle<TabButtonsController> self(this);
        Sequence s = Tweens::NewSequence();
        s.Append(Tweens::Scale(t, 0.85f, 0.1f))
            .AppendCallback([self, page] {
                if (TabButtonsController* c = self.Get()) c->ShowTitle(page);
            })
            .Append(Tweens::Scale(t, 1.0f, 0.15f).SetEase(Ease::OutBack, 2.5f))
            .SetTarget(t);
    }
}

}  // namespace sc
