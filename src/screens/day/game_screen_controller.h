#pragma once
// One day of the game on the play screen: it takes the day's rule set from the account, serves
// customers one after another (each with a fresh recipe), hands every ingredient tap and the
// clock to the day's judge (session/day_judge.h, which keeps the rules, the combo, the fails and
// the day's income) and turns its verdicts into what the player sees: the scroll, plate,
// clouds, rabbits, buttons and the HUD. At the end it reports the day to the account and leaves
// through the result popups.
#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "characters/rabbits_session.h"
#include "persistence/account_data_to_save.h"
#include "persistence/currency.h"
#include "persistence/ingredient_data.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/tween/tween_tag.h"
#include "progression/additional_quest_data.h"
#include "screens/day/daily_session.h"
#include "screens/day/session_results.h"
#include "session/day_judge.h"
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
    // The one on screen, or nullptr.
    static GameScreenController* Instance() { return _instance; }
    static constexpr float COMBO_TIME_THRESHOLD = DayJudge::COMBO_TIME_THRESHOLD;
    static constexpr float TIME_OVER_IDLE_LIMIT = DayJudge::TIME_OVER_IDLE_LIMIT;

    // What the day ended with, handed to whoever shows it (the result popups by default).
    using DayReport = SessionResults::DayReport;
    // Replaces the popups and the way home after a day was reported (the simulator's days).
    static inline std::function<void(const DayReport&)> DayReported;
    // Every day reported, before the popups or DayReported (the day recorder).
    static inline Event<const DayReport&> DayEnded;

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
    // The daily challenge's date when this day is one.
    std::optional<DailyDate> DailyChallengeDate() const {
        return _daily ? std::optional<DailyDate>(_daily->date) : std::nullopt;
    }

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
                       std::vector<std::optional<SkinnedAppearenceSwitchingData>> skinned = {}) {
        _recipeGenerator.SetNextRecipe(std::move(recipe), std::move(cloudRequirements), std::move(hidden),
                                       std::move(skinned));
    }
    void NewRecipe();
    void OnRecipeCompleted(bool isRecipeFailed);
    void FinishGame();
    // Puts the day's HUD away once it is over.
    void HideHud();
    void OnTimeIsOver();

    void RunEntranceAnimation(const CloudRequirementList& cloudRequirements);
    void CompleteEntranceAnimation() override;
    void RunPrepareForExitAnimation(bool isRecipeFailed, int failCount);

    // Coins at every half step of a combo, gems at every step (20, or 50 on a huge-burger day).
    std::optional<Currency> GetRewardForComboPoints(int comboRate) const {
        return _judge.RewardForComboPoints(comboRate);
    }
    static std::optional<Currency> GetRewardForComboPoints(int comboRate, GameSettings::BonusType bonusType) {
        return DayJudge::RewardForComboPoints(comboRate, bonusType);
    }
    void UpdateMaxComboPoints(int newValue) { _judge.UpdateMaxComboPoints(newValue); }
    float ComboRatePercent() const override { return _judge.ComboRatePercent(); }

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
    // The plate divides by the size minus one.
    int InitialRecipeSize() const override { return std::max(2, InitialRecipeSizeValue); }

    // Timer state.
    bool IsTimeOver() const { return _judge.IsTimeOver(); }
    bool IsTimerActive() const { return _judge.IsTimerActive(); }
    void SetIsTimerActive(bool active);
    bool IsPopupShown() const { return _judge.IsPopupShown(); }
    void SetIsPopupShown(bool shown);
    float Time() const { return _judge.Time(); }
    void SetTime(float time) { _judge.SetTime(time); }
    float GameDuration() const { return _judge.GameDuration(); }

    // Read-only views (the HUD's tests, the bot, the developer panel).
    bool IsInputAllowed() const { return _isInputAllowed; }
    const std::deque<ExtendedRecipeItem>& ExtendedRecipe() const { return _recipeGenerator.ExtendedRecipe(); }
    const CloudRequirementList& CloudRequirements() const { return _recipeGenerator.CloudRequirements(); }
    const std::vector<int>& Recipe() const { return _recipeGenerator.Recipe(); }
    RecipeGenerator& Generator() { return _recipeGenerator; }
    int ComboRate() const { return _judge.ComboRate(); }
    int MaxComboPoints() const { return _judge.MaxComboPoints(); }
    int FailCount() const { return _judge.FailCount(); }
    int MaxFailCount() const { return _judge.MaxFailCount(); }
    int SoftCurrency() const { return _judge.SoftCurrency(); }
    int HardCurrency() const { return _judge.HardCurrency(); }
    int HappyCount() const { return _judge.HappyCount(); }
    int NormalCount() const { return _judge.NormalCount(); }
    int SadCount() const { return _judge.SadCount(); }
    const DictionaryCounter& SuccessfulIngredients() const { return _judge.SuccessfulIngredients(); }
    const DictionaryCounter& FailedIngredients() const { return _judge.FailedIngredients(); }
    const AdditionalQuestData& QuestData() const { return _additionalQuestData; }
    // Customers served so far (entered the play screen), and taps judged.
    int CustomerCount() const { return _judge.CustomerCount(); }
    int JudgedTapCount() const { return _judge.JudgedTapCount(); }
    bool IsFinished() const { return _isFinished; }
    // The day's outcome as the finish sequence builds it.
    ResultData BuildResultData() const { return _judge.BuildResultData(); }
    // The rules of the day and their counters (a replay reads its snapshot every frame).
    const DayJudge& Judge() const { return _judge; }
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
    // Losing the focus or minimising the window in the middle of a day pauses it as the
    // pause button does, so coming back finds the pause popup rather than a running clock.
    void OnApplicationPause(bool paused) override;

private:
    static inline GameScreenController* _instance = nullptr;
    // Shows what the judge found: the combo, the fail, the rabbit's reaction, the ingredients.
    void ShowTapVerdict(const DayJudge::TapVerdict& verdict, int pressedId);
    void ShowNextOutline();
    void UpdateSpecialButtons(int nextId, bool setTheFirstOne);
    TweenTag Tag() const { return TweenTag(GetInstanceID(), "_DAY"); }
    // Stops the day's clock while a popup is open: the popup's close callback starts it again.
    std::function<void()> ClockStoppedUntilClosed();

    Handle<Location> _location;
    Handle<RecipeScroll> _scrollListened;
    Handle<AnimatedButton> _pauseListened, _helpListened;
    GameSettings* _gameSettings = nullptr;
    GameSettings _ownSettings;  // without an account (tests, tools), and the daily's
    // The daily challenge being played, its recipes' own random stream and its ingredients.
    std::optional<DailySession::Armed> _daily;
    std::optional<RandomGenerator::State> _dailyRandom;
    std::vector<IngredientData> _dailyIngredients;
    RecipeGenerator _recipeGenerator;
    DayJudge _judge;

    bool _gameSpeedApplied = false;
    void ApplyGameSpeed();
    AdditionalQuestData _additionalQuestData;
    ExtendedRecipeItem _firstExtendedRecipeItem;
    int _completeEntranceAnimationStage = 0;
    bool _isInputAllowed = false;
    bool _isFinished = false;
};

}  // namespace sc
