#pragma once
// One day of the game on the play screen: it takes the day's rule set from the account, serves
// customers one after another (each with a fresh recipe), judges every ingredient tap against
// the next item to tap, keeps the fails, the combo and the day's coin and gem income, runs the
// day's timer, decides how each customer leaves, and at the end reports the day to the account
// and leaves through the result popups. It alone knows the rules of a tap; the scroll, plate,
// clouds, rabbits, buttons and the HUD are driven by it.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "characters/rabbits_session.h"
#include "persistence/account_data_to_save.h"
#include "persistence/currency.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween_tag.h"
#include "progression/additional_quest_data.h"
#include "session/dictionary_counter.h"
#include "session/extended_recipe_item.h"
#include "session/game_settings.h"
#include "session/recipe_generator.h"
#include "session/result_data.h"
#include "session/reward_data.h"

namespace sc {

class AnimatedButton;
class BonusDaySigns;
class CameraController;
class ComboCanvasController;
class DayLabelController;
class FailEdgeEffect;
class GameScreenProgressBarController;
class Ingredient;
class IngredientButton;
class IngredientPanel;
class Plate;
class RabbitsController;
class RecipeScroll;
class Location;

class GameScreenController : public Behaviour, public RabbitsSession {
public:
    static inline GameScreenController* Instance = nullptr;
    static constexpr float COMBO_TIME_THRESHOLD = 2.0f;
    // Seconds without a tap after the time is over that fail the customer still waiting.
    static constexpr float TIME_OVER_IDLE_LIMIT = 10.0f;

    // What the day ended with, handed to whoever shows it (the result popups by default).
    struct DayReport {
        ResultData result;
        RewardData reward;
        AccountDataToSave previousAccountState;
        std::string unlockedIngredient;
        int locationId = 0;
    };
    // Replaces the popups and the way home after a day was reported (the simulator's days).
    static inline std::function<void(const DayReport&)> DayReported;
    // Told of every day's report before its popups (the browser page's console line).
    static inline std::function<void(const DayReport&)> DayFinished;

    // Scene links.
    RecipeScroll* recipeScroll = nullptr;
    IngredientPanel* ingredientPanel = nullptr;
    Plate* plate = nullptr;
    RabbitsController* rabbitsController = nullptr;
    CameraController* cameraController = nullptr;
    DayLabelController* dayLabelController = nullptr;
    FailEdgeEffect* failEdgeEffect = nullptr;
    ComboCanvasController* comboCanvasController = nullptr;
    GameScreenProgressBarController* progressBarController = nullptr;
    BonusDaySigns* bonusDaySigns = nullptr;
    AnimatedButton* pauseButton = nullptr;
    AnimatedButton* helpButton = nullptr;
    // Where the place's scenery stands and the layer it is drawn on (behind the day).
    Vector3 sceneryPosition{0, 6.6f, 0};
    std::string scenerySortingLayer = "Background";
    // The scenery loaded for the day (stormy on a boss fight).
    Location* CurrentLocation() const;

    // The rule set the day was prepared with.
    GameSettings& CurrentGameSettings() { return *_gameSettings; }
    const GameSettings& CurrentGameSettings() const { return *_gameSettings; }

    // Button events.
    void OnIngredientButtonPressed(int id, IngredientButton* ingredientButton, bool isInPressedMode,
                                   bool isPressedMovedActivated);
    void OnIngredientButtonReleased(int id, IngredientButton* ingredientButton, bool isInPressedMode,
                                    bool isPressedMovedActivated);

    void NewGame(float gameDuration, int maxFailCount);
    // The next customer's recipe as given instead of generated (scripted days), with the looks
    // its items switch between if any (one entry per item).
    void SetNextRecipe(std::vector<int> recipe, CloudRequirementList cloudRequirements,
                       std::vector<std::optional<HiddenAppearenceSwitchingData>> hidden = {},
                       std::vector<std::optional<SkinnedAppearenceSwitchingData>> skinned = {});
    void NewRecipe();
    void OnRecipeCompleted(bool isRecipeFailed);
    void FinishGame();
    void OnTimeIsOver();

    void RunEntranceAnimation(const CloudRequirementList& cloudRequirements);
    void CompleteEntranceAnimation() override;
    void RunPrepareForExitAnimation(bool isRecipeFailed, int failCount);

    // Coins at every half step of a combo, gems at every step (20, or 50 on a huge-burger day).
    std::optional<Currency> GetRewardForComboPoints(int comboRate) const;
    static std::optional<Currency> GetRewardForComboPoints(int comboRate, GameSettings::BonusType bonusType);
    void UpdateMaxComboPoints(int newValue);
    float ComboRatePercent() const override;

    void UpdateTimeBar();
    void UpdateTimeBarParticles(bool isActive);

    void OnPauseButtonPressed();
    void OnHelpButtonPressed();
    void CheckAndShowTutorial();
    // The tutorial topic a customer would open now (-1: none), by the shown flags in order.
    int TutorialTopicToShow() const;

    // RabbitsSession.
    RecipeScroll* GetRecipeScroll() override { return recipeScroll; }
    void SetPlate(Plate* newPlate) override { plate = newPlate; }
    int InitialRecipeSize() const override;

    // Timer state.
    bool IsTimeOver() const { return _isTimeOver; }
    bool IsTimerActive() const { return _isTimerActive; }
    void SetIsTimerActive(bool active);
    bool IsPopupShown() const { return _isPopupShown; }
    void SetIsPopupShown(bool shown);
    float Time() const { return _time; }
    void SetTime(float time) { _time = time; }
    float GameDuration() const { return _gameDuration; }

    // Read-only views (the HUD's tests, the bot, the developer panel).
    bool IsInputAllowed() const { return _isInputAllowed; }
    const std::deque<ExtendedRecipeItem>& ExtendedRecipe() const { return _recipeGenerator.ExtendedRecipe(); }
    const CloudRequirementList& CloudRequirements() const { return _recipeGenerator.CloudRequirements(); }
    const std::vector<int>& Recipe() const { return _recipeGenerator.Recipe(); }
    RecipeGenerator& Generator() { return _recipeGenerator; }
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
    const AdditionalQuestData& QuestData() const { return _additionalQuestData; }
    // Customers served so far (entered the play screen), and taps judged.
    int CustomerCount() const { return _customerCount; }
    int JudgedTapCount() const { return _judgedTapCount; }
    bool IsFinished() const { return _isFinished; }
    // The day's outcome as the finish sequence builds it.
    ResultData BuildResultData() const;
    int IngredientDayIngredientId() const { return _recipeGenerator.IngredientDayIngredientId(); }

    int InitialRecipeSizeValue = 2;
    std::string DEBUG_LastRecipeDebugInfo;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // What a tap does to the ingredients (placed: handed to the plate).
    Ingredient* ApplyTapToIngredients(const ExtendedRecipeItem& item, int pressedId, bool isRight);
    Ingredient* NewCopyOfNext(int ingredientId, bool toPlate, bool mirrored);
    void ShowNextOutline();
    void UpdateSpecialButtons(int nextId, bool setTheFirstOne);
    TweenTag Tag() const { return TweenTag(GetInstanceID(), "_DAY"); }

    struct ScriptedRecipe {
        std::vector<int> recipe;
        CloudRequirementList cloudRequirements;
        std::vector<std::optional<HiddenAppearenceSwitchingData>> hidden;
        std::vector<std::optional<SkinnedAppearenceSwitchingData>> skinned;
    };
    std::optional<ScriptedRecipe> _nextRecipe;
    Handle<Location> _location;
    Handle<RecipeScroll> _scrollListened;
    Handle<AnimatedButton> _pauseListened, _helpListened;
    GameSettings* _gameSettings = nullptr;
    GameSettings _ownSettings;  // without an account (tests, tools)
    RecipeGenerator _recipeGenerator;

    float _time = 0, _gameDuration = 0;
    bool _isTimeOver = false, _isTimerActive = false, _isPopupShown = false;
    int _failCount = 0, _maxFailCount = 2;
    int _softCurrency = 0, _hardCurrency = 0;
    int _comboRate = 0;
    int _maxUsualComboPoints = 0;
    int _happyRabbitsCount = 0, _normalRabbitsCount = 0, _sadRabbitsCount = 0;
    DictionaryCounter _successfulIngredients, _failedIngredients;
    AdditionalQuestData _additionalQuestData;
    ExtendedRecipeItem _firstExtendedRecipeItem;
    float _previousActionTime = 0;
    int _previousExtendedIngredientId = -1;
    bool _isPreviousActionSuccessful = false, _isPreviousActionInPressedMode = false;
    bool _isPressedModeSaveUsed = false;
    int _sameRequirementIdCounter = 0, _lastRequirementId = -1;
    int _completeEntranceAnimationStage = 0;
    bool _isInputAllowed = false;
    bool _isFinished = false;
    int _customerCount = 0;
    int _judgedTapCount = 0;
};

}  // namespace sc
