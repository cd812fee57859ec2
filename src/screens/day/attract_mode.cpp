/*
 * Plays the menus by sending touches through DayBot, as a player's finger would. On each Update it
 * first finishes a pending press, then looks for an open popup, and only without one considers the
 * play button at home. Two timers, one for popups and one for home, hold back the presses and are
 * cleared whenever their situation ends. A press takes two updates, with the position and
 * _releaseNext carried from one to the next.
 */
#include "screens/day/attract_mode.h"

#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "screens/day/day_bot.h"
#include "screens/day/result_paper_controller.h"
#include "screens/day/result_popup.h"
#include "screens/home/home_screen_controller.h"
#include "screens/popups/fail_popup.h"
#include "screens/popups/message_popup.h"
#include "screens/popups/new_ingredient_popup.h"
#include "screens/popups/new_level_popup.h"
#include "screens/popups/pause_panel_controller.h"
#include "screens/popups/pause_popup.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/quest_controller.h"
#include "screens/popups/quest_popup.h"
#include "screens/popups/rate_paper_controller.h"
#include "screens/popups/rate_popup.h"
#include "screens/popups/reward_popup.h"
#include "screens/popups/settings_paper_controller.h"
#include "screens/popups/settings_popup.h"
#include "screens/popups/small_paper_controller.h"
#include "screens/shell/transition_controller.h"
#include "widgets/animated_button.h"
#include "widgets/text_button.h"

namespace sc {

namespace {
// Counts a popup as open only if its whole parent chain is active; null counts as closed, so
// callers need no check of their own.
bool Open(const Popup* p) { return p && p->gameObject()->activeInHierarchy(); }
}  // namespace

// The order of the tests is the priority when several popups are open: the first open one with its
// paper or controller present supplies the button. A popup without that part is passed over and
// the search goes on.
Selectable* AttractMode::PopupButton() const {
    PopupManager* m = PopupManager::Instance();
    if (!m) return nullptr;
    if (Open(m->resultPopup) && m->resultPopup->resultPaperController)
        return m->resultPopup->resultPaperController->okButton;
    // The new-level popup is a reward popup.
    for (RewardPopup* p : {static_cast<RewardPopup*>(m->newLevelPopup), m->rewardPopup})
        if (Open(p) && p->smallPaperController) return p->smallPaperController->button;
    if (Open(m->newIngredientPopup) && m->newIngredientPopup->smallPaperController)
        return m->newIngredientPopup->smallPaperController->button;
    if (Open(m->failPopup) && m->failPopup->smallPaperController)
        return m->failPopup->smallPaperController->button;
    if (Open(m->messagePopup) && m->messagePopup->smallPaperController)
        return m->messagePopup->smallPaperController->button;
    // The quest chest: claim it when it is ready, otherwise close the list.
    if (auto* quests = dynamic_cast<QuestPopup*>(m->questPopup); Open(quests) && quests->questController) {
        QuestController* q = quests->questController;
        if (q->claimButton && q->claimButton->gameObject()->activeInHierarchy() &&
            q->claimButton->GetIsInteractable())
            return q->claimButton;
        return q->closeButton;
    }
    // Not now, thanks: the rating prompt would open the store.
    if (Open(m->ratePopup) && m->ratePopup->ratePaperController)
        return m->ratePopup->ratePaperController->closeButton;
    if (Open(m->settingsPopup) && m->settingsPopup->settingsPaperController)
        return m->settingsPopup->settingsPaperController->closeButton;
    // A day paused from outside (the page's tab was hidden) is played on.
    if (Open(m->pausePopup) && m->pausePopup->pausePanelController)
        return m->pausePopup->pausePanelController->resumeButton;
    return nullptr;
}

// Sends the move and the press now and leaves the release to the next Update, at the same stored
// point. Nothing is sent when the button has no screen point.
void AttractMode::Press(Selectable* button) {
    if (!DayBot::ScreenPointOf(button, _x, _y)) return;
    DayBot::Touch(InputEvent::PointerMove(_x, _y));
    DayBot::Touch(InputEvent::PointerDown(_x, _y));
    _releaseNext = true;
}

void AttractMode::Update() {
    // Comes before everything else so that a touch is lifted even if the press has closed the
    // popup or changed the scene. The return keeps a second press out of the same update.
    if (_releaseNext) {
        DayBot::Touch(InputEvent::PointerUp(_x, _y));
        _releaseNext = false;
        return;
    }
    const float dt = Time::deltaTime();
    if (Selectable* button = PopupButton()) {
        // Time at home starts again from zero after a popup, so play is not pressed the moment it
        // closes.
        _homeTimer = 0;
        _popupTimer += dt;
        auto* animated = dynamic_cast<AnimatedButton*>(button);
        // While an AnimatedButton is not interactable the timer keeps running, so it is pressed on
        // the first update that allows it. Other button types need only the reading time.
        if (_popupTimer >= readingTime && (!animated || animated->GetIsInteractable())) {
            Press(button);
            // If the popup is still open after the press, it gets another full reading time before
            // the next try.
            _popupTimer = 0;
            ++popupPresses;
        }
        return;
    }
    _popupTimer = 0;
    HomeScreenController* home = HomeScreenController::Instance();
    const bool changing = TransitionController::Instance() && TransitionController::Instance()->isEnabled();
    // During a day or a transition the home timer is held at zero, so the full homeWait runs only
    // on a settled home screen.
    if (!home || changing || SceneManager::GetActiveScene()->name() != "HomeScreen") {
        _homeTimer = 0;
        return;
    }
    _homeTimer += dt;
    if (_homeTimer >= homeWait && home->playButton && home->playButton->GetIsInteractable()) {
        Press(home->playButton);
        _homeTimer = 0;
        ++playPresses;
    }
}

}  // namespace sc
