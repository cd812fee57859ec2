#pragma once
// The rule set of the next day: its kind, length, fail limit, and the endless queues that
// recipe sizes, patterns, requirement counts and cloud kinds are drawn from. One instance lives
// for the whole run, so queues that survive a preparation carry their position to the next day.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "session/endless_queue.h"
#include "session/feature_scheme.h"
#include "session/recipe_pattern.h"

namespace sc {

class GameSettings {
public:
    enum class Type { Usual = 0, Bonus = 1, Boss = 2 };
    // Values must stay contiguous from 0, because BonusTypeFromName finds a name by counting
    // through them.
    enum class BonusType {
        None = 0,
        HugeBurger = 1,
        IngredientDay = 2,
        ShuffledButtons = 3,
        TwoButtons = 4,
        OneButton = 5,
        MovingButtons = 6
    };

    static const std::vector<int> SESSIONS_PER_BONUS_LEVEL;
    static const std::vector<BonusType> BONUS_LEVEL_TYPE_LIST;

    GameSettings();

    void PrepareForNextSession(bool isBossFightAvailable, int sessionsWithoutBonusLevel, int bonusLevelIndex,
                               int level, float levelProgress, int globalLevel, float globalLevelProgress,
                               int locationId, int featureSchemeIndex);
    // Takes the type and bonus as given, with no check that they belong together, and skips the
    // log line.
    void Initialize(Type sessionType, BonusType bonusType, int level, float levelProgress, int globalLevel,
                    float globalLevelProgress, int locationId, int featureSchemeIndex);

    // Returns 0 when no sizes are queued, which is also the state before the first preparation.
    int NextRecipeSize();
    int NextRequirementCount();
    RecipePatternPtr RecipePattern();
    int NextCloudRequirementType();
    int CloudRequirementQueueSize() const { return _cloudRequirementQueue.Count(); }
    // Inside this class the plain name FeatureScheme means this method, so the type has to be
    // written sc::FeatureScheme. The reference shows the new scheme after the next Initialize.
    const sc::FeatureScheme& FeatureScheme() const { return _featureScheme; }
    // Base share times the next multiplier: every read consumes one.
    float AppearenceSwitchingPercent();
    // Lasts only until the next Initialize, which computes the share again.
    void SetAppearenceSwitchingPercent(float value) { _appearenceSwitchingPercent = value; }
    float BaseAppearenceSwitchingPercent() const { return _appearenceSwitchingPercent; }
    // Draws from its queue on usual days only; other days get 1.
    float NextUniqueIngredientPercent();
    // The account's level progress as NextUniqueIngredientPercent reads it; Initialize stores
    // the value it is given, the account may refresh it.
    void SetCurrentLevelProgress(float progress) { _currentLevelProgress = progress; }

    static int GetMaxFailCount(Type sessionType, BonusType bonusType, int level);
    // Returns nothing despite the name: the results land in GameDuration and OnActionBonusTime.
    void GetGameDurationAndOnActionBonusTime(Type sessionType, BonusType bonusType, int level);
    void SetAppearenceSwitchingParams(Type sessionType, int level, int globalLevel);

    // Tables (game_settings_tables.cpp).
    static std::vector<std::shared_ptr<sc::FeatureScheme>> GetFeatureSchemeList(int globalLevel);
    // Works on the vector passed in and returns that same vector, not a copy.
    static std::vector<std::shared_ptr<sc::FeatureScheme>>& GetExtendedFeatureSchemeList(
        std::vector<std::shared_ptr<sc::FeatureScheme>>& featureSchemes, int globalLevel);
    // Call before SetFeatureSchemeAndCloudRequirementQueue, which reads the list and index stored
    // here.
    void InitializeFeatureSchemeList(int globalLevel, int featureSchemeIndex);
    void SetFeatureSchemeAndCloudRequirementQueue(Type sessionType, BonusType bonusType, int globalLevel);
    static EndlessQueue<int> GetRequirementCountQueue(Type sessionType, BonusType bonusType, float levelProgress,
                                                      int globalLevel, float globalLevelProgress);
    static EndlessQueue<int> GetRecipeSizeQueue(Type sessionType, BonusType bonusType, int level);
    // Dispatches to the three builders below; only HugeBurger days use the bonus one.
    static EndlessQueue<RecipePatternPtr> GetRecipePatternsQueue(Type sessionType, BonusType bonusType, int level);
    static EndlessQueue<RecipePatternPtr> GetUsualRecipePatternsQueue(int level);
    static EndlessQueue<RecipePatternPtr> GetBonusRecipePatternsQueue(int level);
    static EndlessQueue<RecipePatternPtr> GetBossRecipePatternsQueue(int level);

    static const char* TypeName(Type type);
    static const char* BonusTypeName(BonusType type);
    // Matches the exact spelling given by BonusTypeName, and is empty for anything else.
    static std::optional<BonusType> BonusTypeFromName(const std::string& name);

    // Read-only views for tools and tests.
    const EndlessQueue<int>& RecipeSizeQueue() const { return _recipeSizeQueue; }
    const EndlessQueue<RecipePatternPtr>& RecipePatternsQueue() const { return _recipePatternsQueue; }
    const EndlessQueue<int>& RequirementCountQueue() const { return _requirementCountQueue; }
    const EndlessQueue<int>& CloudRequirementQueue() const { return _cloudRequirementQueue; }
    // Shows the current order, which can change once the index runs past the end.
    const std::vector<std::shared_ptr<sc::FeatureScheme>>& FeatureSchemeList() const { return _featureSchemeList; }
    // The index as it was passed in, not wrapped, so it can exceed the list's size.
    int FeatureSchemeIndex() const { return _featureSchemeIndex; }
    bool IsFeatureSchemeListExtended() const { return _isFeatureSchemeListExtended; }

    // The whole rule set as bytes: its queues carry their place from one day to the next, so a
    // recorded day keeps the rule set it started from. Decode refuses what Encode did not write.
    std::vector<std::uint8_t> EncodeState() const;
    bool DecodeState(const std::vector<std::uint8_t>& bytes, std::string* why = nullptr);

    // From here to the private part, the defaults hold until Initialize writes the day's values.
    Type SessionType = Type::Usual;
    BonusType SessionBonusType = BonusType::None;
    float SkinnedHiddenRatio = 0.5f;
    int HiddenSwitchingRate = 1;
    int SkinnedSwitchingRate = 1;
    int SkinnedQuantity = 0;
    float GameDuration = 0.0f;
    float OnActionBonusTime = 0.0f;
    int MaxFailCount = 2;
    float MovingButtonsSpeed = 100.0f;
    int AvailableIdsRepeatCount = 1;
    bool ShuffleAvailableIdsOnInit = true;

private:
    EndlessQueue<int> _recipeSizeQueue;
    EndlessQueue<RecipePatternPtr> _recipePatternsQueue;
    EndlessQueue<int> _requirementCountQueue;
    EndlessQueue<int> _cloudRequirementQueue;
    std::vector<std::shared_ptr<sc::FeatureScheme>> _featureSchemeList;
    int _featureSchemeIndex = 0;
    bool _isFeatureSchemeListExtended = false;
    // A private copy of the list's entry, so switching features off for a bonus leaves the shared
    // scheme intact.
    sc::FeatureScheme _featureScheme;
    // Filled only in the constructor, so its position carries on across days and levels.
    EndlessQueue<float> _uniqueIngredientPercentQueue;
    float _appearenceSwitchingPercent = 0.0f;
    EndlessQueue<float> _appearenceSwitchingPercentMultiplier;
    float _currentLevelProgress = 0.0f;
    // Minus one stands for nothing initialized yet, so the first real level is seen as new and
    // builds its data.
    int _initializedGlobalLevel = -1;
    int _initializedLevel = -1;
    Type _initializedSessionType = Type::Usual;
    BonusType _initializedSessionBonusType = BonusType::None;
};

inline std::string ToText(GameSettings::Type t) { return GameSettings::TypeName(t); }
inline std::string ToText(GameSettings::BonusType t) { return GameSettings::BonusTypeName(t); }

}  // namespace sc
