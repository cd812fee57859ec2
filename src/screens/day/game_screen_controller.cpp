#include "screens/day/game_screen_controller.h"

#include <algorithm>
#include <cmath>

#include "audio/haptic_and_sound_manager.h"
#include "audio/music_manager.h"
#include "characters/rabbit.h"
#include "characters/rabbits_controller.h"
#include "persistence/data_manager.h"
#include "persistence/global_settings.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/skeleton/world_skeleton.h"
#include "platform/tween/tween.h"
#include "platform/ui/pointer_event_data.h"
#include "playfield/clouds_controller.h"
#include "playfield/ingredient.h"
#include "playfield/ingredient_button.h"
#include "playfield/ingredient_panel.h"
#include "playfield/plate.h"
#include "playfield/recipe_scroll.h"
#include "progression/account.h"
#include "progression/achievement_manager.h"
#include "screens/day/bonus_day_signs.h"
#include "screens/day/combo_canvas_controller.h"
#include "screens/day/day_label_controller.h"
#include "screens/day/fail_edge_effect.h"
#include "screens/day/game_screen_progress_bar_controller.h"
#include "screens/day/session_results.h"
#include "screens/dev_panel/dev_panel.h"
#include "screens/map/location.h"
#include "screens/map/location_manager.h"
#include "screens/popups/popup_manager.h"
#include "widgets/animated_button.h"
#include "widgets/camera_controller.h"

namespace sc {

namespace {

using Type = GameSettings::Type;
using Bonus = GameSettings::BonusType;
using Kind = CloudRequirement::Type;

const CloudRequirement* RequirementOf(const CloudRequirementList& reqs, int id) {
    if (id < 0 || id >= static_cast<int>(reqs.size())) return nullptr;
    return reqs[static_cast<size_t>(id)].get();
}

bool HasRequirement(const CloudRequirementList& reqs, Kind kind) {
    return std::any_of(reqs.begin(), reqs.end(), [kind](const auto& r) { return r && r->type == kind; });
}

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

// --- creation ------------------------------------------------------------------------------------

void GameScreenController::Awake() {
    Instance = this;
    Account* account = Account::Instance();
    // This read prepares the day.
    _gameSettings = account ? &account->GameSettings() : &_ownSettings;
    const bool isBoss = _gameSettings->SessionType == Type::Boss;

    // The place, in a storm for its boss; behind everything of the day.
    if (LocationManager* locations = LocationManager::Instance) {
        _location = locations->LoadLocation(account ? account->LocationId() : 0);
        if (Location* location = _location.Get()) {
            location->transform()->SetPosition(sceneryPosition);
            if (location->skeletonAnimation)
                location->skeletonAnimation->SetSortingLayerName(scenerySortingLayer);
            location->SetStormy(isBoss);
        }
    }

    if (rabbitsController) {
        rabbitsController->gameSettings = _gameSettings;
        rabbitsController->gameScreenController = this;
    }

    DataManager* data = DataManager::Instance();
    std::vector<int> unlocked;
    if (data) {
        for (IngredientData* d : data->GetIngredientDataList())
            if (d && !d->isLocked) unlocked.push_back(d->id);
        if (ingredientPanel) ingredientPanel->InitButtons(data->GetIngredientDataList(), *_gameSettings);
    }
    _recipeGenerator.SetLocationId(account ? account->LocationId() : 0);
    _recipeGenerator.SetUnlockedIngredients(unlocked);

    if (PopupManager::Instance) PopupManager::Instance->SetCamera(Camera::main());
}

Location* GameScreenController::CurrentLocation() const { return _location.Get(); }

void GameScreenController::OnEnable() {
    IngredientButton::IngredientButtonPressed.Add(this, [this](int id, IngredientButton* b, bool m, bool a) {
        OnIngredientButtonPressed(id, b, m, a);
    });
    IngredientButton::IngredientButtonReleased.Add(this, [this](int id, IngredientButton* b, bool m, bool a) {
        OnIngredientButtonReleased(id, b, m, a);
    });
    // Held by handles: when the screen goes, they may go first.
    _scrollListened = recipeScroll;
    _pauseListened = pauseButton;
    _helpListened = helpButton;
    if (recipeScroll)
        recipeScroll->EntranceAnimationCompleted.Add(this, [this] { CompleteEntranceAnimation(); });
    if (pauseButton) pauseButton->ButtonPressed.Add(this, [this] { OnPauseButtonPressed(); });
    if (helpButton) helpButton->ButtonPressed.Add(this, [this] { OnHelpButtonPressed(); });
    // The developer panel shows the open day's last recipe pattern.
    DevPanel::SetInfoTextProvider(
        [] { return Instance ? Instance->DEBUG_LastRecipeDebugInfo : std::string(); });
}

void GameScreenController::OnDisable() {
    IngredientButton::IngredientButtonPressed.Remove(this);
    IngredientButton::IngredientButtonReleased.Remove(this);
    if (RecipeScroll* s = _scrollListened.Get()) s->EntranceAnimationCompleted.Remove(this);
    if (AnimatedButton* b = _pauseListened.Get()) b->ButtonPressed.Remove(this);
    if (AnimatedButton* b = _helpListened.Get()) b->ButtonPressed.Remove(this);
    DevPanel::SetInfoTextProvider(nullptr);
}

void GameScreenController::OnDestroy() {
    Tweens::Kill(Tag());
    if (Instance == this) Instance = nullptr;
}

void GameScreenController::Start() {
    const GameSettings& s = *_gameSettings;
    if (cameraController && recipeScroll) {
        cameraController->SetTarget(recipeScroll->GetCameraTarget(), recipeScroll->GetCameraOffset());
        cameraController->isFollowingTarget = false;
    }
    if (ingredientPanel) ingredientPanel->SetAllButtonsInteractable(false);
    if (progressBarController) progressBarController->SetSessionType(s.SessionType);
    if (comboCanvasController) comboCanvasController->SetSessionType(s.SessionType);

    NewGame(s.GameDuration, s.MaxFailCount);

    if (s.SessionBonusType == Bonus::TwoButtons) UpdateSpecialButtons(-1, true);

    HapticAndSoundManager::ScreenEntrance();
    MusicManager::GameScreenEntrance(s.SessionType);

    Account* account = Account::Instance();
    const int dayNumber = (account ? account->DayNumber() : 0) + 1;
    if (dayLabelController)
        dayLabelController->Show(s.SessionType, s.SessionBonusType, dayNumber, IngredientDayIngredientId(),
                                 0.2f);
    if (bonusDaySigns) {
        // Once the banner has gone (it stays about labelCount x 0.3 + 1.7 s).
        bonusDaySigns->Show(s.SessionType, s.SessionBonusType, IngredientDayIngredientId(), 3.0f);
    }
    if (account && account->LocationId() == 0)
        AchievementManager::Instance().UpdateLocationAchievements(0, true);
}

// --- the day -------------------------------------------------------------------------------------

void GameScreenController::NewGame(float gameDuration, int maxFailCount) {
    _time = 0;
    _isTimeOver = false;
    SetIsTimerActive(false);
    _gameDuration = gameDuration;
    _maxFailCount = maxFailCount;
    _successfulIngredients = DictionaryCounter();
    _failedIngredients = DictionaryCounter();
    _softCurrency = _hardCurrency = 0;
    _maxUsualComboPoints = 0;
    _comboRate = 0;
    _happyRabbitsCount = _normalRabbitsCount = _sadRabbitsCount = 0;
    _additionalQuestData = AdditionalQuestData();
    _isFinished = false;
    if (progressBarController) progressBarController->UpdateValue(1);
    NewRecipe();
}

void GameScreenController::SetNextRecipe(std::vector<int> recipe, CloudRequirementList cloudRequirements,
                                         std::vector<std::optional<HiddenAppearenceSwitchingData>> hidden,
                                         std::vector<std::optional<SkinnedAppearenceSwitchingData>> skinned) {
    _nextRecipe = ScriptedRecipe{std::move(recipe), std::move(cloudRequirements), std::move(hidden), std::move(skinned)};
}

void GameScreenController::NewRecipe() {
    if (_nextRecipe) {
        _recipeGenerator.SetRecipe(_nextRecipe->recipe, _nextRecipe->cloudRequirements, _nextRecipe->hidden,
                                   _nextRecipe->skinned);
        _nextRecipe.reset();
    } else {
        _recipeGenerator.GenerateNewRecipe(*_gameSettings);
    }
    DEBUG_LastRecipeDebugInfo = _recipeGenerator.DEBUG_LastRecipeDebugInfo;
    const auto& recipe = _recipeGenerator.Recipe();
    const auto& reqs = _recipeGenerator.CloudRequirements();
    if (recipeScroll)
        recipeScroll->InitRecipe(recipe, _recipeGenerator.SkinnedSwitching(),
                                 _recipeGenerator.HiddenSwitching());
    auto& queue = _recipeGenerator.ExtendedRecipe();
    queue.clear();
    if (!recipe.empty())
        queue = RecipeGenerator::RecipeItemToExtendedRecipeItems(recipe.front(), reqs,
                                                                 static_cast<int>(recipe.size()));
    if (!queue.empty()) _firstExtendedRecipeItem = queue.front();
    _failCount = 0;
    InitialRecipeSizeValue = RecipeGenerator::GetRealRecipeSize(recipe, reqs);
    ++_customerCount;
    RunEntranceAnimation(reqs);
}

void GameScreenController::RunEntranceAnimation(const CloudRequirementList& cloudRequirements) {
    if (rabbitsController) rabbitsController->RunEntranceAnimation(cloudRequirements);
    if (recipeScroll) recipeScroll->StartRoutine(recipeScroll->RunShowAnimation(0.65f));
    _completeEntranceAnimationStage = 0;
    if (_gameSettings->SessionType == Type::Boss)
        Tweens::DelayedCall(0.5f, [] { HapticAndSoundManager::Bossfight(); }).SetId(Tag());
    if (_gameSettings->SessionBonusType == Bonus::ShuffledButtons && ingredientPanel)
        ingredientPanel->ShuffleButtons(1.33f);
}

void GameScreenController::CompleteEntranceAnimation() {
    ++_completeEntranceAnimationStage;
    // The customer and the scroll both have to be ready.
    if (_completeEntranceAnimationStage < 2) return;
    if (ingredientPanel) ingredientPanel->SetAllButtonsInteractable(true);
    _isInputAllowed = true;
    _previousActionTime = Time::time();
    SetIsTimerActive(true);
    if (recipeScroll) recipeScroll->ShowOutline();
    if (comboCanvasController) comboCanvasController->SetIsFadingOutAllowed(true);
    if (cameraController) {
        cameraController->isFollowingTarget = true;
        cameraController->SetMaxSpeed(0.33f);
    }
    CheckAndShowTutorial();
}

void GameScreenController::Update() {
    if (!_isTimerActive) return;
    if (!_isTimeOver && !_isPopupShown) {
        _time += Time::deltaTime();
        UpdateTimeBar();
        if (_time >= _gameDuration) {
            _isTimeOver = true;
            OnTimeIsOver();
        }
    }
    if (_isTimeOver && _isTimerActive && !_isPopupShown &&
        Time::time() - _previousActionTime > TIME_OVER_IDLE_LIMIT)
        OnRecipeCompleted(true);
}

void GameScreenController::OnTimeIsOver() {
    if (_gameSettings->SessionType == Type::Boss) OnRecipeCompleted(true);
    UpdateTimeBarParticles(false);
}

void GameScreenController::SetIsTimerActive(bool active) {
    _isTimerActive = active;
    UpdateTimeBarParticles(_isTimerActive && !_isPopupShown);
}

void GameScreenController::SetIsPopupShown(bool shown) {
    _isPopupShown = shown;
    UpdateTimeBarParticles(_isTimerActive && !_isPopupShown);
}

void GameScreenController::UpdateTimeBar() {
    if (!progressBarController || _gameDuration <= 0) return;
    progressBarController->UpdateValue((_gameDuration - _time) / _gameDuration);
}

void GameScreenController::UpdateTimeBarParticles(bool isActive) {
    if (progressBarController) progressBarController->SetParticlesEnabled(isActive);
}

// --- taps ----------------------------------------------------------------------------------------

void GameScreenController::OnIngredientButtonPressed(int id, IngredientButton* button, bool isInPressedMode,
                                                     bool isPressedMovedActivated) {
    auto& queue = _recipeGenerator.ExtendedRecipe();
    if (!recipeScroll || !recipeScroll->HasNextIngredient() || queue.empty() || !_isInputAllowed) {
        if (button) {
            PointerEventData e;
            button->OnPointerExit(e);
        }
        Log::Warning("No ingredients left!");
        return;
    }
    if (isInPressedMode) {
        if (isPressedMovedActivated) {
            _isPressedModeSaveUsed = false;
        } else if (!_isPressedModeSaveUsed && queue.front().id != _previousExtendedIngredientId) {
            // One repeat too many over the end of a run costs nothing, once per hold.
            _isPressedModeSaveUsed = true;
            Log::Info("*** NEXT SAVED");
            return;
        }
    }

    const ExtendedRecipeItem item = queue.front();
    queue.pop_front();
    ++_judgedTapCount;
    const bool isRight =
        id == item.id || (item.id < 0 && id != -item.id) || GlobalSettings::IS_AUTO_PLAY_ENABLED;

    _sameRequirementIdCounter =
        item.cloudRequirementId == _lastRequirementId ? _sameRequirementIdCounter + 1 : 0;
    _lastRequirementId = item.cloudRequirementId;

    const float now = Time::time();
    bool isRecipeFailed = false;
    if (isRight) {
        _comboRate = now - _previousActionTime <= COMBO_TIME_THRESHOLD ? _comboRate + 1 : 1;
        const std::optional<Currency> reward = GetRewardForComboPoints(_comboRate);
        if (reward) {
            if (reward->Id == Currency::HARD_CURRENCY)
                _hardCurrency += reward->Value;
            else
                _softCurrency += reward->Value;
        }
        if (comboCanvasController) comboCanvasController->UpdateComboRate(_comboRate, reward);
        _successfulIngredients.Add(item.id);
        if (_gameSettings->SessionType == Type::Boss)
            _time = std::max(0.0f, _time - _gameSettings->OnActionBonusTime);
    } else {
        ++_failCount;
        _failedIngredients.Add(item.id);
        if (_comboRate > 1 && comboCanvasController) comboCanvasController->UpdateComboRate(0, std::nullopt);
        _comboRate = 1;
        if (failEdgeEffect) failEdgeEffect->Show();
        if (cameraController) cameraController->ShakeCamera();
        isRecipeFailed = _failCount > _maxFailCount;
    }
    UpdateMaxComboPoints(_comboRate);

    Ingredient* placed = ApplyTapToIngredients(item, id, isRight);

    if (rabbitsController) {
        Rabbit::InputActionReaction reaction = Rabbit::InputActionReaction::Fail;
        if (isRight)
            reaction = _comboRate > 5    ? Rabbit::InputActionReaction::SuperExcited
                       : _comboRate >= 2 ? Rabbit::InputActionReaction::Excited
                                         : Rabbit::InputActionReaction::Simple;
        rabbitsController->OnInputAction(placed, reaction);
        if (Rabbit* r = rabbitsController->currentRabbit)
            if (r->cloudsController) r->cloudsController->HideOutline();
    }
    if (cameraController) cameraController->SetMaxSpeed(1);

    if (recipeScroll->HasNextIngredient() && !isRecipeFailed) {
        recipeScroll->UpdateHiddenSwitching();
        recipeScroll->UpdateRecipePositions();
        if (queue.empty()) {
            queue = RecipeGenerator::RecipeItemToExtendedRecipeItems(recipeScroll->GetNextIngredientId(),
                                                                     _recipeGenerator.CloudRequirements(),
                                                                     recipeScroll->GetIngredientCount());
            if (!queue.empty()) _firstExtendedRecipeItem = queue.front();
        }
        ShowNextOutline();
        if (!queue.empty()) UpdateSpecialButtons(queue.front().id, false);
    } else {
        OnRecipeCompleted(isRecipeFailed);
        UpdateSpecialButtons(-1, true);
    }

    if (button) button->ShowSuccessIcon(isRight);
    HapticAndSoundManager::IngredientButton(isRight);
    _previousExtendedIngredientId = item.id;
    _previousActionTime = now;
    _isPreviousActionSuccessful = isRight;
    _isPreviousActionInPressedMode = isInPressedMode;
}

Ingredient* GameScreenController::NewCopyOfNext(int ingredientId, bool toPlate, bool mirrored) {
    Ingredient* next = recipeScroll->GetNextIngredient(false);
    if (!next) return nullptr;
    const Vector3 scale = next->defaultScale * next->extraIngredientInitialScale;
    Ingredient* copy =
        recipeScroll->InstantiateNewIngredient(ingredientId, next->transform()->position(), scale, toPlate);
    if (copy) {
        copy->transform()->SetLocalScale(copy->defaultScale * copy->extraIngredientInitialScale);
        copy->SetFlippedX(mirrored ? !next->GetFlippedX() : next->GetFlippedX());
    }
    return copy;
}

Ingredient* GameScreenController::ApplyTapToIngredients(const ExtendedRecipeItem& item, int pressedId,
                                                        bool isRight) {
    auto place = [this](Ingredient* ingredient) {
        if (ingredient && plate) plate->AddIngredient(ingredient);
        return ingredient;
    };
    auto throwAway = [this] {
        if (Ingredient* ingredient = recipeScroll->RemoveNextIngredient(false)) ingredient->OnRemove(false);
    };
    auto cancel = [this] { _recipeGenerator.CancelNextLoverRequirements(); };

    if (!item.isExtension) {
        if (isRight) return place(recipeScroll->RemoveNextIngredient(true));
        throwAway();
        cancel();
        return nullptr;
    }
    const CloudRequirement* req =
        RequirementOf(_recipeGenerator.CloudRequirements(), item.cloudRequirementId);
    if (const auto* remove = req ? req->As<RemoveCloudRequirement>() : nullptr) {
        (void)remove;
        if (!isRight) return place(recipeScroll->RemoveNextIngredient(true));
        throwAway();
        cancel();
        return nullptr;
    }
    if (const auto* multiply = req ? req->As<MultiplyCloudRequirement>() : nullptr) {
        const bool mirrored = (multiply->multCoefficient - _sameRequirementIdCounter) % 2 == 0;
        Ingredient* copy = NewCopyOfNext(multiply->ingredientToMultiplyId, isRight, mirrored);
        if (isRight) return place(copy);
        if (copy) copy->OnRemove(false);
        cancel();
        return nullptr;
    }
    if (const auto* replace = req ? req->As<ReplaceCloudRequirement>() : nullptr) {
        if (isRight) {
            Ingredient* old = recipeScroll->GetNextIngredient(false);
            const bool flipped = old && old->GetFlippedX();
            Ingredient* added = NewCopyOfNext(replace->ingredientToAddId, true, false);
            if (added) added->SetFlippedX(flipped);
            throwAway();
            return place(added);
        }
        if (pressedId == replace->ingredientToRemoveId)
            return place(recipeScroll->RemoveNextIngredient(true));
        throwAway();
        cancel();
        return nullptr;
    }
    if (const auto* add = req ? req->As<AddCloudRequirement>() : nullptr) {
        const bool mirrored = std::abs(add->addCount - _sameRequirementIdCounter) % 2 == 1;
        Ingredient* copy = NewCopyOfNext(add->ingredientToAddId, isRight, mirrored);
        if (isRight) return place(copy);
        if (copy) copy->OnRemove(false);
        cancel();
        return nullptr;
    }
    cancel();
    return nullptr;
}

void GameScreenController::ShowNextOutline() {
    const auto& queue = _recipeGenerator.ExtendedRecipe();
    if (queue.empty()) return;
    const ExtendedRecipeItem& head = queue.front();
    CloudsController* clouds = nullptr;
    if (rabbitsController && rabbitsController->currentRabbit)
        clouds = rabbitsController->currentRabbit->cloudsController;
    const auto& reqs = _recipeGenerator.CloudRequirements();
    const CloudRequirement* first = RequirementOf(reqs, _firstExtendedRecipeItem.cloudRequirementId);
    if (head.isExtension) {
        if (clouds) clouds->ShowOutline(head.cloudRequirementId);
    } else if (_firstExtendedRecipeItem.isExtension && first && first->type == Kind::Multiply) {
        // The main item of a multiplied ingredient still belongs to its cloud.
        if (clouds) clouds->ShowOutline(_firstExtendedRecipeItem.cloudRequirementId);
    } else if (recipeScroll) {
        recipeScroll->ShowOutline();
    }
}

void GameScreenController::UpdateSpecialButtons(int nextId, bool setTheFirstOne) {
    if (!ingredientPanel) return;
    if (_gameSettings->SessionBonusType == Bonus::OneButton)
        ingredientPanel->UpdateOneButton(nextId, setTheFirstOne);
    if (_gameSettings->SessionBonusType == Bonus::TwoButtons)
        ingredientPanel->UpdateTwoButtons(nextId, setTheFirstOne);
}

void GameScreenController::OnIngredientButtonReleased(int id, IngredientButton* button, bool, bool) {
    if (!_isPreviousActionSuccessful || !_isPreviousActionInPressedMode || _isPressedModeSaveUsed) return;
    if (!recipeScroll) return;
    const auto& q = _recipeGenerator.ExtendedRecipe();
    const int p = _previousExtendedIngredientId;
    const int count = recipeScroll->GetIngredientCount();
    // Released one item before the end of a run of the same ingredient?
    const bool first = q.size() >= 2 && q[0].id == p && q[1].id != p;
    const bool second = q.size() == 1 && q[0].id == p && count == 1;
    bool third = false;
    if (count > 1 && q.size() == 1 && q[0].id == p) {
        const auto after = RecipeGenerator::RecipeItemToExtendedRecipeItems(
            recipeScroll->GetNextNextIngredientId(), _recipeGenerator.CloudRequirements(), count - 1);
        third = after.empty() || after.front().id != p;
    }
    if (!first && !second && !third) return;
    Log::Info(std::string("*** PREVIOUS SAVED: ") + TrueFalse(third) + " | " + TrueFalse(first) + " | " +
              TrueFalse(second));
    _isPressedModeSaveUsed = true;
    Handle<GameScreenController> self(this);
    Handle<IngredientButton> pressed(button);
    Tweens::DelayedCall(0.1f, [self, pressed, id] {
        GameScreenController* c = self.Get();
        if (!c) return;
        c->OnIngredientButtonPressed(id, pressed.Get(), true, false);
        c->OnIngredientButtonReleased(id, pressed.Get(), false, false);
    }).SetId(Tag());
}

// --- combos --------------------------------------------------------------------------------------

std::optional<Currency> GameScreenController::GetRewardForComboPoints(int comboRate,
                                                                      GameSettings::BonusType bonusType) {
    if (comboRate <= 0) return std::nullopt;
    const int step = bonusType == Bonus::HugeBurger ? 50 : 20;
    const int half = step / 2;
    if (comboRate % step == 0) return Currency(comboRate / step, Currency::HARD_CURRENCY);
    if (comboRate % half == 0)
        return Currency((comboRate / half - comboRate / step) * 100, Currency::SOFT_CURRENCY);
    return std::nullopt;
}

std::optional<Currency> GameScreenController::GetRewardForComboPoints(int comboRate) const {
    return GetRewardForComboPoints(comboRate, _gameSettings->SessionBonusType);
}

void GameScreenController::UpdateMaxComboPoints(int newValue) {
    _maxUsualComboPoints = std::max(_maxUsualComboPoints, newValue);
}

float GameScreenController::ComboRatePercent() const {
    return Mathf::Clamp01(static_cast<float>(_comboRate - 5) / 25.0f);
}

int GameScreenController::InitialRecipeSize() const {
    // The plate divides by the size minus one.
    return std::max(2, InitialRecipeSizeValue);
}

// --- customers leave -----------------------------------------------------------------------------

void GameScreenController::RunPrepareForExitAnimation(bool isRecipeFailed, int failCount) {
    if (ingredientPanel) ingredientPanel->SetAllButtonsInteractable(false);
    _isInputAllowed = false;
    if (rabbitsController) rabbitsController->RunPrepareForExitAnimation(isRecipeFailed, failCount);
    if (recipeScroll) recipeScroll->StartRoutine(recipeScroll->RunHideAnimation(0.1f));
    if (cameraController) cameraController->MoveDown();
}

void GameScreenController::OnRecipeCompleted(bool isRecipeFailed) {
    RunPrepareForExitAnimation(isRecipeFailed, _failCount);
    int happiness = 2;
    if (isRecipeFailed) {
        ++_sadRabbitsCount;
        happiness = 0;
    } else if (_failCount > 0) {
        ++_normalRabbitsCount;
        happiness = 1;
    } else {
        ++_happyRabbitsCount;
    }
    _additionalQuestData.OnNewClient(happiness == 2);
    AchievementManager::Instance().UpdateNewDishServedAchievements(happiness);
    SetIsTimerActive(false);

    if (_isTimeOver || _gameSettings->SessionType == Type::Boss) {
        FinishGame();
        return;
    }
    if (_comboRate > 1 && comboCanvasController) comboCanvasController->SetIsFadingOutAllowed(false);
    Handle<GameScreenController> self(this);
    Tweens::DelayedCall(GlobalSettings::IS_TUTORIAL_MODE_ON ? 6.0f : 1.5f, [self] {
        if (GameScreenController* c = self.Get()) c->NewRecipe();
    }).SetId(Tag());
}

ResultData GameScreenController::BuildResultData() const {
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
    r.isBossDefeated = _sadRabbitsCount == 0;
    r.sessionType = _gameSettings->SessionType;
    r.bonusType = _gameSettings->SessionBonusType;
    return r;
}

void GameScreenController::FinishGame() {
    if (_isFinished) return;
    _isFinished = true;
    Handle<GameScreenController> self(this);
    Tweens::DelayedCall(0.5f, [self] {
        GameScreenController* c = self.Get();
        if (!c) return;
        DayReport day;
        day.result = c->BuildResultData();
        Account* account = Account::Instance();
        day.reward = RewardData(day.result, account ? account->Level() : 0);
        if (account) {
            account->NewSessionPlayed(day.result.sessionType, day.result.bonusType, day.result, day.reward,
                                      c->_additionalQuestData);
            day.previousAccountState = account->PreviousAccountState;
            day.unlockedIngredient = account->LastUnlockedIngredient;
            day.locationId = account->LocationId();
        }
        MusicManager::GameScreenEnd();
        if (c->cameraController) c->cameraController->HideCanvasBorder(4);
        if (c->recipeScroll) c->recipeScroll->StartRoutine(c->recipeScroll->Disable(4));
        if (DayFinished) DayFinished(day);
        if (DayReported) {
            DayReported(day);
            return;
        }
        SessionResults::Options options;
        options.requestDelay = 0;  // the day's own half second has passed
        SessionResults::Show(day.result, day.reward, day.previousAccountState, day.unlockedIngredient,
                             day.locationId, options);
    }).SetId(Tag());
}

// --- pause, help, tutorials ----------------------------------------------------------------------

void GameScreenController::OnPauseButtonPressed() {
    PopupManager* m = PopupManager::Instance;
    if (!m) return;
    SetIsPopupShown(true);
    Handle<GameScreenController> self(this);
    m->ShowPausePopup(0, [self] {
        if (GameScreenController* c = self.Get()) c->SetIsPopupShown(false);
    });
}

void GameScreenController::OnHelpButtonPressed() {
    PopupManager* m = PopupManager::Instance;
    if (!m) return;
    SetIsPopupShown(true);
    Handle<GameScreenController> self(this);
    m->ShowTutorialPopup(false, 0, [self] {
        if (GameScreenController* c = self.Get()) c->SetIsPopupShown(false);
    });
}

int GameScreenController::TutorialTopicToShow() const {
    const auto& shown = GlobalSettings::IS_TUTORIAL_SHOWN;
    int topic = -1;
    for (size_t i = 0; i < shown.size(); ++i)
        if (!shown[i]) {
            topic = static_cast<int>(i);
            break;
        }
    if (topic < 0) return -1;
    const auto& reqs = _recipeGenerator.CloudRequirements();
    const FeatureScheme& scheme = _gameSettings->FeatureScheme();
    bool condition = false;
    switch (topic) {
        case 0:
            condition = true;
            break;
        case 1:
            condition = _gameSettings->SessionBonusType == Bonus::HugeBurger;
            break;
        case 2:
            condition = HasRequirement(reqs, Kind::Multiply);
            break;
        case 3:
            condition = HasRequirement(reqs, Kind::Remove);
            break;
        case 4:
            condition = scheme.IsActive(FeatureScheme::Feature::SKINNED);
            break;
        case 5:
            condition = HasRequirement(reqs, Kind::Replace);
            break;
        case 6:
            condition = scheme.IsActive(FeatureScheme::Feature::HIDDEN);
            break;
        case 7:
            condition = HasRequirement(reqs, Kind::Add);
            break;
        default:
            break;
    }
    return condition ? topic : -1;
}

void GameScreenController::CheckAndShowTutorial() {
    const int topic = TutorialTopicToShow();
    PopupManager* m = PopupManager::Instance;
    if (topic < 0 || !m) return;
    GlobalSettings::IS_TUTORIAL_SHOWN[static_cast<size_t>(topic)] = true;
    SetIsPopupShown(true);
    Handle<GameScreenController> self(this);
    m->ShowTutorialPopup(true, 0, [self] {
        if (GameScreenController* c = self.Get()) c->SetIsPopupShown(false);
    });
    GlobalSettings::Save();
}

}  // namespace sc
