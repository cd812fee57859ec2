/*
 * Shows the achievement rows on a paper that flies in over the settings and out again. Show
 * activates the object, fills the rows through Refresh and starts the animations; Hide plays them
 * out and deactivates the object at the end. Both share one tween tag, so starting either stops
 * the other, while scrolling has its own tag and is not cut short by them. The _shown flag changes
 * at once, ahead of the animation.
 */
#include "screens/popups/achievement_list_panel.h"

#include <algorithm>

#include "audio/haptic_and_sound_manager.h"
#include "persistence/data_manager.h"
#include "screens/popups/achievement_cell_view.h"
#include "widgets/animated_button.h"
#include "widgets/ui_tweens.h"

namespace sc {

void AchievementListPanel::Awake() {
    if (!_instance) _instance = this;
    // Remembers the scene's dimming strength, because Show and Hide animate this same alpha.
    if (background) _backgroundAlpha = background->color.a;
}

void AchievementListPanel::OnDestroy() {
    if (_instance == this) _instance = nullptr;
    // The tweens work on this panel's parts and must not outlive it.
    Tweens::Kill(Tag());
    Tweens::Kill(ScrollTag());
}

void AchievementListPanel::OnEnable() {
    if (closeButton) closeButton->ButtonPressed.Add(this, [this] { Hide(); });
}

void AchievementListPanel::OnDisable() {
    if (closeButton) closeButton->ButtonPressed.Remove(this);
}

// Ids 7 to 10 are masteries, each tied to the discovery five ids lower: 7 looks at 2, 10 at 5.
// Without game data, or without an entry for the discovery, the mastery stays hidden.
bool AchievementListPanel::IsHidden(int id) {
    // Mastering the first place is no secret: it is open from the start, before its first day
    // counts as its discovery.
    if (id < 7 || id > 10) return false;
    DataManager* data = DataManager::Instance();
    if (!data) return true;
    const auto& d = data->GetAchievementDictionary();
    auto discovered = d.find(id - 5);
    return discovered == d.end() || !discovered->second.IsCompleted();
}

void AchievementListPanel::Refresh() {
    DataManager* data = DataManager::Instance();
    if (!data) return;
    const auto& d = data->GetAchievementDictionary();
    for (size_t i = 0; i < cells.size(); ++i) {
        // Cells count from 0 and ids from 1. A cell whose id has no entry is switched off.
        const int id = static_cast<int>(i) + 1;
        auto it = d.find(id);
        if (!cells[i]) continue;
        cells[i]->gameObject()->SetActive(it != d.end());
        if (it != d.end()) cells[i]->SetData(it->second, IsHidden(id));
    }
}

void AchievementListPanel::Show() {
    gameObject()->SetActive(true);
    transform()->SetAsLastSibling();
    // Stops a closing animation still under way, along with its final callback.
    Tweens::Kill(Tag());
    _shown = true;
    Refresh();
    if (scrollRect && scrollRect->content) {
        Tweens::Kill(ScrollTag());
        scrollRect->StopMovement();
        scrollRect->content->SetAnchoredPosition({0, 0});
    }
    if (closeButton) closeButton->UpdateInteractable(true, false);
    if (background) {
        background->color.a = 0;
        UiTweens::Fade(background, _backgroundAlpha, 0.3f).SetEase(Ease::OutSine).SetId(Tag());
    }
    if (paper) {
        // The paper starts narrow and stretched, 1800 units above its place, and settles with a
        // slight overshoot.
        paper->SetLocalScale({0.5f, 1.33f, 0.5f});
        paper->SetLocalPosition({0, 1800, 0});
        Tweens::Scale(paper, 1.0f, 0.85f).SetEase(Ease::OutBack).SetId(Tag());
        Tweens::LocalMoveY(paper, 0.0f, 0.85f).SetEase(Ease::OutBack).SetId(Tag());
    }
    Tweens::DelayedCall(0.085f, [] { HapticAndSoundManager::Paper(); }).SetId(Tag());
}

void AchievementListPanel::Hide() {
    // A second press during the closing animation does nothing.
    if (!_shown) return;
    _shown = false;
    Tweens::Kill(Tag());
    if (closeButton) closeButton->UpdateInteractable(false, true);
    // The final callback runs later, so it holds a handle it can test instead of a bare pointer,
    // and checks _shown again before switching the panel off.
    Handle<AchievementListPanel> self(this);
    if (background) UiTweens::Fade(background, 0.0f, 0.4f).SetEase(Ease::InSine).SetDelay(0.2f).SetId(Tag());
    Sequence s = Tweens::NewSequence();
    if (paper) {
        s.Insert(0.2f, Tweens::Scale(paper, Vector3{0.25f, 1.33f, 0.25f}, 0.5f).SetEase(Ease::InBack));
        s.Insert(0.2f, Tweens::LocalMoveY(paper, -1900.0f, 0.5f).SetEase(Ease::InBack));
    }
    s.InsertCallback(0.4f, [] { HapticAndSoundManager::Paper(); });
    // Appended at the end of the sequence: with a paper that is 0.2 + 0.5 = 0.7 seconds in, when
    // it has left.
    s.AppendCallback([self] {
         if (self && !self->_shown) self->gameObject()->SetActive(false);
     }).SetId(Tag());
}

void AchievementListPanel::BringIntoView(AchievementCellView* cell) {
    if (!cell || !scrollRect || !scrollRect->content) return;
    RectTransform* content = scrollRect->content;
    auto* row = cell->gameObject()->transformAs<RectTransform>();
    RectTransform* view = scrollRect->viewRect();
    if (!row || !view) return;
    const float viewHeight = view->rect().height;
    const float farthest = std::max(0.0f, content->rect().height - viewHeight);
    // The rows hang from the content's top: a row's depth is how far its middle lies below it.
    const float depth = -row->anchoredPosition().y;
    // With a view 600 high and content of 1000, the farthest scroll is 400: a row at depth 500
    // scrolls to 200 and sits in the middle, one at 100 stays at 0, one at 950 stops at 400.
    const float target = std::clamp(depth - viewHeight / 2, 0.0f, farthest);
    // Leftover scrolling and an earlier glide would pull against the new one.
    scrollRect->StopMovement();
    Tweens::Kill(ScrollTag());
    UiTweens::AnchoredY(content, target, 0.3f).SetEase(Ease::OutSine).SetId(ScrollTag());
}

}  // namespace sc
