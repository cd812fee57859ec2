/*
 * Turns taps, button releases and frame times into verdicts while keeping the day's counters.
 * NewDay sets the rules and NewCustomer clears the fails; JudgeTap then counts fails and
 * AdvanceClock notes the end of time, and CustomerLeaves reads both to decide the mood and whether
 * the day ends. JudgeTap also records the last item, its time and whether the button was held,
 * which the held-button rules and the idle check depend on. Results and snapshots only read this
 * state.
 */
#include "session/day_judge.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/core/mathf.h"

namespace sc {

namespace {
using Type = GameSettings::Type;
using Bonus = GameSettings::BonusType;
}  // namespace

// The timer is left off, so the clock stands still until SetTimerActive(true). The customer and
// tap totals, the popup flag and the record of the last tap carry over from the day before.
void DayJudge::NewDay(const GameSettings& settings, float gameDuration, int maxFailCount) {
    _settings = &settings;
    _time = 0;
    _isTimeOver = false;
    _isTimerActive = false;
    _gameDuration = gameDuration;
    _maxFailCount = maxFailCount;
    _successfulIngredients = DictionaryCounter();
    _failedIngredients = DictionaryCounter();
    _softCurrency = _hardCurrency = 0;
    _maxUsualComboPoints = 0;
    _comboRate = 0;
    _happyRabbitsCount = _normalRabbitsCount = _sadRabbitsCount = 0;
}

void DayJudge::NewCustomer() {
    _failCount = 0;
    ++_customerCount;
}

// --- taps ----------------------------------------------------------------------------------------

bool DayJudge::ForgivesHeldRepeat(bool isInPressedMode, bool isPressedMovedActivated, int nextItemId) {
    if (!isInPressedMode) return false;
    if (isPressedMovedActivated) {
        // A press that has moved on to this state gets its one allowance back.
        _isPressedModeSaveUsed = false;
        return false;
    }
    // A next item unlike the last one means the run has ended. Holding A through A, A, B, the
    // first repeat that meets B is ignored and a second one is judged. The same flag blocks
    // JudgeRelease, so a hold gets one of the two helps, not both.
    if (_isPressedModeSaveUsed || nextItemId == _previousExtendedIngredientId) return false;
    _isPressedModeSaveUsed = true;
    return true;
}

DayJudge::TapVerdict DayJudge::JudgeTap(const ExtendedRecipeItem& item, int pressedId, float now,
                                        bool everyTapIsRight, bool isInPressedMode) {
    TapVerdict v;
    v.item = item;
    ++_judgedTapCount;
    // A negative id means anything but that ingredient: item -5 is right for every press except 5.
    v.isRight = pressedId == item.id || (item.id < 0 && pressedId != -item.id) || everyTapIsRight;

    _sameRequirementIdCounter =
        item.cloudRequirementId == _lastRequirementId ? _sameRequirementIdCounter + 1 : 0;
    _lastRequirementId = item.cloudRequirementId;
    v.sameRequirementIdCounter = _sameRequirementIdCounter;

    if (v.isRight) {
        // The gap is measured from the last recorded action, and a late tap starts again at 1, not
        // 0. A wrong tap also leaves 1, so a right tap soon after it makes 2.
        _comboRate = now - _previousActionTime <= COMBO_TIME_THRESHOLD ? _comboRate + 1 : 1;
        v.reward = RewardForComboPoints(_comboRate);
        if (v.reward) {
            if (v.reward->Id == Currency::HARD_CURRENCY)
                _hardCurrency += v.reward->Value;
            else
                _softCurrency += v.reward->Value;
        }
        _successfulIngredients.Add(item.id);
        // Stopping at zero keeps the time left from growing beyond the full day.
        if (SessionType() == Type::Boss) _time = std::max(0.0f, _time - _settings->OnActionBonusTime);
    } else {
        ++_failCount;
        _failedIngredients.Add(item.id);
        // Read before the reset below, which would hide the combo that was lost.
        v.brokeCombo = _comboRate > 1;
        _comboRate = 1;
        // Strictly more: with a limit of 2, the third fail loses the recipe.
        v.failsRecipe = _failCount > _maxFailCount;
    }
    UpdateMaxComboPoints(_comboRate);
    v.comboRate = _comboRate;

    // Stored last, since the combo check above still needs the previous tap's time.
    _previousExtendedIngredientId = item.id;
    _previousActionTime = now;
    _isPreviousActionSuccessful = v.isRight;
    _isPreviousActionInPressedMode = isInPressedMode;
    return v;
}

std::optional<DayJudge::HeldRelease> DayJudge::JudgeRelease(
    const std::deque<ExtendedRecipeItem>& q, int count,
    const std::function<std::deque<ExtendedRecipeItem>()>& itemsAfterNext) {
    // Only a right tap made by holding can be completed by the release, and only while the hold's
    // allowance is unspent.
    if (!_isPreviousActionSuccessful || !_isPreviousActionInPressedMode || _isPressedModeSaveUsed)
        return std::nullopt;
    const int p = _previousExtendedIngredientId;
    HeldRelease r;
    // With A just tapped, A, B left is the first case. A alone on the last ingredient is the
    // second. A alone with more ingredients to come is the third, unless the next one also starts
    // with A. A, A matches none, because more than one of the run is left.
    r.first = q.size() >= 2 && q[0].id == p && q[1].id != p;
    r.second = q.size() == 1 && q[0].id == p && count == 1;
    if (count > 1 && q.size() == 1 && q[0].id == p) {
        // Asked for only in this case; an empty answer counts as the end of the run.
        const auto after = itemsAfterNext ? itemsAfterNext() : std::deque<ExtendedRecipeItem>();
        r.third = after.empty() || after.front().id != p;
    }
    if (!r.first && !r.second && !r.third) return std::nullopt;
    _isPressedModeSaveUsed = true;
    return r;
}

// --- customers -----------------------------------------------------------------------------------

DayJudge::CustomerVerdict DayJudge::CustomerLeaves(bool isRecipeFailed) {
    CustomerVerdict v;
    if (isRecipeFailed) {
        ++_sadRabbitsCount;
        v.happiness = 0;
    } else if (_failCount > 0) {
        // Fails within the limit cost only the mood, so the customer is served but not happy.
        ++_normalRabbitsCount;
        v.happiness = 1;
    } else {
        ++_happyRabbitsCount;
    }
    v.endsDay = _isTimeOver || SessionType() == Type::Boss;
    return v;
}

// --- the clock -----------------------------------------------------------------------------------

DayJudge::ClockVerdict DayJudge::AdvanceClock(float deltaTime) {
    ClockVerdict v;
    // Stopping once time is over also means timeRanOut is reported a single time.
    if (!_isTimerActive || _isTimeOver || _isPopupShown) return v;
    _time += deltaTime;
    v.advanced = true;
    if (_time >= _gameDuration) {
        _isTimeOver = true;
        v.timeRanOut = true;
    }
    return v;
}

bool DayJudge::CustomerIdledOut(float now) const {
    // The time given here must come from the same clock as the one given to JudgeTap and
    // SetPreviousActionTime, as the two are subtracted.
    return _isTimeOver && _isTimerActive && !_isPopupShown &&
           now - _previousActionTime > TIME_OVER_IDLE_LIMIT;
}

bool DayJudge::TimeOverFailsCustomer() const { return SessionType() == Type::Boss; }

float DayJudge::TimeLeftShare() const {
    // A day without a duration counts as full, which also avoids dividing by zero.
    if (_gameDuration <= 0) return 1;
    return (_gameDuration - _time) / _gameDuration;
}

// --- combos --------------------------------------------------------------------------------------

std::optional<Currency> DayJudge::RewardForComboPoints(int comboRate, GameSettings::BonusType bonusType) {
    if (comboRate <= 0) return std::nullopt;
    const int step = bonusType == Bonus::HugeBurger ? 50 : 20;
    const int half = step / 2;
    // Whole steps are tested first because they are multiples of the half step too. With a step of
    // 20, a combo of 10 pays (1 - 0) * 100 = 100 coins, 20 pays 1 gem, 30 pays (3 - 1) * 100 = 200
    // coins and 40 pays 2 gems.
    if (comboRate % step == 0) return Currency(comboRate / step, Currency::HARD_CURRENCY);
    if (comboRate % half == 0)
        return Currency((comboRate / half - comboRate / step) * 100, Currency::SOFT_CURRENCY);
    return std::nullopt;
}

std::optional<Currency> DayJudge::RewardForComboPoints(int comboRate) const {
    return RewardForComboPoints(comboRate, BonusType());
}

void DayJudge::UpdateMaxComboPoints(int newValue) {
    _maxUsualComboPoints = std::max(_maxUsualComboPoints, newValue);
}

float DayJudge::ComboRatePercent() const {
    // A combo of 5 or less gives 0, 10 gives 0.2, and 30 or more gives 1.
    return Mathf::Clamp01(static_cast<float>(_comboRate - 5) / 25.0f);
}

// --- reading -------------------------------------------------------------------------------------

ResultData DayJudge::BuildResultData() const {
    ResultData r;
    r.successfulCount = _successfulIngredients.GetTotalCount();
    r.failedCount = _failedIngredients.GetTotalCount();
    r.comboPoints = _maxUsualComboPoints;
    r.softCurrency = _softCurrency;
    r.hardCurrency = _hardCurrency;
    r.successfulIngredients = _successfulIngredients;
    r.failedIngredients = _failedIngredients;
    r.happyCount = _happyRabbitsCount;
    r.normalCount = _normalRabbitsCount;
    r.sadCount = _sadRabbitsCount;
    // Set on every kind of day, so it speaks of a boss only together with sessionType.
    r.isBossDefeated = _sadRabbitsCount == 0;
    r.sessionType = SessionType();
    r.bonusType = BonusType();
    return r;
}

DayJudge::Snapshot DayJudge::TakeSnapshot() const {
    Snapshot s;
    s.time = _time;
    s.comboRate = _comboRate;
    s.maxComboPoints = _maxUsualComboPoints;
    s.failCount = _failCount;
    s.softCurrency = _softCurrency;
    s.hardCurrency = _hardCurrency;
    s.happyCount = _happyRabbitsCount;
    s.normalCount = _normalRabbitsCount;
    s.sadCount = _sadRabbitsCount;
    // Only totals are kept, so two states that differ just in which ingredients were tapped
    // compare as equal.
    s.successfulCount = _successfulIngredients.GetTotalCount();
    s.failedCount = _failedIngredients.GetTotalCount();
    s.judgedTapCount = _judgedTapCount;
    s.customerCount = _customerCount;
    s.isTimeOver = _isTimeOver;
    s.isTimerActive = _isTimerActive;
    s.isPopupShown = _isPopupShown;
    return s;
}

std::uint64_t DayJudge::Snapshot::Hash() const {
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&h](std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    };
    // Hashing the bits means a replay must reach exactly the same float, not merely a close one.
    mix(std::bit_cast<std::uint32_t>(time));
    // The order is part of the hash, so moving or adding a field changes every stored value. The
    // cast to 32 bits first keeps a negative count from filling the upper half with ones.
    for (int v : {comboRate, maxComboPoints, failCount, softCurrency, hardCurrency, happyCount, normalCount,
                  sadCount, successfulCount, failedCount, judgedTapCount, customerCount})
        mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)));
    // Each flag has its own bit, so different combinations never mix in the same number.
    mix((isTimeOver ? 1u : 0u) | (isTimerActive ? 2u : 0u) | (isPopupShown ? 4u : 0u));
    return h;
}

}  // namespace sc
