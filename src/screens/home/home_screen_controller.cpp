/*
 * Runs the home screen from arrival to departure. Awake takes the singleton and loads the scenery,
 * OnEnable and OnDisable attach and detach the button and account events, and Start fills the
 * labels, restores the dots and then considers a popup. From then on account events push new
 * amounts into the top labels, and button presses go through GoToSceneOrSayNotYet or PopupManager.
 * The dot flags live in static GlobalSettings fields, so a dot cleared by a press stays cleared
 * when the screen is built again, until something sets its flag.
 */
#include "screens/home/home_screen_controller.h"

#include "audio/haptic_and_sound_manager.h"
#include "audio/music_manager.h"
#include "characters/rabbits_home_screen_controller.h"
#include "localization/localization_manager.h"
#include "persistence/global_settings.h"
#include "platform/core/paths.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/window_loop.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "progression/account.h"
#include "progression/daily_record.h"
#include "progression/quest_manager.h"
#include "screens/day/daily_session.h"
#include "screens/home/update_dot.h"
#include "screens/map/location_manager.h"
#include "screens/popups/popup_manager.h"
#include "screens/shell/transition_controller.h"
#include "screens/top_bar/level_progress_bar.h"
#include "screens/top_bar/top_labels_controller.h"
#include "widgets/animated_button.h"
#include "widgets/counter_label.h"

namespace sc {

void HomeScreenController::Awake() {
    _instance = this;
    // The place, calm or in a storm when its boss waits.
    if (LocationManager::Instance() && Account::Instance())
        LocationManager::Instance()->LoadLocation(Account::Instance()->LocationId());
    if (PopupManager::Instance()) PopupManager::Instance()->SetCamera(mainCamera);
}

void HomeScreenController::OnDestroy() {
    // Cleared only while it still points here: if another home screen has already run its Awake,
    // the pointer is that one's and must survive this destruction.
    if (_instance == this) _instance = nullptr;
    Tweens::Kill(TweenTag(GetInstanceID()));
}

void HomeScreenController::OnEnable() {
    // Only scenery moves on the home screen until the player acts.
    IdlePacing::AddCalmScreen(1);
    // The amount in each event is ignored; the handlers read the account again, so the label goes
    // to the total at that moment. Every subscription uses this object as its key, and OnDisable
    // removes by that key, so a new event here needs its match there.
    if (Account* a = Account::Instance()) {
        a->SoftCurrencyChanged.Add(this, [this](std::int64_t) { OnSoftCurrencyChanged(); });
        a->HardCurrencyChanged.Add(this, [this](std::int64_t) { OnHardCurrencyChanged(); });
        a->ComboPointsChanged.Add(this, [this](std::int64_t) { OnComboPointsChanged(); });
        a->ExperiencePointsChanged.Add(this, [this](std::int64_t) { OnExperiencePointsChanged(); });
    }
    if (playButton) playButton->ButtonPressed.Add(this, [this] { OnPlayButtonPressed(); });
    if (mapButton) mapButton->ButtonPressed.Add(this, [this] { OnMapButtonPressed(); });
    if (outfitButton) outfitButton->ButtonPressed.Add(this, [this] { OnOutfitButtonPressed(); });
    if (questButton) questButton->ButtonPressed.Add(this, [this] { OnQuestButtonPressed(); });
    if (settingsButton) settingsButton->ButtonPressed.Add(this, [this] { OnSettingsButtonPressed(); });
    if (dailyButton) dailyButton->ButtonPressed.Add(this, [this] { OnDailyButtonPressed(); });
}

void HomeScreenController::OnDisable() {
    // Balances the +1 from OnEnable, so this screen leaves the count of calm screens as it found
    // it.
    IdlePacing::AddCalmScreen(-1);
    if (Account* a = Account::Instance()) {
        a->SoftCurrencyChanged.Remove(this);
        a->HardCurrencyChanged.Remove(this);
        a->ComboPointsChanged.Remove(this);
        a->ExperiencePointsChanged.Remove(this);
    }
    for (AnimatedButton* b : {playButton, mapButton, outfitButton, questButton, settingsButton, dailyButton})
        if (b) b->ButtonPressed.Remove(this);
}

void HomeScreenController::Start() {
    Account* account = Account::Instance();
    const bool bossDue = account && account->IsBossFightAvailable();
    if (!bossDue && rabbitsHomeScreenController) rabbitsHomeScreenController->RunRabbits();
    // No animation on arrival: the labels take the stored amounts at once instead of counting up
    // to them.
    UpdateCurrenciesAndPoints(false);
    HapticAndSoundManager::ScreenEntrance();
    MusicManager::HomeScreenEntrance();
    if (mapButtonUpdateDot)
        mapButtonUpdateDot->SetEnabled(GlobalSettings::IS_MAP_BUTTON_UPDATE_DOT_ENABLED, false);
    if (outfitButtonUpdateDot)
        outfitButtonUpdateDot->SetEnabled(GlobalSettings::IS_OUTFIT_BUTTON_UPDATE_DOT_ENABLED, false);
    if (questButtonUpdateDot)
        questButtonUpdateDot->SetEnabled(GlobalSettings::IS_QUEST_BUTTON_UPDATE_DOT_ENABLED, false);
    SetButtonsInteractable(true);
    UpdateDailyLabel();

    // At most one of the two popups opens on arrival: the quest chest goes first, and the rating
    // is considered only when no reward is ready or there is no quest popup to show.
    if (QuestManager::IsRewardReady() && PopupManager::Instance() && PopupManager::Instance()->questPopup) {
        PopupManager::Instance()->ShowQuestPopup(0.7f);
        // The flag and the dot change only when the call fires. If the screen is destroyed within
        // that second, OnDestroy kills the call and this code leaves the flag as it was, so the
        // dot can greet the player on the next visit.
        Handle<HomeScreenController> self(this);
        Tweens::DelayedCall(1.0f, [self] {
            if (!self) return;
            GlobalSettings::IS_QUEST_BUTTON_UPDATE_DOT_ENABLED = false;
            if (self->questButtonUpdateDot) self->questButtonUpdateDot->SetEnabled(false, true);
        }).SetId(TweenTag(GetInstanceID()));
    } else {
        HandleRatePopup();
    }
}

// settingsButton is not in the list, so locking the others for a scene change leaves it as it was.
void HomeScreenController::SetButtonsInteractable(bool interactable) {
    for (AnimatedButton* b : {playButton, mapButton, outfitButton, questButton, dailyButton})
        if (b) b->UpdateInteractable(interactable, true);
}

void HomeScreenController::UpdateCurrenciesAndPoints(bool withAnim) {
    Account* a = Account::Instance();
    if (!a || !topLabelsController) return;
    TopLabelsController& t = *topLabelsController;
    auto set = [withAnim](CounterLabel* label, float v) {
        if (!label) return;
        if (withAnim)
            label->UpdateValue(v, 0, 2.0f);
        else
            label->SetValue(v);
    };
    set(t.softCurrencyPanel, static_cast<float>(a->SoftCurrency()));
    set(t.hardCurrencyPanel, static_cast<float>(a->HardCurrency()));
    set(t.comboPointsPanel, static_cast<float>(a->ComboPoints()));
    if (t.levelProgressBar) t.levelProgressBar->UpdateAmount(a->Level(), a->LevelProgress(), withAnim);
}

void HomeScreenController::OnSoftCurrencyChanged() {
    Account* a = Account::Instance();
    if (a && topLabelsController && topLabelsController->softCurrencyPanel)
        topLabelsController->softCurrencyPanel->UpdateValue(static_cast<float>(a->SoftCurrency()), 0, 2.0f);
}

void HomeScreenController::OnHardCurrencyChanged() {
    Account* a = Account::Instance();
    if (a && topLabelsController && topLabelsController->hardCurrencyPanel)
        topLabelsController->hardCurrencyPanel->UpdateValue(static_cast<float>(a->HardCurrency()), 0, 2.0f);
}

void HomeScreenController::OnComboPointsChanged() {
    Account* a = Account::Instance();
    if (a && topLabelsController && topLabelsController->comboPointsPanel)
        topLabelsController->comboPointsPanel->UpdateValue(static_cast<float>(a->ComboPoints()), 0, 2.0f);
}

void HomeScreenController::OnExperiencePointsChanged() {
    Account* a = Account::Instance();
    if (a && topLabelsController && topLabelsController->levelProgressBar)
        topLabelsController->levelProgressBar->UpdateAmount(a->Level(), a->LevelProgress(), true);
}

bool HomeScreenController::GoToSceneOrSayNotYet(const std::string& sceneName, const std::string& titleKey) {
    if (SceneManager::IsRegistered(sceneName)) {
        // Locked before the transition starts, so a second press on these buttons cannot ask for
        // another scene while this one is leaving.
        SetButtonsInteractable(false);
        if (TransitionController::Instance()) TransitionController::Instance()->GoToScene(sceneName, 0);
        return true;
    }
    if (PopupManager::Instance())
        PopupManager::Instance()->ShowMessagePopup(
            titleKey, LocalizationManager::GetLocalizedValue("coming_soon"), "okay", 0);
    return false;
}

void HomeScreenController::OnPlayButtonPressed() {
    Account* a = Account::Instance();
    // The music changes only when the screen is really being left; with the message shown instead,
    // it plays on.
    if (GoToSceneOrSayNotYet("GameScreen", "play"))
        MusicManager::HomeScreenExit(a && a->IsBossFightAvailable());
}

void HomeScreenController::OnDailyButtonPressed() {
    // Arming comes before the scene change, and the else branch takes it back, so no daily stays
    // armed while the player remains here.
    DailySession::Arm(DailySession::Today());
    if (GoToSceneOrSayNotYet("GameScreen", "daily")) {
        const DailyRules rules = DailyRules::For(DailySession::Today());
        MusicManager::HomeScreenExit(rules.sessionType == GameSettings::Type::Boss);
    } else {
        DailySession::Disarm();
    }
}

void HomeScreenController::Update() {
    // Checked each frame so that a language change, or midnight passing with the screen open,
    // renews the label; the record is loaded again only when one of the two differs.
    if (dailyLabel && (GlobalSettings::LANGUAGE_ID != _dailyLabelLanguage ||
                       DailySession::Today().ToString() != _dailyLabelDate))
        UpdateDailyLabel();
}

void HomeScreenController::UpdateDailyLabel() {
    if (!dailyLabel) return;
    // Read once, so the shown date, the remembered date and the streak all belong to the same day
    // even around midnight.
    const DailyDate today = DailySession::Today();
    _dailyLabelLanguage = GlobalSettings::LANGUAGE_ID;
    _dailyLabelDate = today.ToString();
    const int streak = DailyRecord::Load(Paths::DataDir()).Streak(today);
    dailyLabel->SetText(today.ToString() + "   " + LocalizationManager::GetLocalizedValue("daily_streak") +
                        " " + std::to_string(streak));
}

void HomeScreenController::OnMapButtonPressed() {
    GoToSceneOrSayNotYet("MapScreen", "map");
    if (mapButtonUpdateDot) mapButtonUpdateDot->SetEnabled(false, true);
    // Start reads this flag on the next arrival; hiding the dot alone would bring it back then.
    GlobalSettings::IS_MAP_BUTTON_UPDATE_DOT_ENABLED = false;
}

void HomeScreenController::OnOutfitButtonPressed() {
    GoToSceneOrSayNotYet("OutfitScreen", "outfit");
    if (outfitButtonUpdateDot) outfitButtonUpdateDot->SetEnabled(false, true);
    GlobalSettings::IS_OUTFIT_BUTTON_UPDATE_DOT_ENABLED = false;
}

void HomeScreenController::OnQuestButtonPressed() {
    PopupManager* m = PopupManager::Instance();
    if (!m) return;
    if (m->questPopup)
        m->ShowQuestPopup(0);
    else
        m->ShowMessagePopup("quests", LocalizationManager::GetLocalizedValue("coming_soon"), "okay", 0);
    if (questButtonUpdateDot) questButtonUpdateDot->SetEnabled(false, true);
    GlobalSettings::IS_QUEST_BUTTON_UPDATE_DOT_ENABLED = false;
}

void HomeScreenController::OnSettingsButtonPressed() {
    if (PopupManager::Instance()) PopupManager::Instance()->ShowSettingsPopup(0);
}

bool HomeScreenController::ShouldOfferRating(float now, float lastShownTime) {
    // _lastRateShownTime starts at -99999, so a controller's first check passes this line: 30
    // seconds after launch, 30 + 99999 is well over 600. Exactly 600 is still too soon.
    if (!(now - lastShownTime > 600.0f)) return false;
    if (GlobalSettings::IS_RATED || GlobalSettings::RATE_SHOWN_COUNTER > 2) return false;
    if (!Account::IS_BOSSFIGHT_WON_RIGHT_NOW) return false;
    Account* a = Account::Instance();
    if (!a) return false;
    const int level = a->Level();
    // Level 1 counts only away from location 0: level 1 at location 2 qualifies, level 1 at
    // location 0 does not, and levels 2, 4 and 5 do not anywhere.
    return (level == 1 && a->LocationId() != 0) || level == 3 || level == 6;
}

bool HomeScreenController::HandleRatePopup() {
    const float now = Time::unscaledTime();
    if (!ShouldOfferRating(now, _lastRateShownTime)) return false;
    if (PopupManager::Instance()) PopupManager::Instance()->ShowRatePopup(0.7f);
    _lastRateShownTime = now;
    return true;
}

}  // namespace sc
