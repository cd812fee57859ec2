/*
 * Runs one played day from scene creation to its results. Awake picks the settings, place and
 * unlocked ingredients, Start opens the day, and each customer then goes round a loop: a recipe is
 * generated, the entrance plays, taps are judged, the customer leaves, and a delayed call brings
 * the next recipe or the end. DayJudge holds the clock, combo and verdicts, RecipeGenerator holds
 * the recipe and its queue of expected taps, and the controller turns their answers into scroll,
 * customer, camera and sound reactions. Input and clock open only when the entrance is complete,
 * and close again before the customer goes.
 */
#include "screens/day/game_screen_controller.h"

#include <algorithm>

#include "audio/haptic_and_sound_manager.h"
#include "audio/music_manager.h"
#include "characters/rabbit.h"
#include "characters/rabbits_controller.h"
#include "persistence/accessibility_settings.h"
#include "persistence/data_manager.h"
#include "persistence/global_settings.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/frame_renderer.h"
#include "platform/skeleton/world_skeleton.h"
#include "platform/tween/tween.h"
#include "platform/ui/pointer_event_data.h"
#include "playfield/apply_tap_to_ingredients.h"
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
#include "screens/day/daily_session.h"
#include "screens/day/day_label_controller.h"
#include "screens/day/fail_edge_effect.h"
#include "screens/day/game_screen_progress_bar_controller.h"
#include "screens/day/session_results.h"
#include "screens/dev_panel/dev_panel.h"
#include "screens/map/location.h"
#include "screens/map/location_manager.h"
#include "screens/popups/popup_manager.h"
#include "session/daily_challenge.h"
#include "session/tutorial_topic.h"
#include "widgets/animated_button.h"
#include "widgets/camera_controller.h"
#include "widgets/temp_label.h"

namespace sc {

namespace {

using Type = GameSettings::Type;
using Bonus = GameSettings::BonusType;
using Kind = CloudRequirement::Type;

// An id outside the list gives null instead of an out-of-range read: with three requirements, ids
// 0 to 2 resolve, while -1 and 3 return null. The list keeps ownership, so the pointer must not be
// held past a new recipe.
const CloudRequirement* RequirementOf(const CloudRequirementList& reqs, int id) {
    if (id < 0 || id >= static_cast<int>(reqs.size())) return nullptr;
    return reqs[static_cast<size_t>(id)].get();
}

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

// --- creation ------------------------------------------------------------------------------------

void GameScreenController::Awake() {
    // Set for the static users of the open day, such as the developer panel's text provider, which
    // reads it at call time.
    _instance = this;
    Account* account = Account::Instance();
    // A value here makes the whole day a daily. It decides where the settings, locks and random
    // numbers come from, whether achievements are updated, and which results are shown at the end.
    _daily = DailySession::Take();
    std::optional<DailyRules> daily;
    if (_daily) {
        // The date's own rule set and random stream, whatever the account's progress.
        daily = DailyRules::For(_daily->date);
        // This one stored state serves the settings here and later the recipe generator, so the
        // settings have to be built before any recipe work.
        _dailyRandom = daily->RandomState();
        daily->InitializeSettings(_ownSettings, *_dailyRandom);
        // The pointer leads to this object's own settings, so the account's prepared day is left
        // untouched by a daily.
        _gameSettings = &_ownSettings;
    } else {
        // This read prepares the day.
        _gameSettings = account ? &account->GameSettings() : &_ownSettings;
    }
    // The daily's place wins over the account's, and place 0 stands in when there is neither.
    const int locationId = daily ? daily->locationId : account ? account->LocationId() : 0;
    const bool isBoss = _gameSettings->SessionType == Type::Boss;

    // The place, in a storm for its boss; behind everything of the day.
    if (LocationManager* locations = LocationManager::Instance()) {
        _location = locations->LoadLocation(locationId);
        if (Location* location = _location.Get()) {
            location->transform()->SetPosition(sceneryPosition);
            if (location->skeletonAnimation)
                location->skeletonAnimation->SetSortingLayerName(scenerySortingLayer);
            location->SetStormy(isBoss);
        }
    }

    // The customers' controller shares the settings by pointer and needs them before Start, which
    // already runs the first entrance.
    if (rabbitsController) {
        rabbitsController->gameSettings = _gameSettings;
        rabbitsController->gameScreenController = this;
    }

    DataManager* data = DataManager::Instance();
    std::vector<int> unlocked;
    if (daily) {
        // The daily's place at its level: copies, so the player's own locks stay as they are.
        unlocked = daily->UnlockedIngredients();
        const std::vector<IngredientData*> records = DataManager::NewIngredientDataList(locationId);
        // The panel is given pointers into this vector, so all the room is taken up front. A
        // reallocation during push_back would leave the pointers already in the list dangling.
        _dailyIngredients.reserve(records.size());
        std::vector<IngredientData*> list;
        for (IngredientData* d : records) {
            if (!d) continue;
            _dailyIngredients.push_back(*d);
            IngredientData& copy = _dailyIngredients.back();
            // A copy is locked when its id is not among the daily's unlocked ones: with 1 and 3
            // unlocked, the copy with id 2 is locked, whatever the player's own record says.
            copy.isLocked = std::find(unlocked.begin(), unlocked.end(), copy.id) == unlocked.end();
            list.push_back(&copy);
        }
        if (ingredientPanel) ingredientPanel->InitButtons(list, *_gameSettings);
    } else if (data) {
        // The generator gets only the unlocked ids, while the panel gets the full list, locked
        // records included.
        for (IngredientData* d : data->GetIngredientDataList())
            if (d && !d->isLocked) unlocked.push_back(d->id);
        if (ingredientPanel) ingredientPanel->InitButtons(data->GetIngredientDataList(), *_gameSettings);
    }
    _recipeGenerator.SetLocationId(locationId);
    {
        // The scope stays empty on an ordinary day. On a daily it lasts to the closing brace, so
        // only the generator's setup runs inside it.
        std::optional<RandomStreamScope> stream;
        if (_dailyRandom) stream.emplace(*_dailyRandom);
        _recipeGenerator.SetUnlockedIngredients(unlocked);
    }

    if (PopupManager::Instance()) PopupManager::Instance()->SetCamera(Camera::main());
}

Location* GameScreenController::CurrentLocation() const { return _location.Get(); }

void GameScreenController::OnEnable() {
    // Every subscription is keyed by this object, which is what lets OnDisable remove it without
    // keeping the lambda.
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
    // A speed changed in the settings during the day takes effect at once, without waiting for the
    // next Start.
    AccessibilitySettings::Changed.Add(this, [this] { ApplyGameSpeed(); });
    // The developer panel shows the open day's last recipe pattern.
    DevPanel::SetInfoTextProvider(
        [] { return _instance ? _instance->DEBUG_LastRecipeDebugInfo : std::string(); });
}

void GameScreenController::OnDisable() {
    IngredientButton::IngredientButtonPressed.Remove(this);
    IngredientButton::IngredientButtonReleased.Remove(this);
    // These go through the handles saved in OnEnable and not through the plain pointers, which
    // could point to objects already destroyed when the scene is torn down.
    if (RecipeScroll* s = _scrollListened.Get()) s->EntranceAnimationCompleted.Remove(this);
    if (AnimatedButton* b = _pauseListened.Get()) b->ButtonPressed.Remove(this);
    if (AnimatedButton* b = _helpListened.Get()) b->ButtonPressed.Remove(this);
    AccessibilitySettings::Changed.Remove(this);
    DevPanel::SetInfoTextProvider(nullptr);
}

void GameScreenController::OnDestroy() {
    // The delayed calls for the next recipe, the day's end and the repeated press carry this tag,
    // so none of them fires after the screen has gone.
    Tweens::Kill(Tag());
    // The menus run at the usual speed again.
    if (_gameSpeedApplied) Time::SetTimeScale(1.0f);
    // If a popup is still up, its close callback will find no controller and do nothing, so the
    // held picture has to be released here or it would stay frozen.
    if (_judge.IsPopupShown()) FrameRenderer::LetGo();
    // Cleared only if it still names this object, as a newer screen may have put itself there in
    // its own Awake.
    if (_instance == this) _instance = nullptr;
}

void GameScreenController::ApplyGameSpeed() {
    // The whole day runs on the time scale: its clock, the idle and boss timers, the
    // hand-over animations. The rules and rewards never see the difference. A speed of 1
    // leaves the scale alone, so the developer panel's scale still holds.
    const float speed = AccessibilitySettings::gameSpeed;
    // The flag remembers that the scale was changed from here. Going from 0.8 back to 1 passes
    // this test because the flag is set, restores the scale and clears the flag; a further call
    // with 1 returns early.
    if (speed == 1.0f && !_gameSpeedApplied) return;
    Time::SetTimeScale(speed);
    _gameSpeedApplied = speed != 1.0f;
}

void GameScreenController::Start() {
    const GameSettings& s = *_gameSettings;
    ApplyGameSpeed();
    if (cameraController && recipeScroll) {
        cameraController->SetTarget(recipeScroll->GetCameraTarget(), recipeScroll->GetCameraOffset());
        // The camera stays put during the entrance; CompleteEntranceAnimation turns following on.
        cameraController->isFollowingTarget = false;
    }
    // The boss rides its snail and stands taller: the scroll's bottom edge clears more.
    if (recipeScroll) recipeScroll->_customerHeight = s.SessionType == Type::Boss ? 8.2f : 7.0f;
    // Buttons stay dead until the first customer and the scroll are both ready.
    if (ingredientPanel) ingredientPanel->SetAllButtonsInteractable(false);
    if (progressBarController) progressBarController->SetSessionType(s.SessionType);
    if (comboCanvasController) comboCanvasController->SetSessionType(s.SessionType);

    // The boards and bars above must know the session type first, because this call already starts
    // the first recipe and its entrance.
    NewGame(s.GameDuration, s.MaxFailCount);

    if (s.SessionBonusType == Bonus::TwoButtons) UpdateSpecialButtons(-1, true);

    HapticAndSoundManager::ScreenEntrance();
    MusicManager::GameScreenEntrance(s.SessionType);

    Account* account = Account::Instance();
    // The account's number is shown plus one, so a stored 0 reads as day 1, as it does without an
    // account.
    const int dayNumber = (account ? account->DayNumber() : 0) + 1;
    if (dayLabelController)
        dayLabelController->Show(s.SessionType, s.SessionBonusType, dayNumber, IngredientDayIngredientId(),
                                 0.2f);
    if (bonusDaySigns) {
        // Once the banner has gone (it stays about labelCount x 0.3 + 1.7 s).
        bonusDaySigns->Show(s.SessionType, s.SessionBonusType, IngredientDayIngredientId(), 3.0f);
    }
    if (account && account->LocationId() == 0 && !_daily)
        AchievementManager::UpdateLocationAchievements(0, true);
}

// --- the day -------------------------------------------------------------------------------------

void GameScreenController::NewGame(float gameDuration, int maxFailCount) {
    // The judge is reset before NewRecipe, which announces the first customer to it. Clearing
    // _isFinished also lets FinishGame run once more for this day.
    _judge.NewDay(*_gameSettings, gameDuration, maxFailCount);
    SetIsTimerActive(false);
    _additionalQuestData = AdditionalQuestData();
    _isFinished = false;
    if (progressBarController) progressBarController->UpdateValue(1);
    NewRecipe();
}

void GameScreenController::NewRecipe() {
    {
        // A daily's recipes come from its date's stream alone.
        std::optional<RandomStreamScope> stream;
        if (_dailyRandom) stream.emplace(*_dailyRandom);
        _recipeGenerator.NextRecipe(*_gameSettings);
    }
    DEBUG_LastRecipeDebugInfo = _recipeGenerator.DEBUG_LastRecipeDebugInfo;
    const auto& recipe = _recipeGenerator.Recipe();
    const auto& reqs = _recipeGenerator.CloudRequirements();
    if (recipeScroll)
        recipeScroll->InitRecipe(recipe, _recipeGenerator.SkinnedSwitching(),
                                 _recipeGenerator.HiddenSwitching());
    _recipeGenerator.StartExtendedRecipe();
    const auto& queue = _recipeGenerator.ExtendedRecipe();
    // Taps remove items from the queue, so the one that opened it is kept apart. ShowNextOutline
    // needs it to tell whether a later item belongs to a multiplied ingredient. On an empty queue
    // the former value stays.
    if (!queue.empty()) _firstExtendedRecipeItem = queue.front();
    _judge.NewCustomer();
    InitialRecipeSizeValue = RecipeGenerator::GetRealRecipeSize(recipe, reqs);
    RunEntranceAnimation(reqs);
}

void GameScreenController::RunEntranceAnimation(const CloudRequirementList& cloudRequirements) {
    if (rabbitsController) rabbitsController->RunEntranceAnimation(cloudRequirements);
    if (recipeScroll) recipeScroll->StartRoutine(recipeScroll->RunShowAnimation(0.65f));
    // Each customer's entrance counts its two completions from zero again.
    _completeEntranceAnimationStage = 0;
    if (_gameSettings->SessionType == Type::Boss)
        Tweens::DelayedCall(0.5f, [] { HapticAndSoundManager::Bossfight(); }).SetId(Tag());
    // This is part of the entrance, so on such a day the buttons are shuffled anew for each
    // customer, not once a day.
    if (_gameSettings->SessionBonusType == Bonus::ShuffledButtons && ingredientPanel)
        ingredientPanel->ShuffleButtons(1.33f);
}

void GameScreenController::CompleteEntranceAnimation() {
    // The scroll's completion event calls this once and the customer's side has to call it too.
    // The first call raises the stage to 1 and returns, the second makes it 2 and opens the play.
    ++_completeEntranceAnimationStage;
    // The customer and the scroll both have to be ready.
    if (_completeEntranceAnimationStage < 2) return;
    if (ingredientPanel) ingredientPanel->SetAllButtonsInteractable(true);
    _isInputAllowed = true;
    // The action time restarts as input opens, so the seconds spent on the entrance are not held
    // against the player.
    _judge.SetPreviousActionTime(Time::time());
    SetIsTimerActive(true);
    if (recipeScroll) recipeScroll->ShowOutline();
    if (comboCanvasController) comboCanvasController->SetIsFadingOutAllowed(true);
    if (cameraController) {
        cameraController->isFollowingTarget = true;
        cameraController->SetMaxSpeed(0.33f);
    }
    // This comes last because the tutorial popup stops the clock, and that has to act on a timer
    // already started.
    CheckAndShowTutorial();
}

void GameScreenController::Update() {
    // The clock moves first, so the bar and the time-out below work from this frame's time. The
    // idle check uses absolute time instead, compared with the last action.
    const DayJudge::ClockVerdict clock = _judge.AdvanceClock(Time::deltaTime());
    if (clock.advanced) UpdateTimeBar();
    if (clock.timeRanOut) OnTimeIsOver();
    if (_judge.CustomerIdledOut(Time::time())) OnRecipeCompleted(true);
}

void GameScreenController::OnTimeIsOver() {
    // Running out of time does not finish the day directly. Either the judge fails the customer
    // now, or the customer stays, and the day ends through the verdict when that customer leaves.
    if (_judge.TimeOverFailsCustomer()) OnRecipeCompleted(true);
    UpdateTimeBarParticles(false);
}

void GameScreenController::SetIsTimerActive(bool active) {
    _judge.SetTimerActive(active);
    // Particles need both a running timer and no popup. SetIsPopupShown applies the same rule from
    // its side, so either order of calls ends in the same state.
    UpdateTimeBarParticles(active && !_judge.IsPopupShown());
}

void GameScreenController::SetIsPopupShown(bool shown) {
    _judge.SetPopupShown(shown);
    // The day's clock stops under the popup, and so does the picture of its world: the
    // scenery, the customers and the particles stand still while only the popup moves.
    if (shown)
        FrameRenderer::HoldStill(gameObject()->scene());
    else
        FrameRenderer::LetGo();
    UpdateTimeBarParticles(_judge.IsTimerActive() && !shown);
}

void GameScreenController::UpdateTimeBar() {
    // A day without a positive duration has no share of time left to show, so the bar keeps the
    // full value set by NewGame.
    if (!progressBarController || _judge.GameDuration() <= 0) return;
    progressBarController->UpdateValue(_judge.TimeLeftShare());
}

void GameScreenController::UpdateTimeBarParticles(bool isActive) {
    if (progressBarController) progressBarController->SetParticlesEnabled(isActive);
}

// --- taps ----------------------------------------------------------------------------------------

void GameScreenController::OnIngredientButtonPressed(int id, IngredientButton* button, bool isInPressedMode,
                                                     bool isPressedMovedActivated) {
    // This is a reference on purpose: the pop and the refill below change the generator's own
    // queue, which the outline and release code read afterwards.
    auto& queue = _recipeGenerator.ExtendedRecipe();
    if (!recipeScroll || !recipeScroll->HasNextIngredient() || queue.empty() || !_isInputAllowed) {
        if (button) {
            // A refused press is ended on the button with an empty pointer-exit event, since no
            // verdict will follow for it.
            PointerEventData e;
            button->OnPointerExit(e);
        }
        Log::Warning("No ingredients left!");
        return;
    }
    // A forgiven repeat leaves before the queue is touched, so it costs no item and gets no
    // verdict.
    if (_judge.ForgivesHeldRepeat(isInPressedMode, isPressedMovedActivated, queue.front().id)) {
        Log::Info("*** NEXT SAVED");
        return;
    }

    // Copied, because the next line removes the item and a reference to it would dangle.
    const ExtendedRecipeItem item = queue.front();
    queue.pop_front();
    const DayJudge::TapVerdict verdict =
        _judge.JudgeTap(item, id, Time::time(), GlobalSettings::IS_AUTO_PLAY_ENABLED, isInPressedMode);
    // The tap is applied to the ingredients before the scroll is asked what comes next, since both
    // work on the same scroll.
    ShowTapVerdict(verdict, id);

    if (recipeScroll->HasNextIngredient() && !verdict.failsRecipe) {
        recipeScroll->UpdateHiddenSwitching();
        recipeScroll->UpdateRecipePositions();
        if (queue.empty()) {
            // The queue holds the taps of one ingredient and is refilled only when used up. With
            // three items, the first two taps leave 2 and 1 and skip this; the third leaves 0 and
            // loads the next ingredient.
            queue = RecipeGenerator::RecipeItemToExtendedRecipeItems(recipeScroll->GetNextIngredientId(),
                                                                     _recipeGenerator.CloudRequirements(),
                                                                     recipeScroll->GetIngredientCount());
            if (!queue.empty()) _firstExtendedRecipeItem = queue.front();
        }
        ShowNextOutline();
        if (!queue.empty()) UpdateSpecialButtons(queue.front().id, false);
    } else {
        // Reached when the recipe has no ingredient left or the tap failed it; the flag tells the
        // two apart.
        OnRecipeCompleted(verdict.failsRecipe);
        UpdateSpecialButtons(-1, true);
    }

    // The button may be null here, as a repeated press passes a handle whose button can have gone
    // in the meantime.
    if (button) button->ShowSuccessIcon(verdict.isRight);
    HapticAndSoundManager::IngredientButton(verdict.isRight);
}

void GameScreenController::ShowTapVerdict(const DayJudge::TapVerdict& verdict, int pressedId) {
    if (verdict.isRight) {
        if (comboCanvasController) comboCanvasController->UpdateComboRate(verdict.comboRate, verdict.reward);
    } else {
        // The combo display is reset only when there was a combo to break; the empty optional
        // means no reward goes with it.
        if (verdict.brokeCombo && comboCanvasController)
            comboCanvasController->UpdateComboRate(0, std::nullopt);
        if (failEdgeEffect) failEdgeEffect->Show();
        if (cameraController) cameraController->ShakeCamera();
    }

    Ingredient* placed = ApplyTapToIngredients(*recipeScroll, plate, _recipeGenerator, verdict.item,
                                               pressedId, verdict.isRight, verdict.sameRequirementIdCounter);

    if (rabbitsController) {
        Rabbit::InputActionReaction reaction = Rabbit::InputActionReaction::Fail;
        // The reaction follows the combo after this tap: 1 gives Simple, 2 to 5 give Excited, and
        // 6 or more gives SuperExcited. Wrong taps keep Fail.
        if (verdict.isRight)
            reaction = verdict.comboRate > 5    ? Rabbit::InputActionReaction::SuperExcited
                       : verdict.comboRate >= 2 ? Rabbit::InputActionReaction::Excited
                                                : Rabbit::InputActionReaction::Simple;
        rabbitsController->OnInputAction(placed, reaction);
        // The old cloud outline goes here, before ShowNextOutline chooses between a cloud and the
        // scroll for the next item.
        if (Rabbit* r = rabbitsController->currentRabbit)
            if (r->cloudsController) r->cloudsController->HideOutline();
    }
    // The entrance left the camera at 0.33; from the first tap on it may move at up to 1.
    if (cameraController) cameraController->SetMaxSpeed(1);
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
    // An extension item is outlined on its own cloud. A main item goes to the scroll, unless its
    // queue was opened by an extension of the Multiply kind, the case below.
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
    // Only the two button-limiting bonuses react. Callers pass -1 with the flag set when there is
    // no next tap to name, as after a customer is done.
    if (_gameSettings->SessionBonusType == Bonus::OneButton)
        ingredientPanel->UpdateOneButton(nextId, setTheFirstOne);
    if (_gameSettings->SessionBonusType == Bonus::TwoButtons)
        ingredientPanel->UpdateTwoButtons(nextId, setTheFirstOne);
}

void GameScreenController::OnIngredientButtonReleased(int id, IngredientButton* button, bool, bool) {
    if (!recipeScroll) return;
    const int count = recipeScroll->GetIngredientCount();
    // The judge gets the expansion of the ingredient after the next as a function, so that work is
    // done only if it asks. The count less one is handed over for that later ingredient.
    const auto release = _judge.JudgeRelease(_recipeGenerator.ExtendedRecipe(), count, [this, count] {
        return RecipeGenerator::RecipeItemToExtendedRecipeItems(
            recipeScroll->GetNextNextIngredientId(), _recipeGenerator.CloudRequirements(), count - 1);
    });
    if (!release) return;
    Log::Info(std::string("*** PREVIOUS SAVED: ") + TrueFalse(release->third) + " | " +
              TrueFalse(release->first) + " | " + TrueFalse(release->second));
    // Screen and button can both vanish within the 0.1 s wait, so the delayed call holds handles
    // and checks the screen before using it.
    Handle<GameScreenController> self(this);
    Handle<IngredientButton> pressed(button);
    Tweens::DelayedCall(0.1f, [self, pressed, id] {
        GameScreenController* c = self.Get();
        if (!c) return;
        // The saved tap is played back as a press in pressed mode, followed by a release. That
        // release is judged again and may book another playback, so saved taps can follow each
        // other 0.1 s apart.
        c->OnIngredientButtonPressed(id, pressed.Get(), true, false);
        c->OnIngredientButtonReleased(id, pressed.Get(), false, false);
    }).SetId(Tag());
}

// --- customers leave -----------------------------------------------------------------------------

void GameScreenController::RunPrepareForExitAnimation(bool isRecipeFailed, int failCount) {
    if (ingredientPanel) ingredientPanel->SetAllButtonsInteractable(false);
    // Disabling the buttons is not enough, because a delayed playback calls the press handler
    // directly; this flag stops that one too.
    _isInputAllowed = false;
    if (rabbitsController) rabbitsController->RunPrepareForExitAnimation(isRecipeFailed, failCount);
    if (recipeScroll) recipeScroll->StartRoutine(recipeScroll->RunHideAnimation(0.1f));
    if (cameraController) cameraController->MoveDown();
}

void GameScreenController::OnRecipeCompleted(bool isRecipeFailed) {
    // The fail count is read for the exit animation before CustomerLeaves closes this customer in
    // the judge.
    RunPrepareForExitAnimation(isRecipeFailed, _judge.FailCount());
    const DayJudge::CustomerVerdict verdict = _judge.CustomerLeaves(isRecipeFailed);
    _additionalQuestData.OnNewClient(verdict.happiness == 2);
    if (!_daily) AchievementManager::UpdateNewDishServedAchievements(verdict.happiness);
    // The day's clock rests between customers and starts again in CompleteEntranceAnimation.
    SetIsTimerActive(false);

    if (verdict.endsDay) {
        FinishGame();
        return;
    }
    // A combo above 1 carries over to the next customer, so its label must not fade in the gap;
    // the end of the next entrance allows fading again.
    if (_judge.ComboRate() > 1 && comboCanvasController) comboCanvasController->SetIsFadingOutAllowed(false);
    Handle<GameScreenController> self(this);
    Tweens::DelayedCall(GlobalSettings::IS_TUTORIAL_MODE_ON ? 6.0f : 1.5f, [self] {
        if (GameScreenController* c = self.Get()) c->NewRecipe();
    }).SetId(Tag());
}

void GameScreenController::FinishGame() {
    // A second call for the same day would report its result twice.
    if (_isFinished) return;
    _isFinished = true;
    Handle<GameScreenController> self(this);
    Tweens::DelayedCall(0.5f, [self] {
        GameScreenController* c = self.Get();
        if (!c) return;
        // The result is built and reported before the HUD is taken down, and the report feeds both
        // the listeners and the results popup.
        const DayReport day =
            c->_daily ? DailySession::Report(*c->_daily, c->BuildResultData())
                      : SessionResults::ReportToAccount(c->BuildResultData(), c->_additionalQuestData);
        MusicManager::GameScreenEnd();
        c->HideHud();
        if (c->cameraController) c->cameraController->HideCanvasBorder(4);
        if (c->recipeScroll) c->recipeScroll->StartRoutine(c->recipeScroll->Disable(4));
        DayEnded.Invoke(day);
        // Listeners of DayEnded have been told by now. If a DayReported handler is set, it takes
        // over from here and no results are shown.
        if (DayReported) {
            DayReported(day);
            return;
        }
        if (c->_daily) {
            DailySession::Show(day);
            return;
        }
        SessionResults::Options options;
        options.requestDelay = 0;  // the day's own half second has passed
        SessionResults::Show(day.result, day.reward, day.previousAccountState, day.unlockedIngredient,
                             day.locationId, options);
    }).SetId(Tag());
}

void GameScreenController::HideHud() {
    // The day is over: its pause and help buttons, time bar, sign and badges make room for the
    // results and the account's header the popups bring.
    std::vector<GameObject*> hud;
    // Parts that are not set are skipped, so a screen with fewer pieces works as well.
    for (Component* part :
         std::initializer_list<Component*>{pauseButton, helpButton, progressBarController, bonusDaySigns})
        if (part) hud.push_back(part->gameObject());
    if (comboCanvasController)
        for (TempLabel* l : {comboCanvasController->comboLabel, comboCanvasController->rewardLabel})
            if (l) hud.push_back(l->gameObject());
    for (GameObject* go : hud) {
        // Each object is held by its own handle, as it could be destroyed during the 0.25 s
        // shrink, before it is switched off.
        Handle<GameObject> h(go);
        Tweens::Scale(go->transform(), 0.0f, 0.25f)
            .SetEase(Ease::InBack)
            .SetTarget(static_cast<const Object*>(go->transform()))
            .OnComplete([h] {
                if (GameObject* g = h.Get()) g->SetActive(false);
            });
    }
}

// --- pause, help, tutorials ----------------------------------------------------------------------

std::function<void()> GameScreenController::ClockStoppedUntilClosed() {
    // The clock stops at the moment of this call, not when the popup appears. Whoever receives the
    // returned function has to call it on closing, or the day stays stopped.
    SetIsPopupShown(true);
    Handle<GameScreenController> self(this);
    return [self] {
        if (GameScreenController* c = self.Get()) c->SetIsPopupShown(false);
    };
}

void GameScreenController::OnPauseButtonPressed() {
    // The argument is evaluated only when a popup manager exists; otherwise the clock would be
    // stopped with no popup to start it again.
    if (PopupManager* m = PopupManager::Instance()) m->ShowPausePopup(0, ClockStoppedUntilClosed());
}

void GameScreenController::OnApplicationPause(bool paused) {
    // Leaving the app opens the pause popup only in live play: not between customers, when the
    // timer is off, nor after the time or the day is over, nor on top of another popup.
    if (paused && IsTimerActive() && !IsTimeOver() && !_isFinished && !IsPopupShown()) OnPauseButtonPressed();
}

void GameScreenController::OnHelpButtonPressed() {
    if (PopupManager* m = PopupManager::Instance()) m->ShowTutorialPopup(false, 0, ClockStoppedUntilClosed());
}

int GameScreenController::TutorialTopicToShow() const {
    // The sc:: prefix is needed to reach the free function, since the member of the same name
    // would hide it.
    return sc::TutorialTopicToShow(GlobalSettings::IS_TUTORIAL_SHOWN, *_gameSettings,
                                   _recipeGenerator.CloudRequirements());
}

void GameScreenController::CheckAndShowTutorial() {
    const int topic = TutorialTopicToShow();
    PopupManager* m = PopupManager::Instance();
    // A negative topic means there is nothing to explain. Without a popup manager the topic is not
    // marked as shown, so it stays due for a later customer.
    if (topic < 0 || !m) return;
    GlobalSettings::IS_TUTORIAL_SHOWN[static_cast<size_t>(topic)] = true;
    m->ShowTutorialPopup(true, 0, ClockStoppedUntilClosed());
    // Saved at once, so the topic does not come up again even if the day is never finished.
    GlobalSettings::Save();
}

}  // namespace sc
