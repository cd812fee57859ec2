/*
 * Reads and changes live game state through static functions: levels and balances go through
 * Account, quests and saved data through DataManager and SaveManager, effect switches through
 * pointers into GlobalSettings. The account operations read the current value, add a delta, clamp
 * or round, and write the result back. Without an account they do nothing and the level texts are
 * empty. Effect switches are found by setting name or by the readable title derived from it.
 */
#include "screens/dev_panel.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "persistence/data_manager.h"
#include "persistence/global_settings.h"
#include "persistence/save_manager.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "progression/account.h"

namespace sc {

const std::vector<DevPanel::EffectSwitch>& DevPanel::EffectSwitches() {
    using G = GlobalSettings;
    // Each entry points at the setting itself, so reading or writing through `value` touches the
    // live switch, not a copy.
    static const std::vector<EffectSwitch> switches{
        {"IS_FAST_TRANSITION_ENABLED", &G::IS_FAST_TRANSITION_ENABLED},
        {"IS_AUTO_PLAY_ENABLED", &G::IS_AUTO_PLAY_ENABLED},
        {"IS_UI_SUNSHINE_ENABLED", &G::IS_UI_SUNSHINE_ENABLED},
        {"IS_UI_OBJECT_MOVER_ENABLED", &G::IS_UI_OBJECT_MOVER_ENABLED},
        {"IS_UI_PAPER_SKELETON_ANIMATION_ENABLED", &G::IS_UI_PAPER_SKELETON_ANIMATION_ENABLED},
        {"IS_UI_PLAIN_BUTTON_IDLE_ANIMATION_ENABLED", &G::IS_UI_PLAIN_BUTTON_IDLE_ANIMATION_ENABLED},
        {"IS_UI_PROGRESS_BAR_PARTICLES_ENABLED", &G::IS_UI_PROGRESS_BAR_PARTICLES_ENABLED},
        {"IS_INGREDIENT_PARTICLES_ENABLED", &G::IS_INGREDIENT_PARTICLES_ENABLED},
        {"IS_INGREDIENT_TRAIL_ENABLED", &G::IS_INGREDIENT_TRAIL_ENABLED},
        {"IS_INGREDIENT_FIRE_ENABLED", &G::IS_INGREDIENT_FIRE_ENABLED},
        {"IS_INGREDIENT_IDLE_ANIMATION_ENABLED", &G::IS_INGREDIENT_IDLE_ANIMATION_ENABLED},
        {"IS_LOCATION_IDLE_ANIMATION_ENABLED", &G::IS_LOCATION_IDLE_ANIMATION_ENABLED},
        {"IS_LOCATION_PARTICLES_ENABLED", &G::IS_LOCATION_PARTICLES_ENABLED},
        {"IS_RABBIT_STEP_DUST_ENABLED", &G::IS_RABBIT_STEP_DUST_ENABLED},
        {"IS_RABBIT_CLOUD_SKELETON_ANIMATION_ENABLED", &G::IS_RABBIT_CLOUD_SKELETON_ANIMATION_ENABLED},
        {"IS_MAP_CLOUDS_ANIMATION_ENABLED", &G::IS_MAP_CLOUDS_ANIMATION_ENABLED},
        {"IS_MAP_CLOUDS_POINT_OF_VIEW_REACTOR_ENABLED", &G::IS_MAP_CLOUDS_POINT_OF_VIEW_REACTOR_ENABLED},
    };
    return switches;
}

static std::string Lower(std::string s) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char can hold.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Lowercases first, so the prefix and suffix tests match in any case.
// "IS_MAP_CLOUDS_ANIMATION_ENABLED" loses "is_" and "_enabled" and becomes "map clouds animation";
// a name without them only has its underscores turned into spaces.
std::string DevPanel::ToggleTitle(const std::string& member) {
    std::string t = Lower(member);
    if (t.rfind("is_", 0) == 0) t = t.substr(3);
    const std::string suffix = "_enabled";
    if (t.size() >= suffix.size() && t.compare(t.size() - suffix.size(), suffix.size(), suffix) == 0)
        t.resize(t.size() - suffix.size());
    std::replace(t.begin(), t.end(), '_', ' ');
    return t;
}

const DevPanel::EffectSwitch* DevPanel::FindEffect(const std::string& name) {
    const std::string wanted = Lower(name);
    // Comparing the titles of both sides also accepts partial forms: "auto_play" and
    // "IS_AUTO_PLAY" both reduce to "auto play". The first match in list order wins.
    for (const auto& s : EffectSwitches())
        if (Lower(s.member) == wanted || ToggleTitle(s.member) == wanted ||
            ToggleTitle(s.member) == ToggleTitle(name))
            return &s;
    return nullptr;
}

void DevPanel::CompleteQuest() {
    auto& set = DataManager::Instance()->GetQuestMetaData();
    // Holds pointers into the stored list, so the write to `progress` below reaches the real
    // quest.
    std::vector<QuestData*> open;
    for (auto& q : set.questDataList)
        if (!q.IsCompleted()) open.push_back(&q);
    // With no open quest there is nothing to pick from, and the index below would have no element.
    if (open.empty()) return;
    QuestData* q = open[static_cast<size_t>(Random::Range(0, static_cast<int>(open.size())))];
    q->progress = q->goal;
}

void DevPanel::ResetQuests() { DataManager::Instance()->ResetQuests(); }

void DevPanel::ClearGameProgress() {
    // The saved data goes first; loading afterwards replaces what is in memory with the cleared
    // state.
    SaveManager::ClearAllData();
    DataManager::Instance()->LoadData();
}

void DevPanel::ChangeLevel(int delta) {
    // Levels count from 0, so a step down from 0 stays at 0 and a step up from 10 stays at 10.
    if (Account* a = Account::Instance()) a->SetLevel(std::clamp(a->Level() + delta, 0, 10));
}

void DevPanel::ChangeGlobalLevel(int delta) {
    if (Account* a = Account::Instance()) a->SetGlobalLevel(std::clamp(a->GlobalLevel() + delta, 0, 7));
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
static int RoundHalfEven(double d) { return static_cast<int>(std::nearbyint(d)); }

void DevPanel::ChangeCoins(double delta) {
    if (Account* a = Account::Instance()) a->SetSoftCurrency(a->SoftCurrency() + RoundHalfEven(delta));
}

void DevPanel::ChangeGems(double delta) {
    if (Account* a = Account::Instance()) a->SetHardCurrency(a->HardCurrency() + RoundHalfEven(delta));
}

void DevPanel::ChangeExperience(double delta) {
    if (Account* a = Account::Instance()) a->SetExperiencePoints(a->ExperiencePoints() + RoundHalfEven(delta));
}

void DevPanel::ChangeTimeScale(float scale) { Time::SetTimeScale(scale); }

std::string DevPanel::LevelText() {
    Account* a = Account::Instance();
    if (!a) return "";
    // The stored level is zero-based and shown one higher, while the experience lookup takes it
    // unshifted.
    return "level " + std::to_string(a->Level() + 1) + "\n(" + std::to_string(a->ExperiencePoints()) + " / " +
           std::to_string(a->ExperienceToGetLevel(a->LocationId(), a->Level())) + ")";
}

std::string DevPanel::GlobalLevelText() {
    Account* a = Account::Instance();
    if (!a) return "";
    // Caps the index into the experience table at 7; the level printed is not capped.
    const int g = std::min(a->GlobalLevel(), 7);
    return "global " + std::to_string(a->GlobalLevel() + 1) + "\n(" + std::to_string(a->GlobalExperiencePoints()) +
           " / " + std::to_string(a->GlobalExperienceToGetGlobalLevel()[static_cast<size_t>(g)]) + ")";
}

}  // namespace sc
