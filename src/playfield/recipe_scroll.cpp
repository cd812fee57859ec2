/*
 * Hangs a recipe's ingredients on a paper scroll, brings it in, keeps it above the plate and rolls
 * it away again. The list `ingredients` runs from top to bottom, so its last entry is the next to
 * fall. The layout methods compute targets alone, the heights in `_ingredientY` and `_bottomY`;
 * Update eases the objects towards them while `_isRecipePositionsUpdatingEnabled` is set, and the
 * tweens of the entrance and exit move them otherwise. A recipe goes through InitRecipe,
 * RunShowAnimation, repeated RemoveNextIngredient with UpdateRecipePositions, then
 * RunHideAnimation. The tweens share Tag(), so they can be stopped together.
 */
#include "playfield/recipe_scroll.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "audio/haptic_and_sound_manager.h"
#include "persistence/global_settings.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "playfield/ingredient.h"
#include "playfield/object_pooler.h"
#include "playfield/plate.h"
#include "playfield/playfield_skeleton_names.h"
#include "playfield/recipe_scroll_outline_controller.h"

namespace sc {

// Two orders for each ingredient of the longest recipe. With a longest recipe of m, hanging
// ingredients take -1 down to -(2m - 1), which leaves -2m for the roll while hiding and -(2m + 1)
// for the paper behind everything.
int RecipeScroll::MAX_SORTING_ORDER() { return 2 * GlobalSettings::MAX_RECIPE_SIZE; }

// --- life cycle ---------------------------------------------------------------------------------

void RecipeScroll::Awake() {
    // The skeleton is expected on the first child of `bottom`. Without it the scroll still works,
    // but has no roll animation and takes no height from it.
    if (bottom && bottom->childCount() > 0)
        _bottomGraphics = bottom->GetChild(0)->gameObject()->GetComponent<WorldSkeleton>();
    if (_bottomGraphics) {
        _bottomHeight = _bottomGraphics->bounds().size().y;
        _bottomGraphics->SetSortingOrder(0);
    }
    if (back) {
        back->sortingOrder = -(MAX_SORTING_ORDER() + 1);
        // Saved before anything moves the paper; it is the place the paper returns to when the
        // recipe is short enough.
        _defaultBackPosition = back->transform()->localPosition();
        _backHeight = back->bounds().size().y;
    }
    _recipeCounter = 0;
    _camera = Camera::main();
    // A controller that was assigned beforehand is kept; otherwise the one on the same object is
    // taken.
    if (!_recipeScrollOutlineController)
        _recipeScrollOutlineController = GetComponent<RecipeScrollOutlineController>();
}

void RecipeScroll::Start() {
    RefreshMainCameraSize();
    if (GlobalSettings::IS_TUTORIAL_MODE_ON) _safeDistance = 4;
    _oldIngredients.clear();
    PrepareForShowAnimation();
}

void RecipeScroll::OnDestroy() {
    // Stops the tweens bound to this transform and those under the scroll's tag, so none goes on
    // writing to objects that are being destroyed.
    Tweens::KillTarget(transform());
    Tweens::Kill(Tag());
}

void RecipeScroll::RefreshMainCameraSize() {
    if (!_camera) _camera = Camera::main();
    // The world height of the view's upper edge: half the view's height plus the camera's own y,
    // so size 10 at y = 2 gives 12. Without a camera it is taken as 10.
    _mainCameraSize = _camera ? _camera->orthographicSize + _camera->transform()->position().y : 10;
}

// --- building -----------------------------------------------------------------------------------

void RecipeScroll::InitRecipe(const std::vector<int>& ids,
                              const std::vector<std::optional<SkinnedAppearenceSwitchingData>>& skinned,
                              const std::vector<std::optional<HiddenAppearenceSwitchingData>>& hidden) {
    // The list is just emptied and nothing goes back to the pool here, so the pieces of the
    // previous recipe must already have been taken over, as RunHideAnimation does.
    ingredients.clear();
    _fallenIngredientsCounter = 0;
    // Raises the base of PlateSortingOrder, so pieces of the new dish sort above those of the one
    // before.
    _recipeCounter += 1;
    const int n = static_cast<int>(ids.size());
    const Vector3 at = container ? container->position() : transform()->position();
    for (int i = 0; i < n; ++i) {
        // The ids come in falling order but the list runs from the top, so they are read
        // backwards: ids 7, 3, 9 become the list 9, 3, 7, and 7, the last entry, falls first.
        const int index = n - 1 - i;
        // Spawned with no width, so nothing shows until the entrance scales the piece up.
        Ingredient* ing = InstantiateNewIngredient(ids[index], at, {0, 1, 0}, false);
        // An id that cannot be bound is skipped, so the list may be shorter than the recipe.
        // Nothing below may take a list position for a position in `ids`.
        if (!ing) continue;
        // The switching data is looked up by the recipe index, not the loop counter, and may hold
        // fewer entries than the recipe; missing ones mean no switching.
        if (index < static_cast<int>(skinned.size()) && skinned[index]) {
            // The direction turns over for each switching ingredient. Skinned and hidden ones
            // share the flag, and it carries on from one recipe to the next.
            const bool d = _lastHiddentIngredientDirection;
            _lastHiddentIngredientDirection = !d;
            ing->EnableSkinnedAppearenceSwitching(skinned[index]->ids, !d, skinned[index]->rate,
                                                  skinned[index]->counter);
        }
        if (index < static_cast<int>(hidden.size()) && hidden[index]) {
            const bool d = _lastHiddentIngredientDirection;
            _lastHiddentIngredientDirection = !d;
            ing->EnableHiddenAppearenceSwitching(hidden[index]->isHidden, !d, hidden[index]->rate,
                                                 hidden[index]->counter);
        }
        // Orders go -1, -3, -5 from the top down, so an upper ingredient is drawn over the one
        // below it. The step of two leaves a free order between neighbours.
        ing->SetOrderInLayer(-(i * 2 + 1), false);
        ingredients.push_back(ing);
    }
    // Like ingredients face alternate ways, counted from the bottom.
    std::map<int, bool> flipped;
    // The map remembers the last facing for each id. Three equal buns, counted from the bottom,
    // come out unflipped, flipped, unflipped, whatever lies between them; ingredients that cannot
    // be flipped are passed over and left as they are.
    for (int i = static_cast<int>(ingredients.size()) - 1; i >= 0; --i) {
        Ingredient* ing = ingredients[i];
        if (!ing->isFlippable) continue;
        auto it = flipped.find(ing->id);
        if (it == flipped.end()) {
            flipped[ing->id] = false;
            ing->SetFlippedX(false);
        } else {
            it->second = !it->second;
            ing->SetFlippedX(it->second);
        }
    }
}

Ingredient* RecipeScroll::InstantiateNewIngredient(int ingredientId, Vector3 position, Vector3 localScale,
                                                   bool increaseFallenCounter) {
    // Spawns a blank piece through the other overload and binds it by id afterwards. If the id
    // cannot be bound, the piece goes back to the pool and the caller gets null.
    Ingredient* ing = InstantiateNewIngredient(IngredientData{}, position, localScale, increaseFallenCounter);
    if (ing && !ing->SetData(ingredientId, true)) {
        ing->Unspawn();
        return nullptr;
    }
    return ing;
}

Ingredient* RecipeScroll::InstantiateNewIngredient(const IngredientData& data, Vector3 position,
                                                   Vector3 localScale, bool increaseFallenCounter) {
    Ingredient* ing = ObjectPooler::Spawn<Ingredient>(Ingredient::POOL_TAG, position, container);
    if (!ing) {
        Log::Warning("RecipeScroll: no ingredient to spawn");
        return nullptr;
    }
    // A pooled piece may come back from an earlier fall, so body type, place and scale are set
    // afresh on each spawn.
    if (ing->body) ing->body->SetBodyType(BodyType::Kinematic);
    ing->transform()->SetPosition(position);
    ing->transform()->SetLocalScale(localScale);
    // Blank data, with neither id nor name, means the caller will bind the ingredient itself.
    if (data.id != NULL_INGREDIENT_ID || !data.name.empty()) ing->SetData(data, true);
    if (increaseFallenCounter) {
        // Counted before the order is worked out, so the first piece on a plate already lies one
        // step above the dish's base order.
        _fallenIngredientsCounter += 1;
        ing->SetOrderInLayer(PlateSortingOrder(), true);
    }
    return ing;
}

// The third piece of the second recipe gets 2 * MAX_SORTING_ORDER() + 3 *
// PLATE_SORTING_ORDER_SPACE_PER_INGREDIENT. InitRecipe makes the recipe counter at least 1, so
// plated pieces lie above the hanging ones, whose orders are negative.
int RecipeScroll::PlateSortingOrder() const {
    return _recipeCounter * MAX_SORTING_ORDER() +
           _fallenIngredientsCounter * PLATE_SORTING_ORDER_SPACE_PER_INGREDIENT;
}

// --- queries ------------------------------------------------------------------------------------

Ingredient* RecipeScroll::GetNextIngredient(bool animate) {
    if (ingredients.empty()) {
        Log::Warning("RecipeScroll: no next ingredient");
        return nullptr;
    }
    Ingredient* ing = ingredients.back();
    if (animate) ing->AnimateIngredientScale(0.8f, 0.1f);
    return ing;
}

int RecipeScroll::GetNextIngredientId() const {
    if (ingredients.empty()) {
        Log::Info("------------------NEXT NULL RETURNED");
        return NULL_INGREDIENT_ID;
    }
    return ingredients.back()->id;
}

int RecipeScroll::GetNextNextIngredientId() const {
    if (ingredients.size() < 2) {
        Log::Info("------------------NEXT NEXT NULL RETURNED");
        return NULL_INGREDIENT_ID;
    }
    return ingredients[ingredients.size() - 2]->id;
}

// The world height at which the bottom edge should rest; users subtract `_bottomY` to get the
// height of the scroll itself. With a pile 1.5 high, a safe distance of 4 and a customer height of
// 5 it is 6.5.
float RecipeScroll::GetBottomThresholdY() const {
    // The customer's head, ears and hat stand up to _customerHeight above the plate; the bottom
    // edge clears them so the highlighted next item is never drawn behind the customer, also
    // with the tutorial's shorter safe distance.
    return (plate ? plate->GetOverallHeight() : 0) + std::max(_safeDistance, _customerHeight);
}

// --- layout -------------------------------------------------------------------------------------

std::vector<float> RecipeScroll::GetSpacingArray(int n) const {
    // Entry i is the gap above ingredient i; entry 0 stays 0, since the top one has no neighbour
    // above.
    std::vector<float> s(std::max(n, 0), 0.0f);
    if (n <= 0) return s;
    const int h = _highlightedIngredientCount;
    // The number of gaps that widen gradually from the smallest to the largest. With n = 8, h = 2
    // and a transition of 3 it is min(5, 3) = 3: gaps 1 and 2 are smallest, 3 to 5 grow by a
    // quarter of the difference each, 6 is largest and 7 is `_lastSpacing`. If n is not above h
    // this turns negative, but the first two branches then take all the gaps and `step` goes
    // unused.
    const float a = static_cast<float>(std::min(n - h - 1, _smoothSpacingTransitionIngredientCount));
    const float step = (_maxSpacing - _minSpacing) / (a + 1);
    float r = _minSpacing;
    for (int i = 1; i < n; ++i) {
        if (i == n - 1)
            s[i] = _lastSpacing;
        else if (i >= n - h)
            s[i] = _maxSpacing;
        else if (i >= n - h - a) {
            r += step;
            s[i] = r;
        } else
            s[i] = _minSpacing;
    }
    return s;
}

// Computes target heights in the container's space and moves nothing; Update or the entrance
// tweens bring the ingredients there.
void RecipeScroll::UpdateIngredientPositions() {
    const int n = static_cast<int>(ingredients.size());
    const std::vector<float> spacing = GetSpacingArray(n);
    _ingredientY.assign(n, 0);
    const float s = _ingredientScale;
    float y = _ingredientStartY;
    for (int i = 0; i < n; ++i) {
        Ingredient* c = ingredients[i];
        if (i == 0) {
            // The top ingredient hangs a fixed half unit below the start, whatever its height.
            y -= 0.5f;
        } else {
            Ingredient* p = ingredients[i - 1];
            // The distance between two centres is the gap plus half of both heights, corrected by
            // their offsets; heights and offsets are scaled, the gap is not. Heights 1 and 0.6 at
            // scale 0.67 with a gap of 0.1 and no offsets give 0.1 + 0.8 * 0.67 = 0.636.
            y -= spacing[i] + ((p->height + c->height) * 0.5f - p->offset + c->offset) * s;
        }
        // As `y` runs on through the loop, extra height on one ingredient also lowers all those
        // below it.
        y -= c->GetRecipeScrollExtraHeight();
        _ingredientY[i] = y;
    }
}

void RecipeScroll::UpdateBottomPosition() {
    if (ingredients.empty() || _ingredientY.empty()) {
        // With nothing hanging, the edge rests just under the scroll's origin.
        _bottomY = -0.35f;
        return;
    }
    const float containerY = container ? container->localPosition().y : 0;
    // The heights are in the container's space and `_bottomY` is in the scroll's, hence the
    // container's own y. Below the last centre come half an ingredient, the spacing and half of
    // the edge's height.
    _bottomY = containerY - _bottomHeight / 2 + _ingredientY.back() - _ingredientScale / 2 - _bottomSpacing;
}

void RecipeScroll::UpdateRecipePositions() {
    // The order matters: the bottom position is derived from the last height computed here. Call
    // this after taking an ingredient off, as Update holds the ingredients still until list and
    // heights match again.
    UpdateIngredientPositions();
    UpdateBottomPosition();
    RunPositionsChangingAnimation();
}

void RecipeScroll::RunPositionsChangingAnimation() {
    // The earlier runs are stopped first, because two tweens on the same scale or position would
    // fight each other. The roll's own tween is replaced further down in the same way.
    _bottomAnimation.Kill();
    _bottomScaleAnim.Kill();
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::ScaleX(transform(), 0.95f, 0.25f).SetEase(Ease::OutSine))
        .Append(Tweens::ScaleX(transform(), 1.0f, 2.5f).SetEase(Ease::OutElastic, 1.5f))
        .SetId(Tag());
    _bottomScaleAnim = s;
    RunBottomInertiaAnimation(1);
    _bottomRootAnimation.Kill();
    if (_bottomGraphics) {
        Transform* g = _bottomGraphics->transform();
        Sequence r = Tweens::NewSequence();
        // The dip of 0.4 and the springing back move the graphics inside `bottom`, so the bounce
        // adds to the easing of `bottom` in Update instead of competing with it.
        r.Append(Tweens::LocalMoveY(g, -0.4f, 0.35f).SetEase(Ease::OutSine))
            .Append(Tweens::LocalMoveY(g, 0.0f, 0.9f).SetEase(Ease::OutBack, 3))
            .SetId(Tag());
        _bottomRootAnimation = r;
    }
}

void RecipeScroll::RunBottomInertiaAnimation(float timeScale) {
    if (!_bottomGraphics || !_bottomGraphics->state()) return;
    AnimationState* st = _bottomGraphics->state();
    // Plays the swing once, with the idle loop queued behind it and blended in over 0.35 seconds,
    // so the roll does not freeze after the swing.
    if (auto e = st->SetAnimation(0, skeletons::recipe_scroll_bottom::kAnimInertia, false))
        e->timeScale = timeScale;
    if (auto e = st->AddAnimation(0, skeletons::recipe_scroll_bottom::kAnimIdle, true, 0.5f))
        e->mixDuration = 0.35f;
}

Vector3 RecipeScroll::BackTargetPosition() const {
    if (!back) return {};
    const float y = back->transform()->localPosition().y;
    // The paper's end lies `_backHeight / 2 - 2` under its origin: 3 units for a height of 10. At
    // y = 2.4 the end is at -0.6; with the edge at -5 the paper must come down to -5 + 3 = -2.
    // When the edge is not below the paper's present end, the default place is the target.
    if (_bottomY < y - _backHeight / 2 + 2) return {0, _bottomY + _backHeight / 2 - 2, 0};
    return _defaultBackPosition;
}

// --- every frame --------------------------------------------------------------------------------

void RecipeScroll::Update() {
    const float dt = Time::deltaTime();
    if (_isRecipePositionsUpdatingEnabled) {
        Vector3 p = transform()->position();
        // The scroll's target is the height at which its bottom edge meets the threshold:
        // threshold 4 and `_bottomY` -3 put the scroll at 7.
        p.y = Mathf::Lerp(p.y, GetBottomThresholdY() - _bottomY, 3 * dt);
        transform()->SetPosition(p);
        if (bottom) {
            Vector3 b = bottom->localPosition();
            b.y = Mathf::Lerp(b.y, _bottomY, 3 * dt);
            bottom->SetLocalPosition(b);
        }
        // After an ingredient is removed the list is one shorter than `_ingredientY` until
        // UpdateRecipePositions runs. The size check keeps the old heights from being used in that
        // time.
        if (!_ingredientY.empty() && _ingredientY.size() == ingredients.size())
            for (std::size_t i = 0; i < ingredients.size(); ++i) {
                Transform* t = ingredients[i]->transform();
                Vector3 l = t->localPosition();
                l.y = Mathf::Lerp(l.y, _ingredientY[i], 6 * dt);
                t->SetLocalPosition(l);
            }
    }
    if (back) {
        Transform* bt = back->transform();
        bt->SetLocalPosition(
            Vector3::Lerp(bt->localPosition(), BackTargetPosition(), Mathf::Clamp01(_backSpeed * dt)));
        // RemoveIngredient speeds the paper up a little each time; here the speed settles back to
        // its default.
        _backSpeed = Mathf::Lerp(_backSpeed, _backDefaultSpeed, 1.5f * dt);
    }
    // Visibility is refreshed every fifth frame to save work. The loop starts at 1, so the top
    // ingredient is left out.
    if (Time::frameCount() % 5 == 0)
        for (std::size_t i = 1; i < ingredients.size(); ++i) ingredients[i]->UpdateVisibility(true);
}

// After the tweens have moved the roll this frame.
void RecipeScroll::LateUpdate() { KeepPaperOnRoller(); }

void RecipeScroll::KeepPaperOnRoller() {
    if (!back || !bottom) return;
    // The paper's lower end stays tucked behind the roll wherever the roll is, bouncing or rolling
    // up: it never hangs below it, nor stops short above it and shows its own edge.
    Transform* bt = back->transform();
    // The visible roll is `bottom` plus the bounce of the graphics inside it, so both heights are
    // added.
    const float roll =
        bottom->localPosition().y + (_bottomGraphics ? _bottomGraphics->transform()->localPosition().y : 0);
    Vector3 p = bt->localPosition();
    const float end = p.y - (_backHeight / 2 - 2);
    const float lowest = roll - kPaperTuck, highest = roll;
    // The paper's end may lie between the roll and `kPaperTuck` below it, and is moved just far
    // enough to meet the nearer limit. With the roll at -5 and the end at -4.2, the paper goes
    // down by 0.8.
    if (end < lowest) p.y += lowest - end;
    if (end > highest) p.y -= end - highest;
    bt->SetLocalPosition(p);
}

float RecipeScroll::PaperEndY() const {
    // Measured in the scroll's space with the same formula as in KeepPaperOnRoller; 0 without a
    // paper.
    return back ? back->transform()->localPosition().y - (_backHeight / 2 - 2) : 0;
}

// --- taking ingredients off ---------------------------------------------------------------------

void RecipeScroll::RemoveIngredient(Ingredient* ing, bool increaseFallenCounter) {
    // Takes the ingredient off the scroll but not out of any list, which is left to the caller.
    // Its tweens stop first, or an entrance still running would go on moving it after it has left.
    ing->StopAllTweens();
    ing->gameObject()->SetActive(true);  // it may have been out of view
    // It goes to the scroll's own parent with its world position kept, so later movement of the
    // scroll no longer carries it along.
    ing->transform()->SetParent(transform()->parent(), true);
    if (increaseFallenCounter) {
        _fallenIngredientsCounter += 1;
        ing->SetOrderInLayer(PlateSortingOrder(), true);
    }
    HideOutline();
    // Switching is turned off before the true look is restored, so it cannot change again
    // afterwards. A hidden look is toggled back if it is switched at that moment, since toggling
    // an unswitched one would hide it; a skinned look is rolled back in any case.
    ing->DisableAppearenceSwitching();
    // It always leaves the scroll in its true look.
    if (ing->IsAppearenceSwitched() &&
        ing->GetAppearenceSwitchingType() == Ingredient::AppearenceSwitchingType::Hidden)
        ing->SwitchAppearence();
    if (ing->GetAppearenceSwitchingType() == Ingredient::AppearenceSwitchingType::Skinned)
        ing->RollbackSwitchedAppearence();
    // Nor does it carry the marks of a changing look onto the dish.
    ing->HideAllMarks();
    _backSpeed = Mathf::Clamp(_backSpeed + 0.08f, _backDefaultSpeed, _backMaxSpeed);
}

Ingredient* RecipeScroll::RemoveNextIngredient(bool increaseFallenCounter) {
    if (ingredients.empty()) {
        Log::Warning("RecipeScroll: no next ingredient to remove");
        return nullptr;
    }
    Ingredient* ing = ingredients.back();
    // Popped before the hand-over, so the list already ends with the following ingredient. The
    // heights are not recomputed here; that takes UpdateRecipePositions.
    ingredients.pop_back();
    RemoveIngredient(ing, increaseFallenCounter);
    return ing;
}

void RecipeScroll::UpdateHiddenSwitching() {
    // All the counters step first, the lowest ingredient's included. Its switching is then turned
    // off and its marks hidden, so the look of the one about to fall no longer changes.
    for (Ingredient* ing : ingredients) ing->UpdateAppearenceSwitchingRateCounter();
    if (ingredients.empty()) return;
    Ingredient* next = ingredients.back();
    if (next->IsAppearenceSwitchingEnabled()) {
        next->DisableAppearenceSwitching();
        next->HideMarks(true);
    }
}

void RecipeScroll::ShowOutline() {
    if (_recipeScrollOutlineController && !ingredients.empty())
        _recipeScrollOutlineController->ShowOutline(*ingredients.back());
}

void RecipeScroll::HideOutline() {
    if (_recipeScrollOutlineController) _recipeScrollOutlineController->HideOutline();
}

// --- entrance and exit --------------------------------------------------------------------------

void RecipeScroll::PrepareForShowAnimation() {
    // Update must let go of the scroll first, or it would ease it back towards its resting place
    // while it waits above the screen.
    _isRecipePositionsUpdatingEnabled = false;
    // This also ends an exit still under way. Its update step will then take no more old
    // ingredients, so those left are returned to the pool right here.
    Tweens::Kill(Tag());
    for (Ingredient* old : _oldIngredients)
        if (old) old->Unspawn();
    _oldIngredients.clear();
    const float top = _camera ? _camera->TopY() : _mainCameraSize;
    // Starts above the resting height or the top of the view, whichever is higher: a threshold of
    // 4 with `_bottomY` at -9 rests at 13, above a view that ends at 10. This relies on `_bottomY`
    // being up to date, which is why RunShowAnimation lays out first.
    const float startY = std::max(GetBottomThresholdY() - _bottomY, top);
    transform()->SetLocalScale({1, 1, 1});
    transform()->SetPosition({0, startY + _cameraSizeExtraDistance, 0});
    if (bottom) bottom->SetLocalPosition({bottom->localPosition().x, _bottomMinY, 0});
    if (_bottomGraphics) {
        _bottomGraphics->transform()->SetLocalPosition({0, 0, 0});
        // Undoes the lower order that RunHideAnimation gave the roll.
        _bottomGraphics->SetSortingOrder(0);
    }
    _startRecipeScrollPosY = GetBottomThresholdY() - _bottomY;
    if (back) {
        // The default place is set first because BackTargetPosition compares the edge with where
        // the paper is now; a place left from the last recipe would give a wrong answer.
        back->transform()->SetLocalPosition(_defaultBackPosition);
        back->transform()->SetLocalPosition(BackTargetPosition());
        KeepPaperOnRoller();
    }
    _backSpeed = _backDefaultSpeed;
}

Routine RecipeScroll::RunShowAnimation(float delay) {
    co_await WaitSeconds{delay};
    // Layout comes before preparation, which reads `_bottomY`, and the new tweens come after it,
    // since it stops everything under the tag.
    UpdateIngredientPositions();
    UpdateBottomPosition();
    PrepareForShowAnimation();
    const TweenTag tag = Tag();
    Tweens::NewSequence()
        .Append(Tweens::MoveY(transform(), _startRecipeScrollPosY, 1.2f).SetEase(Ease::OutElastic, 0.33f))
        .SetId(tag);
    const int n = static_cast<int>(ingredients.size());
    // A is the time over which the ingredients set off, B the pause between two of them. Three
    // ingredients give A = 0.8 and B = 0.08; twenty give A = 1 and B = 0.05, so long recipes are
    // not slower to unroll. The check on n avoids dividing by zero for an empty recipe.
    const float A = std::min(0.1f * n + 0.5f, 1.0f);
    const float B = n > 0 ? std::min(A / n, 0.08f) : 0.08f;
    for (int i = 0; i < n; ++i) {
        Ingredient* ing = ingredients[i];
        Transform* t = ing->transform();
        // Each ingredient slides down from the place of the one above it, the first from the start
        // height.
        const float y0 = i == 0 ? _ingredientStartY : _ingredientY[i - 1];
        t->SetLocalScale({0, 0, 0});
        t->SetLocalPosition({ing->GetRecipeScrollOffsetX(), y0, 0});
        const Vector3 full = ing->defaultScale;
        // The callback runs later, when the transform may be gone, so it holds a handle and checks
        // it instead of keeping the bare pointer.
        Handle<Transform> ht(t);
        Sequence s = Tweens::NewSequence();
        // The piece stays at zero scale through its delay, then jumps to a third of its size and
        // grows from there. With B = 0.08 the third one, i = 2, begins at 0.16 + 0.42 = 0.58
        // seconds.
        s.AppendCallback([ht, full] {
             if (Transform* tt = ht.Get()) tt->SetLocalScale(full * 0.33f);
         })
            .Append(Tweens::LocalMoveY(t, _ingredientY[i], 0.6f).SetEase(Ease::OutBack, 3))
            .Join(Tweens::Scale(t, full, 0.5f).SetEase(Ease::OutBack))
            .SetDelay(B * i + 0.42f)
            .SetTarget(t)
            .SetId(tag);
    }
    Handle<RecipeScroll> self(this);
    // The last ingredient starts at B * (n - 1) + 0.42, moves for 0.6 seconds, and B * (n - 1)
    // stays below A, so the event comes after all have arrived. For three ingredients that is 1.82
    // against 1.18 seconds.
    Tweens::NewSequence()
        .AppendInterval(A + 0.42f + 0.6f)
        .AppendCallback([self] {
            if (RecipeScroll* me = self.Get()) me->EntranceAnimationCompleted.Invoke();
        })
        .SetId(tag);
    if (bottom) {
        Sequence b = Tweens::NewSequence();
        // The edge waits as long as the first ingredient, then unrolls evenly to just above its
        // resting place. Its callback starts the swing and gives the positions back to Update;
        // with no `bottom`, nothing in this method does that.
        b.AppendInterval(0.42f)
            .Append(
                Tweens::LocalMoveY(bottom, _bottomY + 0.1f, std::max(A - 0.5f, 0.0f)).SetEase(Ease::Linear))
            .AppendCallback([self] {
                if (RecipeScroll* me = self.Get()) {
                    me->RunBottomInertiaAnimation(1.2f);
                    me->_isRecipePositionsUpdatingEnabled = true;
                }
            })
            .Append(Tweens::LocalMoveY(bottom, _bottomY, 3.0f).SetEase(Ease::OutElastic, 12.75f))
            .SetId(tag);
        _bottomAnimation = b;
    }
    Tweens::NewSequence()
        .AppendInterval(std::max(A + 0.42f - 0.6f, 0.0f))
        .Append(Tweens::ScaleX(transform(), 0.93f, 0.25f).SetEase(Ease::OutSine))
        .Append(Tweens::ScaleX(transform(), 1.0f, 2.5f).SetEase(Ease::OutElastic, 1.5f))
        .SetId(tag);
    Tweens::DelayedCall(0.1f, [] { HapticAndSoundManager::RecipeScroll(); }).SetId(tag);
}

Routine RecipeScroll::RunHideAnimation(float delay) {
    RunPositionsChangingAnimation();
    co_await WaitSeconds{delay};
    // Stops Update from pulling the scroll down again while it leaves.
    _isRecipePositionsUpdatingEnabled = false;
    _bottomAnimation.Kill();
    // Puts the roll behind the hanging ingredients yet still one order in front of the paper.
    if (_bottomGraphics) _bottomGraphics->SetSortingOrder(-MAX_SORTING_ORDER());
    const int n = static_cast<int>(ingredients.size());
    // The base length of the exit: four ingredients give 0.6 seconds, and from twelve on it stays
    // at 1.
    const float D = std::min(n * 0.05f + 0.4f, 1.0f);
    RefreshMainCameraSize();
    // The pieces move to a list of their own, so `ingredients` is free for the next recipe while
    // these are still being rolled up.
    _oldIngredients = ingredients;
    ingredients.clear();
    _removedIngredientCount = 0;
    const TweenTag tag = Tag();
    const float y = std::max(_mainCameraSize + _cameraSizeExtraDistance,
                             transform()->position().y + _cameraSizeExtraDistance);
    Tweens::NewSequence()
        .Insert(0.3f * D, Tweens::MoveY(transform(), y, 0.8f).SetEase(Ease::InSine))
        .SetId(tag);
    // With no edge to roll them up, the old ingredients stay in `_oldIngredients` until
    // PrepareForShowAnimation returns them to the pool.
    if (!bottom) co_return;
    Handle<RecipeScroll> self(this);
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveY(bottom, _bottomMinY + 0.5f, D + 0.2f).SetEase(Ease::InSine))
        .AppendCallback([self] {
            if (RecipeScroll* me = self.Get()) me->RunBottomInertiaAnimation(1);
        })
        .Append(Tweens::LocalMoveY(bottom, _bottomMinY, 2 * D).SetEase(Ease::OutBack, 3))
        .SetDelay(std::max(0.3f * D - 0.2f, 0.0f))
        .SetId(tag);
    // A second handle to the same sequence, so its own update step can read how far it has run.
    Tween handle = s;
    // The bottom edge rolls the old ingredients up one by one as it passes them.
    s.OnUpdate([self, handle, D]() mutable {
        RecipeScroll* me = self.Get();
        if (!me || handle.elapsed() <= 0.3f * D || me->_oldIngredients.empty()) return;
        Ingredient* last = me->_oldIngredients.back();
        const float edge = me->bottom->position().y;
        // Takes at most one ingredient per update, from the bottom, once the edge is within 1.5
        // units of its lower side. One at y = 3 with height 1 and scale 0.67 goes when the edge
        // passes 3 - 0.335 - 1.5 = 1.165.
        if (edge > last->transform()->position().y - 0.5f * last->height * me->_ingredientScale - 1.5f) {
            // The fallen counter is left alone, because this piece is not going onto a plate.
            me->RemoveIngredient(last, false);
            last->OnRemove(true);
            me->_oldIngredients.pop_back();
            // From the thirtieth piece on there is no more rolling up one by one; the rest go back
            // to the pool at once.
            if (++me->_removedIngredientCount >= 30) {
                for (Ingredient* rest : me->_oldIngredients) rest->Unspawn();
                me->_oldIngredients.clear();
            }
        }
    });
}

Routine RecipeScroll::Disable(float delay) {
    co_await WaitSeconds{delay};
    gameObject()->SetActive(false);
}

}  // namespace sc
