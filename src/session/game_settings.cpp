/*
 * Chooses the kind of the next day and turns it into queues, timings and feature flags that the
 * rest of play reads. PrepareForNextSession makes the choice and hands it to Initialize, which
 * settles the scheme list first because the current scheme and its cloud queue are drawn from it.
 * Requirement and cloud queues are rebuilt on each preparation, size and pattern queues only under
 * a condition, and the two percent queues are filled once in the constructor. The drawing methods
 * then take one value per call from these queues.
 */
#include "session/game_settings.h"

#include <algorithm>
#include <cmath>

#include "persistence/global_settings.h"
#include "platform/core/log.h"

namespace sc {

// Indexed by level: how many days must pass without a bonus before one is due. At level 5 the
// entry is 2, so a count of 1 still gives a usual day and a count of 2 gives the bonus.
const std::vector<int> GameSettings::SESSIONS_PER_BONUS_LEVEL{1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2};

// Walked cyclically by the bonus index, with HugeBurger at each even position. Index 13 wraps to 3
// and gives OneButton. MovingButtons is absent because it is paired with boss days.
const std::vector<GameSettings::BonusType> GameSettings::BONUS_LEVEL_TYPE_LIST{
    BonusType::HugeBurger, BonusType::ShuffledButtons, BonusType::HugeBurger, BonusType::OneButton,
    BonusType::HugeBurger, BonusType::TwoButtons,      BonusType::HugeBurger, BonusType::IngredientDay,
    BonusType::HugeBurger, BonusType::TwoButtons};

namespace {
// Index into a cyclic list; stays inside it for any counter.
int Wrap(int index, int count) {
    // In C++ the remainder keeps the sign of the dividend, so -1 % 10 is -1 and needs the shift to
    // become 9. The count must not be zero.
    const int m = index % count;
    return m < 0 ? m + count : m;
}
}  // namespace

// Negative entries in the first queue are not shares but factors of the level progress, resolved
// in NextUniqueIngredientPercent.
GameSettings::GameSettings()
    : _uniqueIngredientPercentQueue({0.0f, 0.33f, 0.5f, 0.67f, 1.0f, -0.5f, -0.5f, -1.0f, -1.0f, -2.0f, -2.0f}, 1,
                                    true, true),
      _appearenceSwitchingPercentMultiplier({0.5f, 0.75f, 1.0f}, 1, true, true) {}

// The counters are only read here, so advancing them stays with the caller.
void GameSettings::PrepareForNextSession(bool isBossFightAvailable, int sessionsWithoutBonusLevel,
                                         int bonusLevelIndex, int level, float levelProgress, int globalLevel,
                                         float globalLevelProgress, int locationId, int featureSchemeIndex) {
    Type type;
    BonusType bonus;
    // The clamp lets levels above the table use its last entry and negative levels its first.
    const int perBonus = SESSIONS_PER_BONUS_LEVEL[static_cast<size_t>(
        std::clamp(level, 0, static_cast<int>(SESSIONS_PER_BONUS_LEVEL.size()) - 1))];
    // A boss fight wins over a bonus that is due on the same day.
    if (isBossFightAvailable) {
        type = Type::Boss;
        bonus = BonusType::MovingButtons;
    } else if (sessionsWithoutBonusLevel < perBonus) {
        type = Type::Usual;
        bonus = BonusType::None;
    } else {
        type = Type::Bonus;
        bonus = BONUS_LEVEL_TYPE_LIST[static_cast<size_t>(
            Wrap(bonusLevelIndex, static_cast<int>(BONUS_LEVEL_TYPE_LIST.size())))];
    }
    // Has to run before the log line, which prints the scheme chosen inside it.
    Initialize(type, bonus, level, levelProgress, globalLevel, globalLevelProgress, locationId, featureSchemeIndex);
    // Levels are logged counting from one: level 4 with progress 0.256 reads "level: 5 (26%)".
    Log::Info(std::string("type: ") + TypeName(type) + " | bonus: " + BonusTypeName(bonus) +
              " | level: " + std::to_string(level + 1) + " (" +
              std::to_string(Utility::RoundHalfEven(levelProgress * 100.0f)) +
              "%) | global level: " + std::to_string(globalLevel + 1) + " (" +
              std::to_string(Utility::RoundHalfEven(globalLevelProgress * 100.0f)) +
              "%) | featureSchemeIndex: " + std::to_string(featureSchemeIndex) + " | " +
              _featureScheme.ToString());
}

void GameSettings::Initialize(Type sessionType, BonusType bonusType, int level, float levelProgress,
                              int globalLevel, float /*globalLevelProgress*/, int /*locationId*/,
                              int featureSchemeIndex) {
    _currentLevelProgress = levelProgress;
    // Must come before SetFeatureSchemeAndCloudRequirementQueue, which indexes the list prepared
    // here.
    InitializeFeatureSchemeList(globalLevel, featureSchemeIndex);
    // Consecutive usual days on one level keep their size and pattern cycles.
    if (level != _initializedLevel || sessionType == Type::Bonus || sessionType != _initializedSessionType) {
        // A bonus day rebuilds even after another bonus, because the bonus type decides the sizes
        // and patterns but is not part of the comparison.
        _recipeSizeQueue = GetRecipeSizeQueue(sessionType, bonusType, level);
        _recipePatternsQueue = GetRecipePatternsQueue(sessionType, bonusType, level);
    }
    // Depends on the global level, which the condition above does not compare, so it is rebuilt
    // each time.
    _requirementCountQueue = GetRequirementCountQueue(sessionType, bonusType, levelProgress, globalLevel, 0.0f);
    SetFeatureSchemeAndCloudRequirementQueue(sessionType, bonusType, globalLevel);
    SetAppearenceSwitchingParams(sessionType, level, globalLevel);
    GetGameDurationAndOnActionBonusTime(sessionType, bonusType, level);
    MaxFailCount = GetMaxFailCount(sessionType, bonusType, level);
    _initializedSessionBonusType = bonusType;
    MovingButtonsSpeed = 100.0f;
    AvailableIdsRepeatCount = 1;
    ShuffleAvailableIdsOnInit = true;
    // Recorded only after the comparison above; set earlier, a new level would look already
    // initialized and keep the old queues.
    _initializedLevel = level;
    _initializedSessionType = sessionType;
    SessionType = sessionType;
    SessionBonusType = bonusType;
}

int GameSettings::NextRecipeSize() { return _recipeSizeQueue.Empty() ? 0 : _recipeSizeQueue.GetNext(); }

int GameSettings::NextRequirementCount() {
    return _requirementCountQueue.Empty() ? 0 : _requirementCountQueue.GetNext();
}

// Returns null when the queue is empty, as it is for a level outside the pattern tables, so
// callers must check.
RecipePatternPtr GameSettings::RecipePattern() {
    return _recipePatternsQueue.Empty() ? nullptr : _recipePatternsQueue.GetNext();
}

int GameSettings::NextCloudRequirementType() {
    return _cloudRequirementQueue.Empty() ? 0 : _cloudRequirementQueue.GetNext();
}

float GameSettings::AppearenceSwitchingPercent() {
    return _appearenceSwitchingPercent * _appearenceSwitchingPercentMultiplier.GetNext();
}

float GameSettings::NextUniqueIngredientPercent() {
    // Returns before drawing, so bonus and boss days leave the queue's position where it was.
    if (SessionType != Type::Usual) return 1.0f;
    const float v = _uniqueIngredientPercentQueue.GetNext();
    // With progress 0.6, an entry of -0.5 gives 0.3, while -2.0 gives 1.2 and is clamped to 1.
    return v >= 0.0f ? v : Utility::Clamp01(-v * _currentLevelProgress);
}

int GameSettings::GetMaxFailCount(Type, BonusType, int) { return 2; }

void GameSettings::GetGameDurationAndOnActionBonusTime(Type sessionType, BonusType bonusType, int level) {
    // Grows evenly from 10 at level 0 to 60 at level 9 and stays there.
    const float base = 10.0f + 50.0f * Utility::Clamp01(static_cast<float>(level) / 9.0f);
    // Cleared first because the instance is reused and a boss day's value would otherwise carry
    // over.
    OnActionBonusTime = 0.0f;
    switch (sessionType) {
        case Type::Usual: GameDuration = base; break;
        case Type::Bonus:
            // At level 9, where the base is 60, OneButton gets 30 and HugeBurger 75.
            if (bonusType == BonusType::OneButton)
                GameDuration = base * 0.5f;
            else if (bonusType == BonusType::HugeBurger)
                GameDuration = base * 1.25f;
            else
                GameDuration = base;
            break;
        case Type::Boss:
            // A boss day starts from the same short duration at each level; difficulty comes from
            // the bonus time, which shrinks as the level rises.
            GameDuration = 10.0f;
            OnActionBonusTime = level <= 0 ? 2.0f : (level == 1 ? 1.5f : 1.1f);
            break;
    }
}

void GameSettings::SetAppearenceSwitchingParams(Type sessionType, int level, int globalLevel) {
    const float c1 = Utility::Clamp01(static_cast<float>(level + 1) / 10.0f);
    // Half the weight comes from the level, half from the global level climbing from 3 to 6. Level
    // 4 with global level 4 gives 0.25 + 0.17, about 0.42.
    const float c2 =
        Utility::Clamp01(0.5f * c1 + 0.5f * Utility::Clamp01(static_cast<float>(globalLevel - 3) / 3.0f));
    const bool boss = sessionType == Type::Boss;
    // With that 0.42 the share is about 0.41, or 0.61 for a boss; the highest possible value is
    // 0.9.
    _appearenceSwitchingPercent = 0.2f + 0.5f * c2 + (boss ? 0.2f : 0.0f);
    SkinnedHiddenRatio = 0.5f;
    SkinnedQuantity = Utility::RoundHalfEven(3.0f * c2) + (boss ? 4 : 2);
    HiddenSwitchingRate = 1;
    SkinnedSwitchingRate = 1;
}

void GameSettings::InitializeFeatureSchemeList(int globalLevel, int featureSchemeIndex) {
    // Rebuilding only on a new global level preserves the shuffled order between days of the same
    // one.
    if (globalLevel != _initializedGlobalLevel) {
        _initializedGlobalLevel = globalLevel;
        _isFeatureSchemeListExtended = false;
        _featureSchemeList = GetFeatureSchemeList(globalLevel);
    }
    _featureSchemeIndex = featureSchemeIndex;
    // With three schemes, index 3 is the first to trigger this. The flag limits it to once per
    // global level, so later indices walk a stable order. The cast keeps the comparison signed.
    if (featureSchemeIndex >= static_cast<int>(_featureSchemeList.size()) && !_isFeatureSchemeListExtended) {
        _isFeatureSchemeListExtended = true;
        GetExtendedFeatureSchemeList(_featureSchemeList, globalLevel);
    }
}

std::vector<std::shared_ptr<FeatureScheme>>& GameSettings::GetExtendedFeatureSchemeList(
    std::vector<std::shared_ptr<sc::FeatureScheme>>& featureSchemes, int /*globalLevel*/) {
    Utility::Shuffle(featureSchemes, true);
    return featureSchemes;
}

void GameSettings::SetFeatureSchemeAndCloudRequirementQueue(Type sessionType, BonusType, int globalLevel) {
    using F = FeatureScheme::Feature;
    // Working on a copy keeps the list's schemes as they are.
    auto listScheme = [&]() {
        // Global levels without a table row have no schemes, and play with every feature off.
        if (_featureSchemeList.empty()) return sc::FeatureScheme();
        return sc::FeatureScheme(*_featureSchemeList[static_cast<size_t>(
            Wrap(_featureSchemeIndex, static_cast<int>(_featureSchemeList.size())))]);
    };
    switch (sessionType) {
        case Type::Usual:
            _featureScheme = listScheme();
            _cloudRequirementQueue = _featureScheme.GetActiveCloudRequirements(2);
            break;
        case Type::Bonus:
            _featureScheme = listScheme();
            // These flags must be cleared before the cloud queue is requested, since its kinds
            // follow from the active features.
            _featureScheme.SetFeatureEnabled(F::ADD, false);
            _featureScheme.SetFeatureEnabled(F::SKINNED, false);
            _featureScheme.SetFeatureEnabled(F::HIDDEN, false);
            _cloudRequirementQueue = _featureScheme.GetActiveCloudRequirements(2);
            break;
        case Type::Boss: {
            // Only the features whose tutorials the player has seen (met strictly in order).
            int shown = 0;
            const auto& flags = GlobalSettings::IS_TUTORIAL_SHOWN;
            // The first two tutorial flags do not count towards features.
            for (size_t i = 2; i < flags.size(); ++i)
                if (flags[i]) ++shown;
            // With three counted tutorials and global level 5, n is 3: MULTIPLY, REMOVE and
            // SKINNED go on, then SKINNED is cleared below.
            const int n = std::clamp(globalLevel, 0, std::min(shown, FeatureScheme::FEATURE_COUNT));
            Log::Info("*** BOSS! shownTutors: " + std::to_string(shown) + " | " + std::to_string(n));
            _featureScheme = sc::FeatureScheme();
            for (int i = 0; i < n; ++i) _featureScheme.SetFeatureEnabled(i, true);
            _featureScheme.SetFeatureEnabled(F::ADD, false);
            _featureScheme.SetFeatureEnabled(F::SKINNED, false);
            _featureScheme.SetFeatureEnabled(F::HIDDEN, false);
            _cloudRequirementQueue = _featureScheme.GetActiveCloudRequirements(1);
            break;
        }
    }
}

const char* GameSettings::TypeName(Type type) {
    switch (type) {
        case Type::Usual: return "Usual";
        case Type::Bonus: return "Bonus";
        case Type::Boss: return "Boss";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "Usual";
}

const char* GameSettings::BonusTypeName(BonusType type) {
    switch (type) {
        case BonusType::None: return "None";
        case BonusType::HugeBurger: return "HugeBurger";
        case BonusType::IngredientDay: return "IngredientDay";
        case BonusType::ShuffledButtons: return "ShuffledButtons";
        case BonusType::TwoButtons: return "TwoButtons";
        case BonusType::OneButton: return "OneButton";
        case BonusType::MovingButtons: return "MovingButtons";
    }
    return "None";
}

std::optional<GameSettings::BonusType> GameSettings::BonusTypeFromName(const std::string& name) {
    // Relies on the enum values running from 0 without gaps and on MovingButtons being the last.
    // The text "None" yields BonusType::None, which is different from the empty result for an
    // unknown name.
    for (int i = 0; i <= static_cast<int>(BonusType::MovingButtons); ++i) {
        const auto t = static_cast<BonusType>(i);
        if (name == BonusTypeName(t)) return t;
    }
    return std::nullopt;
}

}  // namespace sc
