#pragma once
// The player's progress: coins, gems, the best combo, the current location, per-location levels,
// experience and day counters, the global level, and the counters that pick the next kind of day.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "persistence/account_data_to_save.h"
#include "persistence/currency.h"
#include "persistence/data_manager.h"
#include "platform/core/event.h"
#include "session/game_settings.h"
#include "session/result_data.h"
#include "session/reward_data.h"

namespace sc {

class AdditionalQuestData;

class Account : public AccountLink {
public:
    // Scales both threshold tables; it is applied before rounding up.
    static constexpr float ABSTRACT_EXP_TO_REAL = 110.0f;
    // Each level asks 1.35 times the experience of the one before.
    static constexpr float LEVEL_MULT = 1.35f;
    // Each location asks 1.25 times as much as the one before at the same level.
    static constexpr float TIER_MULT = 1.25f;
    static constexpr float FEATURE_MULT = 2.3f;
    static constexpr float START_EXP = 0.7f;
    static constexpr float EXTRA_EXP = 1.0f;
    // Global levels 0 to 7 have a threshold; 8 means finished.
    static constexpr int GLOBAL_LEVEL_COUNT = 7;
    // Levels 0 to 9 are played, and 10 means the location is finished.
    static constexpr int LEVEL_COUNT = 10;
    // The arrays below and Loc() use literal sizes, so a change to these counts has to be made
    // there too.
    static constexpr int LOCATION_COUNT = 5;

    // The latest finished session was a won boss fight (read by the home screen's rating prompt).
    static inline bool IS_BOSSFIGHT_WON_RIGHT_NOW = false;

    // The one account of the run: the first one made wins; it registers itself with the catalogue.
    static Account* Instance() { return _instance; }
    Account();
    ~Account() override;
    Account(const Account&) = delete;
    Account& operator=(const Account&) = delete;

    using AccountStateHandler = Event<std::int64_t>;
    // The events carry the new value, not the difference, and the currency ones fire on every set,
    // even when the value stays the same.
    AccountStateHandler SoftCurrencyChanged;
    AccountStateHandler HardCurrencyChanged;
    AccountStateHandler ComboPointsChanged;
    // Carries the stored, capped value. SetLevel and Init change experience without firing it.
    AccountStateHandler ExperiencePointsChanged;

    // AccountLink: what the data catalogue needs of the account.
    void Init(const std::optional<AccountDataToSave>& data) override;
    AccountDataToSave ToSave() const override;
    int LocationId() const override { return _locationId; }
    int LevelAt(int locationId) const override;
    std::vector<int> LevelToUnclockIngredient() const override;
    void SetLastUnlockedIngredient(const std::string& name) override { LastUnlockedIngredient = name; }

    bool IsInitialized() const { return _isInitialized; }

    int SoftCurrency() const { return _softCurrency; }
    void SetSoftCurrency(int value);
    int HardCurrency() const { return _hardCurrency; }
    void SetHardCurrency(int value);
    int ComboPoints() const { return _comboPoints; }
    void SetComboPoints(int value);

    void SetLocationId(int locationId);
    int DayNumber() const { return _dayNumbers[Loc()]; }
    void SetDayNumber(int value) { _dayNumbers[Loc()] = value; }
    const std::array<int, 5>& DayNumbersArray() const { return _dayNumbers; }
    const std::array<int, 5>& LevelsArray() const { return _levels; }
    const std::array<std::int64_t, 5>& ExperiencePointsArray() const { return _experiencePoints; }

    int Level() const { return _levels[Loc()]; }
    void SetLevel(int value);
    std::int64_t ExperiencePoints() const { return _experiencePoints[Loc()]; }
    void SetExperiencePoints(std::int64_t value);
    int GlobalLevel() const { return _globalLevel; }
    void SetGlobalLevel(int value);
    std::int64_t GlobalExperiencePoints() const { return _globalExperiencePoints; }
    void SetGlobalExperiencePoints(std::int64_t value);

    // Counts sessions other than boss fights and goes back to 0 whenever the global level changes.
    int FeatureSchemeIndex = 0;
    // Ordinary sessions raise it and a bonus session zeroes it; a won boss fight sets it from the
    // new level's entry.
    int SessionsWithoutBonusLevel = 0;
    // Grows by one with each bonus session.
    int BonusLevelIndex = 0;
    std::string LastUnlockedIngredient;
    // The state just before the latest reward or session was applied, for comparing before and
    // after.
    AccountDataToSave PreviousAccountState;

    float LevelProgress() const;
    float GlobalLevelProgress() const;
    bool IsBossFightAvailable() const;
    // Prepares the kept rule set for the next session and returns it.
    sc::GameSettings& GameSettings();
    // The rule set as it stands between days (none before the first day), and putting one back
    // (a recorded day starts from the rule set it had); false with the reason when refused.
    std::vector<std::uint8_t> KeptGameSettingsState() const;
    bool RestoreGameSettingsState(const std::vector<std::uint8_t>& bytes, std::string* why = nullptr);
    std::int64_t ExperienceToGetLevel(int locationId, int level) const;
    const std::array<std::int64_t, 8>& GlobalExperienceToGetGlobalLevel() const {
        return _globalExperienceToGetGlobalLevel;
    }

    float GetLevelProgress(int locationId) const;
    float GetLocationProgress(int locationId) const;

    void HandleRewardData(const RewardData& rewardData);
    // A reward paid to the account (with its achievements), then the account saved.
    void NewRewardGained(const RewardData& rewardData);
    // The same without the save, for a caller that saves it in a batch of its own.
    void GainReward(const RewardData& rewardData);
    void NewSessionPlayed(GameSettings::Type sessionType, GameSettings::BonusType bonusType,
                          const ResultData& resultData, const RewardData& rewardData,
                          const AdditionalQuestData& additionalQuestData);

    // A balance moved by delta: money never wraps round, it stops at the Int32 limits the
    // account file stores (there is no floor of zero: payers check the balance first).
    static int MovedBalance(long long balance, long long delta);

    bool CheckBalance(const Currency& currency) const { return CheckBalance(currency.Value, currency.Id); }
    bool CheckBalance(int value, int currencyId) const;
    void ChangeBalance(const Currency& currency) { ChangeBalance(currency.Value, currency.Id); }
    void ChangeBalance(int value, int currencyId);

    // The application went to the background or quits: an initialized account saves everything.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

private:
    static inline Account* _instance = nullptr;  // the first made, until it goes
    // SetLocationId doesn't check its value, so a location outside 0 to 4 falls back to slot 0
    // instead of indexing past the arrays.
    size_t Loc() const { return static_cast<size_t>(_locationId >= 0 && _locationId < 5 ? _locationId : 0); }
    void InitExperienceArrays();

    int _softCurrency = 0;
    int _hardCurrency = 0;
    int _comboPoints = 1;
    int _locationId = 0;
    std::array<int, 5> _dayNumbers{};
    std::array<int, 5> _levels{};
    std::array<std::int64_t, 5> _experiencePoints{};
    int _globalLevel = 0;
    std::int64_t _globalExperiencePoints = 0;
    // Made by Init, or by the first GameSettings() call if that comes earlier.
    std::optional<sc::GameSettings> _gameSettings;
    // Indexed by location, then by level 0 to 10. Zero until Init fills it, so progress can't be
    // computed before.
    std::array<std::array<std::int64_t, 11>, 5> _experienceToGetLevel{};
    // Indexed by global level 0 to 7; the finished level 8 has no entry.
    std::array<std::int64_t, 8> _globalExperienceToGetGlobalLevel{};
    bool _isInitialized = false;
};

}  // namespace sc
