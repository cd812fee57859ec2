#pragma once
// The rules of one day, without a scene: it judges every tap against the item the player must
// tap next, counts the combo, the fails and the day's coins and gems, runs the timer's rule
// (time runs while the timer is on and no popup is open; a boss day wins time back on every right
// tap and fails its customer when the time is over; after the time is over a customer left
// without a tap for a while fails) and builds the day's ResultData. The play screen's controller
// feeds it taps and the clock and turns its verdicts into animations. Its counters fit in a
// Snapshot, which a replay can compare frame by frame.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "persistence/currency.h"
#include "session/dictionary_counter.h"
#include "session/extended_recipe_item.h"
#include "session/game_settings.h"
#include "session/result_data.h"

namespace sc {

class DayJudge {
public:
    // Right taps closer together than this keep the combo going.
    static constexpr float COMBO_TIME_THRESHOLD = 2.0f;
    // Seconds without a tap after the time is over that fail the customer still waiting.
    static constexpr float TIME_OVER_IDLE_LIMIT = 10.0f;

    // What one tap was found to be.
    struct TapVerdict {
        ExtendedRecipeItem item;  // the item the tap was judged against
        bool isRight = false;
        int comboRate = 0;  // after the tap (1 after a fail)
        // A wrong tap ended a combo of more than one.
        bool brokeCombo = false;
        // The coins or gems this step of the combo pays.
        std::optional<Currency> reward;
        // Too many fails: the customer leaves unserved.
        bool failsRecipe = false;
        // How many taps in a row (before this one) belonged to the same cloud.
        int sameRequirementIdCounter = 0;
    };
    // How a customer left: 2 happy (no fail), 1 normal, 0 sad (failed).
    struct CustomerVerdict {
        int happiness = 2;
        // The time is over or it was the boss: the day ends with this customer.
        bool endsDay = false;
    };
    // What the clock did this frame.
    struct ClockVerdict {
        bool advanced = false;    // the day's time moved on
        bool timeRanOut = false;  // it has just reached the day's duration
    };
    // Every counter of the judge, small enough to keep one per frame.
    struct Snapshot {
        float time = 0;
        int comboRate = 0, maxComboPoints = 0;
        int failCount = 0;
        int softCurrency = 0, hardCurrency = 0;
        int happyCount = 0, normalCount = 0, sadCount = 0;
        int successfulCount = 0, failedCount = 0;
        int judgedTapCount = 0, customerCount = 0;
        bool isTimeOver = false, isTimerActive = false, isPopupShown = false;
        bool operator==(const Snapshot&) const = default;
        // FNV-1a over the fields (the time by its bits), for a replay that keeps one number a frame.
        std::uint64_t Hash() const;
    };

    // A new day under these rules (read as they stand at each tap, so the settings must outlive
    // the day).
    void NewDay(const GameSettings& settings, float gameDuration, int maxFailCount);
    // The next customer arrives: its fails start from nothing.
    void NewCustomer();

    // --- taps ---
    // A repeat of a held button that would run over the end of a run of the same ingredient is
    // forgiven once per hold: true when this tap is to be ignored.
    bool ForgivesHeldRepeat(bool isInPressedMode, bool isPressedMovedActivated, int nextItemId);
    // Judges a tap on `pressedId` against `item` at `now` (seconds); `everyTapIsRight` for the
    // developer's auto play, `isInPressedMode` for a tap of a held button.
    TapVerdict JudgeTap(const ExtendedRecipeItem& item, int pressedId, float now,
                        bool everyTapIsRight = false, bool isInPressedMode = false);
    // Releasing a held button one item before the end of a run of its ingredient taps that last
    // item for the player, once per hold. `queue` is what is left to tap of the scroll's next
    // ingredient, `scrollCount` the ingredients left on the scroll, `itemsAfterNext` gives the
    // items of the ingredient after it. Nothing when the release does not tap.
    struct HeldRelease {
        bool first = false;   // two items left, the last of the run first
        bool second = false;  // the run's last item is the recipe's last
        bool third = false;   // the next ingredient starts another run
    };
    std::optional<HeldRelease> JudgeRelease(
        const std::deque<ExtendedRecipeItem>& queue, int scrollCount,
        const std::function<std::deque<ExtendedRecipeItem>()>& itemsAfterNext);
    // A moment the player was seen to act (a customer ready to serve): the idle time counts from it.
    void SetPreviousActionTime(float now) { _previousActionTime = now; }

    // --- customers ---
    CustomerVerdict CustomerLeaves(bool isRecipeFailed);

    // --- the clock ---
    ClockVerdict AdvanceClock(float deltaTime);
    // After the time is over, the waiting customer has gone without a tap too long.
    bool CustomerIdledOut(float now) const;
    // On a boss day the customer fails when the time is over.
    bool TimeOverFailsCustomer() const;
    void SetTimerActive(bool active) { _isTimerActive = active; }
    void SetPopupShown(bool shown) { _isPopupShown = shown; }
    void SetTime(float time) { _time = time; }

    // --- combos ---
    // Coins at every half step of a combo, gems at every step (20, or 50 on a huge-burger day).
    static std::optional<Currency> RewardForComboPoints(int comboRate, GameSettings::BonusType bonusType);
    std::optional<Currency> RewardForComboPoints(int comboRate) const;
    void UpdateMaxComboPoints(int newValue);
    // The combo's strength in [0, 1] (from 5 up to 30 in a row).
    float ComboRatePercent() const;

    // --- reading ---
    bool IsTimeOver() const { return _isTimeOver; }
    bool IsTimerActive() const { return _isTimerActive; }
    bool IsPopupShown() const { return _isPopupShown; }
    float Time() const { return _time; }
    float GameDuration() const { return _gameDuration; }
    // The share of the day's time left, in [0, 1] when the time runs (1 for a day without one).
    float TimeLeftShare() const;
    int ComboRate() const { return _comboRate; }
    int MaxComboPoints() const { return _maxUsualComboPoints; }
    int FailCount() const { return _failCount; }
    int MaxFailCount() const { return _maxFailCount; }
    int SoftCurrency() const { return _softCurrency; }
    int HardCurrency() const { return _hardCurrency; }
    int HappyCount() const { return _happyRabbitsCount; }
    int NormalCount() const { return _normalRabbitsCount; }
    int SadCount() const { return _sadRabbitsCount; }
    const DictionaryCounter& SuccessfulIngredients() const { return _successfulIngredients; }
    const DictionaryCounter& FailedIngredients() const { return _failedIngredients; }
    int CustomerCount() const { return _customerCount; }
    int JudgedTapCount() const { return _judgedTapCount; }
    bool IsPreviousActionSuccessful() const { return _isPreviousActionSuccessful; }
    int PreviousItemId() const { return _previousExtendedIngredientId; }
    ResultData BuildResultData() const;
    Snapshot TakeSnapshot() const;

private:
    // The day's rule set (none before the first day: a usual day without bonus). No settings of
    // its own: making one draws from the game's random source.
    const GameSettings* _settings = nullptr;
    GameSettings::Type SessionType() const {
        return _settings ? _settings->SessionType : GameSettings::Type::Usual;
    }
    GameSettings::BonusType BonusType() const {
        return _settings ? _settings->SessionBonusType : GameSettings::BonusType::None;
    }

    float _time = 0, _gameDuration = 0;
    bool _isTimeOver = false, _isTimerActive = false, _isPopupShown = false;
    int _failCount = 0, _maxFailCount = 2;
    int _softCurrency = 0, _hardCurrency = 0;
    int _comboRate = 0;
    int _maxUsualComboPoints = 0;
    int _happyRabbitsCount = 0, _normalRabbitsCount = 0, _sadRabbitsCount = 0;
    DictionaryCounter _successfulIngredients, _failedIngredients;
    float _previousActionTime = 0;
    int _previousExtendedIngredientId = -1;
    bool _isPreviousActionSuccessful = false, _isPreviousActionInPressedMode = false;
    bool _isPressedModeSaveUsed = false;
    int _sameRequirementIdCounter = 0, _lastRequirementId = -1;
    int _customerCount = 0;
    int _judgedTapCount = 0;
};

}  // namespace sc
