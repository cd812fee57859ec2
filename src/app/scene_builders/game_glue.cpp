/*
 * Links the game's screens to shared services in two ways. A language change is routed to a
 * relabelling pass over the live object tree, once the connecting function has run. Separately, a
 * popup can be asked for by its name: the name is checked against a fixed table, then matched to a
 * popup manager call fed with sample day results and the current account's data.
 */
#include <algorithm>

#include "app/scene_builders/popups_by_name.h"
#include "app/scene_builders/relabel.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "platform/core/object_world.h"
#include "platform/services/game_services.h"
#include "platform/ui/text.h"
#include "progression/account.h"
#include "screens/popups/accessibility_page_controller.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/settings_paper_controller.h"
#include "screens/popups/settings_popup.h"
#include "session/game_settings.h"

namespace sc {

void RelabelEverything() {
    // The font name is read once, so every text in this pass gets the same one.
    const std::string font = LocalizationManager::CurrentLanguageData().fontAsset;
    for (GameObject* root : ObjectWorld::Roots()) {
        // Roots already waiting to be destroyed are left alone.
        if (root->IsDestroyRequested()) continue;
        for (Text* t : root->GetComponentsInChildren<Text>(true)) t->SetFont(font);
        for (LocalizedText* marker : root->GetComponentsInChildren<LocalizedText>(true))
            marker->UpdateLocalizedText();
    }
}

void ConnectScreens() {
    // Guards against a second handler: without it, each further call would add another full
    // relabelling per language change.
    static bool connected = false;
    if (connected) return;
    connected = true;
    SettingsPaperController::LanguageChanged.Add([] { RelabelEverything(); });
}

namespace {
// The closing nullptr lets callers of PopupNames() walk the list without a count. A new popup
// needs both an entry here and a branch in RequestPopupByName: with the entry alone, the request
// returns true and shows nothing.
const char* const kPopupNames[] = {
    "result",        "reward", "new_level",   "new_ingredient", "fail",  "pause",
    "settings",      "rate",   "tutorial",    "message",        "quest", "achievements",
    "accessibility", "keys",   "press_a_key", "credits",        nullptr};
}

const char* const* PopupNames() { return kPopupNames; }

bool RequestPopupByName(const std::string& name) {
    PopupManager* m = PopupManager::Instance();
    // Leaves out the nullptr (17 elements give 16 names), since comparing a std::string with a
    // null pointer is undefined.
    const size_t count = std::size(kPopupNames) - 1;
    if (!m || std::none_of(kPopupNames, kPopupNames + count, [&](const char* n) { return name == n; }))
        return false;
    // Without an account, the popups get default saved data, level 0 and location 0.
    Account* account = Account::Instance();
    AccountDataToSave previous = account ? account->ToSave() : AccountDataToSave{};
    // A good usual day for the pictures.
    ResultData result;
    result.successfulCount = 46;
    result.failedCount = 3;
    result.comboPoints = 12;
    result.happyCount = 7;
    result.normalCount = 2;
    result.sadCount = 1;
    result.softCurrency = 200;
    result.hardCurrency = 1;
    RewardData reward(result, account ? account->Level() : 0);
    if (name == "result") m->ShowResultPopup(result, reward, previous, 0);
    if (name == "reward") m->ShowRewardPopup(RewardData(350, 5, 0, 0), previous, 0);
    if (name == "new_level") {
        // A copy, so the boss fields don't touch the shared sample.
        ResultData boss = result;
        boss.sessionType = GameSettings::Type::Boss;
        boss.isBossDefeated = true;
        m->ShowNewLevelPopup(RewardData(boss, account ? account->Level() : 0), previous, 0);
    }
    if (name == "new_ingredient") m->ShowNewIngredientPopup("0_cheese", 0);
    if (name == "fail") m->ShowFailPopup(account ? account->LocationId() : 0, 0);
    if (name == "pause") m->ShowPausePopup(0);
    if (name == "settings") m->ShowSettingsPopup(0);
    if (name == "rate") m->ShowRatePopup(0);
    if (name == "tutorial") {
        GlobalSettings::IS_TUTORIAL_SHOWN[0] = GlobalSettings::IS_TUTORIAL_SHOWN[1] = true;
        m->ShowTutorialPopup(true, 0);
    }
    if (name == "quest") m->ShowQuestPopup(0);
    if (name == "achievements") {
        // As from the settings paper: the services' list over the settings.
        m->ShowSettingsPopup(0);
        GameServices::Instance().Initialize();
        GameServices::Instance().ShowAchievements();
    }
    if (name == "credits") {
        // As from the settings paper's Credits button.
        if (m->settingsPopup && m->settingsPopup->settingsPaperController)
            m->settingsPopup->settingsPaperController->OpenCreditsWithSettings();
        m->ShowSettingsPopup(0);
    }
    if (name == "accessibility" || name == "keys" || name == "press_a_key") {
        // As from the settings paper's Accessibility button (its Keys choice, and the first
        // button's key pressed there).
        m->ShowSettingsPopup(0);
        // "accessibility" passes (false, false), "keys" (true, false) and "press_a_key" (true,
        // true). With no page instance, only the settings popup is requested.
        if (AccessibilityPageController* page = AccessibilityPageController::Instance())
            page->OpenWithSettings(name != "accessibility", name == "press_a_key");
    }
    if (name == "message")
        m->ShowMessagePopup("map", LocalizationManager::GetLocalizedValue("coming_soon"), "okay", 0);
    // True means the name was known and a manager existed, not that a popup appeared.
    return true;
}

}  // namespace sc
