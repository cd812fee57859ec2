#include "screens/day/day_bot.h"

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "playfield/ingredient.h"
#include "playfield/ingredient_button.h"
#include "playfield/ingredient_panel.h"
#include "playfield/recipe_scroll.h"
#include "screens/day/game_screen_controller.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/tutorial_paper_controller.h"
#include "screens/popups/tutorial_popup.h"
#include "widgets/animated_button.h"

namespace sc {

namespace {
// splitmix64's mixing step: the same numbers on every compiler.
std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void DayBot::Seed(std::uint64_t seed) {
    // Mixed, so that neighbouring seeds (one per day) give unrelated draws.
    _state = Mix(Mix(seed + 0x9E3779B97F4A7C15ull) ^ 0xD1B54A32D192ED03ull);
}

double DayBot::Next01() {
    const std::uint64_t z = Mix(_state += 0x9E3779B97F4A7C15ull);
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

float DayBot::ReactionTime() { return reaction * static_cast<float>(0.8 + 0.4 * Next01()); }

bool DayBot::ScreenPointOf(const Selectable* element, float& x, float& y) {
    if (!element || !element->gameObject()->activeInHierarchy()) return false;
    auto* rt = element->gameObject()->transformAs<RectTransform>();
    Canvas* canvas = element->GetComponentInParent<Canvas>();
    Camera* camera = canvas ? canvas->rootCanvas()->camera() : Camera::main();
    if (!rt || !camera) return false;
    Vector3 c[4];
    rt->GetWorldCorners(c);
    const Vector3 mid{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0};
    const Vector3 px = camera->WorldToScreenPoint(mid);
    x = px.x;
    y = static_cast<float>(camera->pixelHeight()) - px.y;
    // A finger reaches it only well inside the screen.
    const float margin = 12;
    return x >= margin && y >= margin && x <= static_cast<float>(camera->pixelWidth()) - margin &&
           y <= static_cast<float>(camera->pixelHeight()) - margin;
}

void DayBot::Touch(const InputEvent& e) { Input::FeedNextFrame(e); }

void DayBot::PressAt(float x, float y) {
    _x = x;
    _y = y;
    Touch(InputEvent::PointerMove(x, y));
    Touch(InputEvent::PointerDown(x, y));
}

void DayBot::ReleaseAt(float x, float y) { Touch(InputEvent::PointerUp(x, y)); }

bool DayBot::ClosePopupIfAny() {
    PopupManager* m = PopupManager::Instance();
    TutorialPopup* tutorial = m ? m->tutorialPopup : nullptr;
    if (!tutorial || !tutorial->gameObject()->activeInHierarchy()) {
        _popupTimer = 0;
        return false;
    }
    _popupTimer += Time::deltaTime();
    AnimatedButton* close =
        tutorial->tutorialPaperController ? tutorial->tutorialPaperController->closeButton : nullptr;
    float x = 0, y = 0;
    if (_popupTimer >= readingTime + reaction && close && close->GetIsInteractable() &&
        ScreenPointOf(close, x, y)) {
        PressAt(x, y);
        _phase = Phase::Pressed;
        _button = nullptr;
        _popupTimer = -10;  // once per page
        ++pagesClosed;
    }
    return true;
}

int DayBot::RunLength(int id) const {
    GameScreenController* c = GameScreenController::Instance();
    if (!c) return 0;
    const auto& q = c->ExtendedRecipe();
    int n = 0;
    for (const auto& item : q) {
        if (item.id != id) return n;
        ++n;
    }
    // The whole queue is this id: the ingredients after the next one may go on with it, as far
    // as a player can see them (a switching one hides what it is).
    RecipeScroll* scroll = c->recipeScroll;
    if (!scroll) return n;
    const auto& list = scroll->ingredients;
    for (int i = static_cast<int>(list.size()) - 2; i >= 0; --i) {
        const Ingredient* ing = list[static_cast<size_t>(i)];
        if (!ing || ing->IsAppearenceSwitchingEnabled()) return n;
        const auto items =
            RecipeGenerator::RecipeItemToExtendedRecipeItems(ing->id, c->CloudRequirements(), i + 1);
        for (const auto& item : items) {
            if (item.id != id) return n;
            ++n;
        }
    }
    return n;
}

namespace {
constexpr float kEdge = 40;
}  // namespace

void DayBot::PlanTap() {
    GameScreenController* c = GameScreenController::Instance();
    IngredientPanel* panel = c ? c->ingredientPanel : nullptr;
    if (!panel || c->ExtendedRecipe().empty()) return;
    const int expected = c->ExtendedRecipe().front().id;
    auto isRightFor = [expected](int id) { return id == expected || (expected < 0 && id != -expected); };

    struct Reachable {
        IngredientButton* button;
        float x, y;
    };
    std::vector<Reachable> right, wrong;
    for (IngredientButton* b : panel->ButtonsInReadingOrder()) {
        float x = 0, y = 0;
        if (!b || b->isIngredientLocked || !b->GetIsInteractable() || !ScreenPointOf(b, x, y)) continue;
        // A button about to leave the screen is left alone.
        if (x < kEdge || x > static_cast<float>(Input::ScreenWidth()) - kEdge) continue;
        (isRightFor(b->Id()) ? right : wrong).push_back({b, x, y});
    }
    // Decided once per item: a button out of reach is waited for, not swapped for another.
    std::vector<Reachable>& pool = _wantsRight || wrong.empty() ? right : wrong;
    if (pool.empty()) return;  // not on the screen yet (a moving belt): look again next frame
    // A removed ingredient goes with any other button; a mistake hits a random wrong one.
    const Reachable pick =
        pool[static_cast<size_t>(_pickRoll * static_cast<double>(pool.size())) % pool.size()];
    _button = pick.button;
    _heldId = pick.button->Id();
    _judgedAtPress = c->JudgedTapCount();
    ++taps;
    if (!isRightFor(_heldId)) ++wrongTaps;
    const int run = expected >= 0 && isRightFor(_heldId) ? RunLength(expected) : 1;
    PressAt(pick.x, pick.y);
    // Nobody holds a button that slides away.
    const bool moving = panel->bonusType == GameSettings::BonusType::MovingButtons;
    if (holdFrom > 0 && run >= holdFrom && pick.button->isPressedModeEnabled && !moving) {
        _holdTime = 0;
        _holdTarget = run;
        _phase = Phase::Holding;
        ++holds;
    } else {
        _phase = Phase::Pressed;
    }
}

void DayBot::Update() {
    GameScreenController* c = GameScreenController::Instance();
    switch (_phase) {
        case Phase::Pressed:
            // A tap: down one frame, up the next.
            ReleaseAt(_x, _y);
            _phase = Phase::Idle;
            _timer = 0;
            return;
        case Phase::Holding: {
            // Let go when the run is done, or it was broken off (a fail, the customer leaving).
            const int judged = c ? c->JudgedTapCount() - _judgedAtPress : 0;
            const bool broken = !c || !c->IsInputAllowed() || c->ExtendedRecipe().empty() ||
                                c->ExtendedRecipe().front().id != _heldId;
            _holdTime += Time::deltaTime();
            // A hold that did not take (the finger slipped off) is let go too.
            const bool slipped = judged == 0 && _holdTime > 0.5f;
            if (judged >= _holdTarget || (judged > 0 && broken) || slipped || !_button) {
                ReleaseAt(_x, _y);
                _phase = Phase::Idle;
                _timer = 0;
            }
            return;
        }
        default:
            break;
    }
    if (ClosePopupIfAny()) return;
    if (!c || !c->IsInputAllowed() || c->IsPopupShown() || c->ExtendedRecipe().empty()) {
        _phase = Phase::Idle;
        _seenJudged = -1;
        return;
    }
    // A new item to tap: look, then act.
    if (_phase == Phase::Idle || c->JudgedTapCount() != _seenJudged) {
        _seenJudged = c->JudgedTapCount();
        _timer = ReactionTime();
        _wantsRight = Next01() < accuracy;
        _pickRoll = Next01();
        _phase = Phase::Waiting;
    }
    _timer -= Time::deltaTime();
    if (_timer <= 0) PlanTap();
}

}  // namespace sc
