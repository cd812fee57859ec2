/*
 * Holds the player's currencies, per-location levels and experience, and global level, and applies
 * the rewards of play to them. Init must run first, since it builds the threshold tables that the
 * experience setters and progress queries read. Rewards pass through HandleRewardData into the
 * setters, which raise change events; experience earned at a location also feeds the global level.
 * A finished session arrives at NewSessionPlayed, which snapshots the old state, updates the
 * account, then quests and achievements, and saves last.
 */
#include "progression/account.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "persistence/global_settings.h"
#include "persistence/ingredient_name_table.h"
#include "progression/achievement_manager.h"
#include "progression/additional_quest_data.h"
#include "progression/quest_manager.h"

namespace sc {
namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

// The first account alive becomes the shared instance and registers with the data manager, if
// there is one; later ones stay unregistered.
Account::Account() {
    if (!_instance) {
        _instance = this;
        if (auto* data = DataManager::Instance()) data->SetAccount(this);
    }
}

Account::~Account() {
    // Only the registered account clears the registration, so destroying a second one leaves the
    // first in place.
    if (_instance == this) {
        _instance = nullptr;
        if (auto* data = DataManager::Instance()) data->SetAccount(nullptr);
    }
}

// Fills the fields directly rather than through the setters, so loading raises no change events.
// Without a record everything starts at 0 except combo points, which start at 1.
void Account::Init(const std::optional<AccountDataToSave>& data) {
    if (data) {
        _locationId = data->location;
        _softCurrency = data->softCurrency;
        _hardCurrency = data->hardCurrency;
        _comboPoints = data->comboPoints;
        // Lists shorter than five locations are padded with 0.
        for (size_t i = 0; i < 5; ++i) {
            _experiencePoints[i] = i < data->experiencePoints.size() ? data->experiencePoints[i] : 0;
            _levels[i] = i < data->levels.size() ? data->levels[i] : 0;
            _dayNumbers[i] = i < data->dayNumbers.size() ? data->dayNumbers[i] : 0;
        }
        _globalExperiencePoints = data->globalExperiencePoints;
        _globalLevel = data->globalLevel;
        FeatureSchemeIndex = data->featureSchemeIndex;
        SessionsWithoutBonusLevel = data->sessionsWithoutBonusLevel;
        BonusLevelIndex = data->bonusLevelIndex;
    } else {
        _softCurrency = 0;
        _hardCurrency = 0;
        _comboPoints = 1;
        _locationId = 0;
        _experiencePoints.fill(0);
        _levels.fill(0);
        _dayNumbers.fill(0);
        _globalExperiencePoints = 0;
        _globalLevel = 0;
        FeatureSchemeIndex = 0;
        SessionsWithoutBonusLevel = 0;
        BonusLevelIndex = 0;
    }
    // A record from an edited or foreign file may hold values no play can reach; keep the
    // indexes the tables are read with inside their bounds.
    _locationId = std::clamp(_locationId, 0, LOCATION_COUNT - 1);
    // LEVEL_COUNT itself is allowed: it marks a finished location, and the tables have an entry
    // for it.
    for (auto& l : _levels) l = std::clamp(l, 0, LEVEL_COUNT);
    // One past the last table index is the finished state of the global level, which the global
    // methods test for before they read the table.
    _globalLevel = std::clamp(_globalLevel, 0, GLOBAL_LEVEL_COUNT + 1);
    InitExperienceArrays();
    _gameSettings.emplace();
    _isInitialized = true;
}

// Thresholds grow geometrically and are rounded up to whole points. At location 0, level 0 both
// powers are 1, so the threshold is ABSTRACT_EXP_TO_REAL rounded up.
void Account::InitExperienceArrays() {
    for (int loc = 0; loc < LOCATION_COUNT; ++loc)
        for (int lvl = 0; lvl <= LEVEL_COUNT; ++lvl) {
            const float product = std::pow(TIER_MULT, static_cast<float>(loc)) *
                                  std::pow(LEVEL_MULT, static_cast<float>(lvl));
            _experienceToGetLevel[loc][lvl] = static_cast<std::int64_t>(std::ceil(product * ABSTRACT_EXP_TO_REAL));
        }
    for (int g = 0; g <= GLOBAL_LEVEL_COUNT; ++g) {
        const float v = (std::pow(FEATURE_MULT, static_cast<float>(g)) * START_EXP + EXTRA_EXP) * ABSTRACT_EXP_TO_REAL;
        _globalExperienceToGetGlobalLevel[g] = static_cast<std::int64_t>(std::ceil(v));
    }
}

AccountDataToSave Account::ToSave() const {
    AccountDataToSave d;
    d.softCurrency = _softCurrency;
    d.hardCurrency = _hardCurrency;
    d.comboPoints = _comboPoints;
    d.experiencePoints = _experiencePoints;
    d.levels = _levels;
    d.dayNumbers = _dayNumbers;
    d.globalExperiencePoints = _globalExperiencePoints;
    d.globalLevel = _globalLevel;
    d.featureSchemeIndex = FeatureSchemeIndex;
    d.sessionsWithoutBonusLevel = SessionsWithoutBonusLevel;
    d.location = _locationId;
    // Derived from experience and level for the record's readers; Init does not read it back.
    d.levelProgress = LevelProgress();
    d.bonusLevelIndex = BonusLevelIndex;
    return d;
}

int Account::LevelAt(int locationId) const {
    if (locationId < 0 || locationId >= LOCATION_COUNT) return 0;
    return _levels[static_cast<size_t>(locationId)];
}

std::vector<int> Account::LevelToUnclockIngredient() const {
    return IngredientNameTable::LevelToUnclockIngredient();
}

void Account::SetSoftCurrency(int value) {
    _softCurrency = value;
    SoftCurrencyChanged.Invoke(value);
}

void Account::SetHardCurrency(int value) {
    _hardCurrency = value;
    HardCurrencyChanged.Invoke(value);
}

void Account::SetComboPoints(int value) {
    _comboPoints = value;
    ComboPointsChanged.Invoke(value);
}

void Account::SetLocationId(int locationId) {
    // Stored before the data manager is told, so that it finds the new location when it asks.
    _locationId = locationId;
    if (auto* data = DataManager::Instance()) data->OnLocationIdChanged();
}

// Sets the current location's level and empties its experience bar. A value above LEVEL_COUNT
// changes nothing, a negative one counts as 0.
void Account::SetLevel(int value) {
    if (value > LEVEL_COUNT) return;
    value = std::max(value, 0);
    _experiencePoints[Loc()] = 0;
    _levels[Loc()] = value;
    SessionsWithoutBonusLevel = 0;
    // Reaching the last level unlocks no ingredient, so the previous unlock is cleared instead of
    // being left to show again.
    if (value == LEVEL_COUNT) {
        LastUnlockedIngredient.clear();
        return;
    }
    if (auto* data = DataManager::Instance()) data->UpdateLockedIngredients(value, LevelToUnclockIngredient());
}

// Caps the bar at the current level's threshold without raising the level; that takes SetLevel.
// Past level 9 the call does nothing and raises no event.
void Account::SetExperiencePoints(std::int64_t value) {
    const std::int64_t old = _experiencePoints[Loc()];
    if (Level() > 9) return;
    const std::int64_t cap = _experienceToGetLevel[Loc()][static_cast<size_t>(Level())];
    const std::int64_t stored = std::clamp<std::int64_t>(value, 0, cap);
    _experiencePoints[Loc()] = stored;
    // The global gain uses the uncapped value: with a cap of 100, going from 90 to 130 stores 100
    // but adds 40 globally. Once the bar is full, further gains leave it unchanged and add
    // nothing. A decrease never takes global points away.
    if (stored != old) SetGlobalExperiencePoints(_globalExperiencePoints + std::max<std::int64_t>(value - old, 0));
    ExperiencePointsChanged.Invoke(stored);
}

void Account::SetGlobalExperiencePoints(std::int64_t value) {
    if (_globalLevel > GLOBAL_LEVEL_COUNT) return;
    _globalExperiencePoints = value;
    // At most one level per call, and the points restart at 0: with a threshold of 50, a value of
    // 60 gives one level and carries nothing over.
    if (value >= _globalExperienceToGetGlobalLevel[static_cast<size_t>(_globalLevel)]) {
        _globalExperiencePoints = 0;
        ++_globalLevel;
        FeatureSchemeIndex = 0;
    }
}

void Account::SetGlobalLevel(int value) {
    _globalLevel = std::clamp(value, 0, GLOBAL_LEVEL_COUNT + 1);
    _globalExperiencePoints = 0;
    FeatureSchemeIndex = 0;
}

float Account::LevelProgress() const {
    if (Level() > 9) return 1.0f;
    return Clamp01(static_cast<float>(ExperiencePoints()) /
                   static_cast<float>(_experienceToGetLevel[Loc()][static_cast<size_t>(Level())]));
}

float Account::GlobalLevelProgress() const {
    if (_globalLevel > GLOBAL_LEVEL_COUNT) return 1.0f;
    return Clamp01(static_cast<float>(_globalExperiencePoints) /
                   static_cast<float>(_globalExperienceToGetGlobalLevel[static_cast<size_t>(_globalLevel)]));
}

// True once the bar is full. Since experience is capped at the threshold, it stays true until the
// level changes or experience is lowered.
bool Account::IsBossFightAvailable() const {
    return Level() <= 9 && ExperiencePoints() >= _experienceToGetLevel[Loc()][static_cast<size_t>(Level())];
}

// Refreshes the kept settings from the account's present state on every call. The reference points
// into the optional, so it must not be held across Init or RestoreGameSettingsState, which replace
// the object.
GameSettings& Account::GameSettings() {
    if (!_gameSettings) _gameSettings.emplace();
    _gameSettings->PrepareForNextSession(IsBossFightAvailable(), SessionsWithoutBonusLevel, BonusLevelIndex,
                                         Level(), LevelProgress(), _globalLevel, GlobalLevelProgress(),
                                         _locationId, FeatureSchemeIndex);
    return *_gameSettings;
}

std::vector<std::uint8_t> Account::KeptGameSettingsState() const {
    return _gameSettings ? _gameSettings->EncodeState() : std::vector<std::uint8_t>{};
}

bool Account::RestoreGameSettingsState(const std::vector<std::uint8_t>& bytes, std::string* why) {
    // Empty bytes mean that no settings were kept; the next GameSettings() call creates new ones.
    if (bytes.empty()) {
        _gameSettings.reset();
        return true;
    }
    // Decoded into a local first, so a failure leaves the current settings untouched. The sc:: is
    // needed because the member function GameSettings hides the type's name here.
    sc::GameSettings settings;
    if (!settings.DecodeState(bytes, why)) return false;
    _gameSettings.emplace(std::move(settings));
    return true;
}

std::int64_t Account::ExperienceToGetLevel(int locationId, int level) const {
    if (locationId < 0 || locationId >= LOCATION_COUNT || level < 0 || level > LEVEL_COUNT) return 0;
    return _experienceToGetLevel[static_cast<size_t>(locationId)][static_cast<size_t>(level)];
}

// Unlike LevelProgress, works for any location and does not clamp the ratio; GetLocationProgress
// limits it afterwards.
float Account::GetLevelProgress(int locationId) const {
    if (locationId < 0 || locationId >= LOCATION_COUNT) return 0.0f;
    const auto l = static_cast<size_t>(locationId);
    return static_cast<float>(_experiencePoints[l]) /
           static_cast<float>(_experienceToGetLevel[l][static_cast<size_t>(_levels[l])]);
}

float Account::GetLocationProgress(int locationId) const {
    if (locationId < 0 || locationId >= LOCATION_COUNT) return 0.0f;
    const float levelPart = static_cast<float>(_levels[static_cast<size_t>(locationId)]) / 10.0f;
    // A level is worth a tenth, but its bar adds at most 0.09, so a full bar never looks like the
    // next level. Level 4 with half a bar gives 0.4 + 0.05 = 0.45; with a full one, 0.49.
    const float expPart = std::clamp(GetLevelProgress(locationId) * 0.1f, 0.0f, 0.09f);
    return Clamp01(levelPart + expPart);
}

// Adds with saturation at the 32-bit limits: 2147483000 plus 1000 gives 2147483647. The delta's
// limit of four times that range still lets one move cross from either end to the other.
int Account::MovedBalance(long long balance, long long delta) {
    constexpr long long low = std::numeric_limits<std::int32_t>::min();
    constexpr long long high = std::numeric_limits<std::int32_t>::max();
    // Both clamped far inside the long long range first, so the sum itself cannot wrap.
    const long long sum = std::clamp(balance, low, high) + std::clamp(delta, 4 * low, 4 * high);
    return static_cast<int>(std::clamp(sum, low, high));
}

void Account::HandleRewardData(const RewardData& r) {
    SetSoftCurrency(MovedBalance(_softCurrency, r.softCurrency));
    SetHardCurrency(MovedBalance(_hardCurrency, r.hardCurrency));
    // Combo points are a level to reach, not a sum: a reward can raise them but never lower them.
    if (r.comboPoints > _comboPoints) SetComboPoints(r.comboPoints);
    SetExperiencePoints(ExperiencePoints() + r.experience);
}

// Leaves the saving to the caller; NewRewardGained is the variant that saves at once.
void Account::GainReward(const RewardData& r) {
    PreviousAccountState = ToSave();
    HandleRewardData(r);
    AchievementManager::UpdateCurrencyAchievements(r);
}

void Account::NewRewardGained(const RewardData& r) {
    GainReward(r);
    if (auto* data = DataManager::Instance()) data->SaveAccount();
}

void Account::NewSessionPlayed(GameSettings::Type sessionType, GameSettings::BonusType bonusType,
                               const ResultData& result, const RewardData& reward,
                               const AdditionalQuestData& questData) {
    // Taken before any change, so that the state before the session can be compared with the one
    // after.
    PreviousAccountState = ToSave();
    IS_BOSSFIGHT_WON_RIGHT_NOW = false;
    if (sessionType == GameSettings::Type::Boss) {
        // The reward comes before SetLevel, which empties the bar; in the other order its
        // experience would count towards the new level. A lost boss fight still pays its reward
        // but moves neither day nor bonus counter.
        HandleRewardData(reward);
        if (result.isBossDefeated) {
            SetLevel(Level() + 1);
            // Replaces the 0 that SetLevel has just stored, using the new level's entry. With an
            // entry of 3 the counter starts at 2, one ordinary session short of it.
            SessionsWithoutBonusLevel =
                GameSettings::SESSIONS_PER_BONUS_LEVEL[static_cast<size_t>(std::min(Level(), LEVEL_COUNT))] - 1;
            SetDayNumber(DayNumber() + 1);
            IS_BOSSFIGHT_WON_RIGHT_NOW = true;
            // Rounded rather than truncated, since a float product may land just below the whole
            // number: 0.7 must give level 7, not 6.
            const int unlockLevel = static_cast<int>(
                std::nearbyint(GlobalSettings::LOCATION_PROGRESS_TO_UNLOCK_NEXT_LOCATION * 10.0f));
            if (_locationId >= 0 && _locationId <= 2 && Level() == unlockLevel)
                GlobalSettings::IS_MAP_BUTTON_UPDATE_DOT_ENABLED = true;
        }
    } else {
        // Counted before the reward, because a global level gained from it resets the index to 0
        // and that reset must stand.
        ++FeatureSchemeIndex;
        HandleRewardData(reward);
        if (sessionType == GameSettings::Type::Bonus) {
            SessionsWithoutBonusLevel = 0;
            SetDayNumber(DayNumber() + 1);
            ++BonusLevelIndex;
        } else {
            ++SessionsWithoutBonusLevel;
            SetDayNumber(DayNumber() + 1);
        }
    }
    // Both run after the account has changed and before the save, so their results go into the
    // same batch.
    QuestManager::UpdateQuests(result, reward, questData);
    AchievementManager::UpdateSessionEndAchievements(sessionType, bonusType, result, reward);
    // Everything the day changed, in one batch, now: a crash on the result popups loses nothing.
    if (auto* data = DataManager::Instance()) data->SaveDayEnd();
}

bool Account::CheckBalance(int value, int currencyId) const {
    if (currencyId == Currency::SOFT_CURRENCY) return _softCurrency >= value;
    if (currencyId == Currency::HARD_CURRENCY) return _hardCurrency >= value;
    return false;
}

// A negative value spends. Affordability is not tested here, so callers ask CheckBalance first; an
// unknown currency id is ignored.
void Account::ChangeBalance(int value, int currencyId) {
    if (currencyId == Currency::SOFT_CURRENCY)
        SetSoftCurrency(MovedBalance(_softCurrency, value));
    else if (currencyId == Currency::HARD_CURRENCY)
        SetHardCurrency(MovedBalance(_hardCurrency, value));
}

void Account::OnApplicationPause(bool paused) {
    // Before Init the fields hold no loaded progress, so nothing is saved until then.
    if (paused && _isInitialized && DataManager::Instance()) DataManager::Instance()->SaveData();
}

void Account::OnApplicationQuit() {
    if (_isInitialized && DataManager::Instance()) DataManager::Instance()->SaveData();
}

}  // namespace sc
