/*
 * Drives a developer overlay and the operations behind its buttons. Static functions change the
 * account, the quests, the settings and the time scale; those that alter levels, balances or the
 * whole progress then refresh the registered panel if it shows. The first panel to awake registers
 * itself and alone listens for F1 and the corner gesture. Opening it refreshes the texts and
 * rebuilds the switch rows from the live settings, and while it stays open the texts are refreshed
 * on a real-time interval.
 */
#include "screens/dev_panel/dev_panel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "persistence/data_manager.h"
#include "persistence/global_settings.h"
#include "persistence/save_manager.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "progression/account.h"
#include "screens/dev_panel/dev_panel_auto_toggle.h"

namespace sc {

const std::vector<DevPanel::EffectSwitch>& DevPanel::EffectSwitches() {
    using G = GlobalSettings;
    // Built once and kept for the rest of the run. The switch rows hold references to these
    // entries in their callbacks, so the list must not become a temporary or be rebuilt.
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
    // std::tolower needs a value in the unsigned char range; a negative char passed directly would
    // be undefined behaviour.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "IS_UI_SUNSHINE_ENABLED" is lowercased, loses "is_" and "_enabled", and ends as "ui sunshine".
// AddToggle uses the result as the row's label and FindEffect as a search key.
std::string DevPanel::ToggleTitle(const std::string& member) {
    std::string t = Lower(member);
    if (t.rfind("is_", 0) == 0) t = t.substr(3);
    const std::string suffix = "_enabled";
    // The length test comes first, because a shorter string would make the subtraction wrap
    // around.
    if (t.size() >= suffix.size() && t.compare(t.size() - suffix.size(), suffix.size(), suffix) == 0)
        t.resize(t.size() - suffix.size());
    std::replace(t.begin(), t.end(), '_', ' ');
    return t;
}

const DevPanel::EffectSwitch* DevPanel::FindEffect(const std::string& name) {
    const std::string wanted = Lower(name);
    // The last comparison reduces both sides to a title, so "is_auto_play" is found too although
    // it is neither the full member name nor the title.
    for (const auto& s : EffectSwitches())
        if (Lower(s.member) == wanted || ToggleTitle(s.member) == wanted ||
            ToggleTitle(s.member) == ToggleTitle(name))
            return &s;
    return nullptr;
}

void DevPanel::CompleteQuest() {
    auto& set = DataManager::Instance()->GetQuestMetaData();
    std::vector<QuestData*> open;
    // Taken by reference: a copy here would leave the pointers dangling and the stored quest
    // unchanged.
    for (auto& q : set.questDataList)
        if (!q.IsCompleted()) open.push_back(&q);
    // Leaves before the random pick, which needs at least one candidate.
    if (open.empty()) return;
    QuestData* q = open[static_cast<size_t>(Random::Range(0, static_cast<int>(open.size())))];
    q->progress = q->goal;
}

void DevPanel::ResetQuests() { DataManager::Instance()->ResetQuests(); }

void DevPanel::ClearGameProgress() {
    // Erase, reload, refresh, in this order: loading earlier would bring the old progress back
    // into memory, and refreshing earlier would show the old levels.
    SaveManager::ClearAllData();
    DataManager::Instance()->LoadData();
    RefreshShownPanel();
}

void DevPanel::ChangeLevel(int delta) {
    // The clamp works on the zero-based level, so the panel shows 1 to 11. Stepping past either
    // end writes the same level again.
    if (Account* a = Account::Instance()) a->SetLevel(std::clamp(a->Level() + delta, 0, 10));
    RefreshShownPanel();
}

void DevPanel::ChangeGlobalLevel(int delta) {
    // Zero-based as well: 0 to 7 here reads as 1 to 8 in the panel.
    if (Account* a = Account::Instance()) a->SetGlobalLevel(std::clamp(a->GlobalLevel() + delta, 0, 7));
    RefreshShownPanel();
}

// Halves go to the even neighbour; far beyond any balance counts as that far.
static long long RoundHalfEven(double d) {
    // 2.5 becomes 2 and 3.5 becomes 4. The clamp comes before the cast, since converting a double
    // that long long cannot hold is undefined; 1e12 ends as 4000000000, and NaN or an infinity as
    // 0, which leaves the balance unmoved.
    const double r = std::nearbyint(d);
    return std::isfinite(r) ? static_cast<long long>(std::clamp(r, -4e9, 4e9)) : 0;
}

// A balance moved by a delta stays within what the account file holds instead of wrapping.
static int Moved(int balance, double delta) { return Account::MovedBalance(balance, RoundHalfEven(delta)); }

void DevPanel::ChangeCoins(double delta) {
    if (Account* a = Account::Instance()) a->SetSoftCurrency(Moved(a->SoftCurrency(), delta));
    RefreshShownPanel();
}

void DevPanel::ChangeGems(double delta) {
    if (Account* a = Account::Instance()) a->SetHardCurrency(Moved(a->HardCurrency(), delta));
    RefreshShownPanel();
}

void DevPanel::ChangeExperience(double delta) {
    if (Account* a = Account::Instance())
        a->SetExperiencePoints(a->ExperiencePoints() + RoundHalfEven(delta));
    RefreshShownPanel();
}

void DevPanel::ChangeTimeScale(float scale) { Time::SetTimeScale(scale); }

// 1.237 is scaled to 123.7, rounded to 124 and set as 1.24.
void DevPanel::ChangeTimeScaleAsShown(double value) {
    // The slider shows two decimals; the game gets what it shows.
    ChangeTimeScale(static_cast<float>(std::nearbyint(value * 100) / 100));
}

void DevPanel::SetEffect(const EffectSwitch& effect, bool on) { *effect.value = on; }

std::string DevPanel::LevelText() {
    Account* a = Account::Instance();
    if (!a) return "";
    return "level " + std::to_string(a->Level() + 1) + "\n(" + std::to_string(a->ExperiencePoints()) + " / " +
           std::to_string(a->ExperienceToGetLevel(a->LocationId(), a->Level())) + ")";
}

std::string DevPanel::GlobalLevelText() {
    Account* a = Account::Instance();
    if (!a) return "";
    // The table is indexed with at most 7, even if the account reports a higher global level; the
    // text still prints the level as reported.
    const int g = std::min(a->GlobalLevel(), 7);
    return "global " + std::to_string(a->GlobalLevel() + 1) + "\n(" +
           std::to_string(a->GlobalExperiencePoints()) + " / " +
           std::to_string(a->GlobalExperienceToGetGlobalLevel()[static_cast<size_t>(g)]) + ")";
}

namespace {
// A function-local static is constructed on first use, so setting a provider works regardless of
// the order in which source files initialise their globals.
std::function<std::string()>& Provider() {
    static std::function<std::string()> provider;
    return provider;
}
}  // namespace

void DevPanel::SetInfoTextProvider(std::function<std::string()> provider) {
    Provider() = std::move(provider);
}

// Tested before the call because invoking an empty std::function throws. Passing an empty function
// to SetInfoTextProvider is therefore how it is cleared.
std::string DevPanel::InfoText() { return Provider() ? Provider()() : std::string(); }

void DevPanel::RefreshShownPanel() {
    // A hidden panel can be skipped, since SwitchVisibility updates the texts as it opens.
    if (_instance && _instance->_isVisible) _instance->UpdateText();
}

void DevPanel::Awake() {
    // Later panels do not take over the registration. The overlay is still brought in line with
    // `_isVisible` for each of them, so an extra panel starts hidden.
    if (!_instance) _instance = this;
    if (panel) panel->SetActive(_isVisible);
}

void DevPanel::OnDestroy() {
    // Only the registered panel clears the pointer; an extra one going away leaves the first in
    // charge.
    if (_instance == this) _instance = nullptr;
}

void DevPanel::Update() {
    // A second panel (a scene's own while the game's is up) leaves the keys to the first.
    if (_instance != this) return;
    // Input is read before the visibility check below, otherwise a hidden panel could not be
    // opened.
    if (Input::GetKeyDown(Key::F1)) SwitchVisibility();
    if (Input::GetMouseButtonDown(0) &&
        _gesture.OnPress(Input::PointerX(), Input::PointerY(), Input::ScreenWidth(), Input::ScreenHeight(),
                         Time::unscaledTimeAsDouble()))
        SwitchVisibility();
    if (!_isVisible) return;
    // Real time, so a time scale of 0 does not freeze the panel's own texts.
    _sinceRefresh += Time::unscaledDeltaTime();
    // UpdateText resets the counter, so a refresh caused by a button also postpones the next timed
    // one by a full interval.
    if (_sinceRefresh >= textRefreshInterval) UpdateText();
}

void DevPanel::SwitchVisibility() {
    _isVisible = !_isVisible;
    if (panel) panel->SetActive(_isVisible);
    if (!_isVisible) return;
    // Done on each opening, because settings and levels may have changed while the panel was
    // hidden.
    UpdateText();
    UpdateToggles();
}

void DevPanel::UpdateText() {
    _sinceRefresh = 0;
    if (infoText) infoText->SetText(InfoText());
    if (lvlText) lvlText->SetText(LevelText());
    if (glvlText) glvlText->SetText(GlobalLevelText());
}

void DevPanel::UpdateToggles() {
    for (AutoToggle* t : toggles) {
        // Hidden at once: destruction waits for the end of the frame.
        t->gameObject()->SetActive(false);
        Object::Destroy(t->gameObject());
    }
    // Emptied before the rows are added again: AddToggle derives each position from the list's
    // size, so leftovers would push the new rows down.
    toggles.clear();
    for (const EffectSwitch& e : EffectSwitches())
        AddToggle(e.member, *e.value, [&e](bool on) { SetEffect(e, on); });
}

AutoToggle* DevPanel::AddToggle(const std::string& member, bool value, std::function<void(bool)> action) {
    if (!autoTogglePrefab) return nullptr;
    // Without a root of its own the row goes under the panel's transform.
    GameObject* go = Instantiate(autoTogglePrefab, togglesRoot ? togglesRoot : transform());
    auto* toggle = go->GetComponent<AutoToggle>();
    // A template without an AutoToggle is discarded and never enters the list, so it takes up no
    // cell.
    if (!toggle) {
        Object::Destroy(go);
        return nullptr;
    }
    toggle->Init(ToggleTitle(member), value, std::move(action));
    // Two columns, in reading order, from the top-left of the root.
    if (auto* rt = go->transformAs<RectTransform>()) {
        const int index = static_cast<int>(toggles.size());
        // Read before the anchors change, because the size of a stretched rect depends on them.
        const Vector2 cell = rt->rect().size();
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
        // With 500 x 70 cells, index 5 lands in column 1 and row 2, at (500, -140). The y is
        // negative because rows run down from the top edge.
        rt->SetAnchoredPosition(
            {static_cast<float>(index % 2) * cell.x, -static_cast<float>(index / 2) * cell.y});
    }
    toggles.push_back(toggle);
    return toggle;
}

}  // namespace sc
