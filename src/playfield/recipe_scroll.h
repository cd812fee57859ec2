#pragma once
// The recipe scroll: the current recipe as a column of ingredients hanging above the plate,
// the top of the dish at the top and the next ingredient to tap at the bottom, spaced so that
// the next ones stand out. It follows the growing stack, hands the bottom ingredient over on a
// right tap, rolls down at the start of a recipe and up at its end, steps the changing looks of
// hidden and skinned ingredients once per tap, and outlines the next ingredient. The clouds
// and the camera take their bearings from its bottom edge.
#include <optional>
#include <vector>

#include "persistence/ingredient_data.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"
#include "platform/render/renderer.h"
#include "platform/skeleton/world_skeleton.h"
#include "platform/tween/tween.h"
#include "session/appearence_switching_data.h"

namespace sc {

class Camera;
class Ingredient;
class Plate;
class RecipeScrollOutlineController;

class RecipeScroll : public Behaviour {
public:
    static constexpr int NULL_INGREDIENT_ID = -1;
    static constexpr int RECIPE_SCROLL_SORTING_ORDER_SPACE_PER_INGREDIENT = 1;
    static constexpr int PLATE_SORTING_ORDER_SPACE_PER_INGREDIENT = 3;
    // Twice the longest recipe: room for one recipe's plate in front of the one before.
    static int MAX_SORTING_ORDER();

    // Parts, set by the scene.
    Renderer* back = nullptr;        // the back sheet
    Transform* bottom = nullptr;     // the bottom edge; its first child carries the graphics
    Transform* container = nullptr;  // parent of the recipe's ingredients
    // The plate the dish grows on (the current customer's); the scroll hangs above it.
    Plate* plate = nullptr;
    // The session controller's entrance-complete step (CompleteEntranceAnimation).
    Event<> EntranceAnimationCompleted;

    std::vector<Ingredient*> ingredients;  // [0] the top of the dish ... back() the next to tap

    // Settings.
    int _highlightedIngredientCount = 2;
    int _smoothSpacingTransitionIngredientCount = 2;
    float _lastSpacing = 0.9f;
    float _maxSpacing = 0.6f;
    float _minSpacing = 0.1f;
    float _bottomSpacing = 0.2f;
    float _ingredientStartY = -0.15f;
    float _ingredientScale = 0.67f;
    float _bottomMinY = -0.35f;
    float _safeDistance = 6;
    float _customerHeight = 0;  // above the plate; the day sets it for its customers
    float _cameraSizeExtraDistance = 1;
    float _backDefaultSpeed = 0.1f;
    float _backMaxSpeed = 1;

    // A new recipe: ids in recipe order (first to tap first) and, per recipe position, the
    // appearance switching of skinned and hidden ingredients (shorter lists mean none).
    void InitRecipe(const std::vector<int>& ids,
                    const std::vector<std::optional<SkinnedAppearenceSwitchingData>>& skinned,
                    const std::vector<std::optional<HiddenAppearenceSwitchingData>>& hidden);
    // Stepwise: start them on the scroll (StartRoutine(RunShowAnimation(0.65f))).
    Routine RunShowAnimation(float delay);
    Routine RunHideAnimation(float delay);
    Routine Disable(float delay);

    bool HasNextIngredient() const { return !ingredients.empty(); }
    // The next ingredient (pulsed when asked); nullptr with a warning on an empty scroll.
    Ingredient* GetNextIngredient(bool animate);
    int GetNextIngredientId() const;
    int GetNextNextIngredientId() const;
    int GetIngredientCount() const { return static_cast<int>(ingredients.size()); }
    // Takes the next ingredient off: to the plate (true) or to be thrown away (false).
    Ingredient* RemoveNextIngredient(bool increaseFallenCounter);
    // An extra ingredient (an added or multiplied one) outside the list.
    Ingredient* InstantiateNewIngredient(const IngredientData& data, Vector3 position, Vector3 localScale,
                                         bool increaseFallenCounter);
    Ingredient* InstantiateNewIngredient(int ingredientId, Vector3 position, Vector3 localScale,
                                         bool increaseFallenCounter);
    void UpdateHiddenSwitching();
    void UpdateRecipePositions();
    void ShowOutline();
    void HideOutline();
    float GetBottomThresholdY() const;
    Transform* GetCameraTarget() const { return bottom; }
    Vector3 GetCameraOffset() const { return {0, -_safeDistance / 2 - 2, 0}; }

    // Layout (public for tests and tools).
    std::vector<float> GetSpacingArray(int n) const;
    void UpdateIngredientPositions();
    void UpdateBottomPosition();
    const std::vector<float>& IngredientY() const { return _ingredientY; }
    float BottomY() const { return _bottomY; }
    // The paper's lower end, in the scroll's space, and how far it tucks behind the roll.
    float PaperEndY() const;
    static constexpr float kPaperTuck = 0.25f;
    float BackSpeed() const { return _backSpeed; }
    int RecipeCounter() const { return _recipeCounter; }
    int FallenIngredientsCounter() const { return _fallenIngredientsCounter; }
    bool IsRecipePositionsUpdatingEnabled() const { return _isRecipePositionsUpdatingEnabled; }
    const std::vector<Ingredient*>& OldIngredients() const { return _oldIngredients; }
    RecipeScrollOutlineController* OutlineSet() const { return _recipeScrollOutlineController; }
    // The order an ingredient going to the plate gets (after counting it).
    int PlateSortingOrder() const;
    // Carries over from recipe to recipe: alternates for every switching ingredient.
    static inline bool _lastHiddentIngredientDirection = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void RemoveIngredient(Ingredient* ingredient, bool increaseFallenCounter);
    void PrepareForShowAnimation();
    void RunPositionsChangingAnimation();
    void RunBottomInertiaAnimation(float timeScale);
    Vector3 BackTargetPosition() const;
    void KeepPaperOnRoller();
    void RefreshMainCameraSize();
    TweenTag Tag() const { return TweenTag(GetInstanceID(), "_scroll"); }

    WorldSkeleton* _bottomGraphics = nullptr;
    RecipeScrollOutlineController* _recipeScrollOutlineController = nullptr;
    Camera* _camera = nullptr;
    std::vector<Ingredient*> _oldIngredients;
    std::vector<float> _ingredientY;
    float _bottomHeight = 0, _backHeight = 0;
    Vector3 _defaultBackPosition;
    float _bottomY = -0.35f;
    float _startRecipeScrollPosY = 0;
    float _mainCameraSize = 0;
    float _backSpeed = 0.1f;
    int _fallenIngredientsCounter = 0;
    int _recipeCounter = 0;
    int _removedIngredientCount = 0;
    bool _isRecipePositionsUpdatingEnabled = false;
    Tween _bottomScaleAnim, _bottomAnimation, _bottomRootAnimation;
};

}  // namespace sc
