#pragma once
// The achievement list of the local game services, opened from the settings paper: one row
// per achievement with its name, its progress and whether it is unlocked. It opens over the
// settings (not through the popup queue, which shows one popup at a time) and closing it goes
// back to them.
#include <vector>

#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace sc {

class AchievementCellView;
class AnimatedButton;

class AchievementListPanel : public Behaviour {
public:
    // The one on screen, or nullptr.
    static AchievementListPanel* Instance() { return _instance; }

    Image* background = nullptr;
    RectTransform* paper = nullptr;
    ScrollRect* scrollRect = nullptr;
    std::vector<AchievementCellView*> cells;  // one per achievement, in id order
    AnimatedButton* closeButton = nullptr;

    // Fills the rows from the game data and flies the paper in.
    void Show();
    void Hide();
    void Refresh();
    bool isShown() const { return _shown; }
    // A mastery is hidden until its place is discovered.
    static bool IsHidden(int achievementId);
    // The keyboard or a controller moved the focus onto a row: the list glides to bring it to
    // the middle (as far as the list's ends allow), so the focus stays in sight.
    void BringIntoView(AchievementCellView* cell);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline AchievementListPanel* _instance = nullptr;
    TweenTag Tag() const { return TweenTag(GetInstanceID()); }
    TweenTag ScrollTag() const { return TweenTag(GetInstanceID(), "scroll"); }
    bool _shown = false;
    float _backgroundAlpha = 0.75f;
};

}  // namespace sc
