#pragma once
// One ingredient as a scene object: a piece of the recipe hanging on the scroll, then a layer
// of the dish on the plate, or a piece thrown away. Its look and size come from the catalogue
// record; a skeleton draws it with the ingredient's skin (a second draw layer carries the
// taco shell's front lip, the second look and the marks); a small body and a trigger box let
// it fly off and vanish on the ground. While it waits on the scroll it may change its look:
// a hidden one alternates between itself and a question mark, a skinned one cycles through
// other ingredients. The plate drives its motions (detach, fall, touchdown, hold, crush,
// throw); the objects come from the "ingredient" pool and go back to it.
#include <functional>
#include <string>
#include <vector>

#include "persistence/ingredient_data.h"
#include "platform/core/color.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics2d.h"
#include "platform/skeleton/world_skeleton.h"
#include "platform/tween/tween.h"
#include "playfield/i_pooled_object.h"
#include "session/game_settings.h"

namespace sc {

class Camera;
class FireParticles;
class IngredientTouchdownParticleSystem;
class IngredientTrail;

class Ingredient : public Behaviour, public IPooledObject {
public:
    enum class AppearenceSwitchingType { Hidden = 0, Skinned = 1 };

    static constexpr int MAIN_TRACK = 2, APPEARENCE_TRACK = 1, BACK_TRACK = 0;
    static constexpr int NULL_INGREDIENT_ID = -1;
    static constexpr int REMOVE_INGREDIENT_ID = -9999;
    static constexpr float ATTACHED_SPEED_MIN = 27, ATTACHED_SPEED_MAX = 72;
    static constexpr float ATTACHED_ROTATION_SPEED_MIN = 60, ATTACHED_ROTATION_SPEED_MAX = 300;
    static constexpr float COLLIDER_WIDTH = 2.4f;
    static constexpr const char* POOL_TAG = "ingredient";
    static constexpr const char* GROUND_TAG = "Ground";
    // The side the next thrown-away ingredient flies to: +1 or -1.
    static inline int REMOVE_INGREDIENT_SIDE = 1;

    // Settings.
    float maxMarkScale = 1;
    float minMarkScale = 0.0001f;
    float speed = 2.5f;
    float rotationSpeed = 0.5f;
    float xOffsetMultOnDetach = 0.5f;
    float yOffsetOnDetach = -2.5f;
    float extraIngredientInitialScale = 0.6f;

    // Parts, set by the template.
    WorldSkeleton* skeletonAnimation = nullptr;  // layer 0 the main look, layer 1 the second renderer
    Rigidbody2D* body = nullptr;
    BoxCollider2D* boxCollider = nullptr;
    IngredientTouchdownParticleSystem* touchdownParticles = nullptr;
    Handle<IngredientTrail> trail;
    FireParticles* fire = nullptr;

    // State.
    int id = NULL_INGREDIENT_ID;
    bool isFlippable = false;
    bool isFalling = false, isTouchedDown = false, isFixedOnPlate = false;
    float height = 1, offset = 0;
    Vector3 defaultScale{1, 1, 1};
    Color piecesColor = Color::white();
    int indexInPlate = 0;
    float rotationOffsetX = 0;
    Vector3 savedTargetPos;
    float savedTargetRot = 0;
    Tween currentTween;
    Sequence currentSequence;

    // Binding to a catalogue record. The first init makes a fresh ingredient of it (whatever a
    // previous use left); a later one, used by skinned switching, only changes the look shown.
    void SetData(const IngredientData& data, bool isFirstInit);
    // By id through the catalogue; an unknown id logs a warning and changes nothing.
    bool SetData(int ingredientId, bool isFirstInit);
    const std::string& Name() const;

    // Main renderer at `order`; the second 45 above it when shifted (on the plate, so it stays
    // in front of the next layers), else 1 above; crumbs, trail and fire just below.
    void SetOrderInLayer(int order, bool shiftSecondRenderer);
    int GetSortingOrder() const;
    int GetSecondSortingOrder() const;

    void SetFlippedX(bool flipped);
    bool GetFlippedX() const;

    // Appearance switching.
    void EnableHiddenAppearenceSwitching(bool isSwitched, bool isFromLeftToRight, int rate, int rateCounter);
    void EnableSkinnedAppearenceSwitching(const std::vector<int>& ingredientIds, bool isFromLeftToRight,
                                          int rate, int rateCounter);
    void UpdateAppearenceSwitchingRateCounter();
    void SwitchAppearence();
    void DisableAppearenceSwitching();
    void RollbackSwitchedAppearence();
    void HideMarks(bool isReversed);
    // Both marks away: it no longer changes (it left the scroll).
    void HideAllMarks();
    bool IsAppearenceSwitchingEnabled() const { return _isAppearenceSwitchingEnabled; }
    bool IsAppearenceSwitched() const { return _isAppearenceSwitched; }
    AppearenceSwitchingType GetAppearenceSwitchingType() const { return _appearenceSwitchingType; }
    int AppearenceSwitchingRateCounter() const { return _appearenceSwitchingRateCounter; }
    int AppearenceSwitchingIdsIndex() const { return _appearenceSwitchingIngredientIdsIndex; }
    bool CanExtraMeshRendererBeEnabled() const { return _canExtraMeshRendererBeEnabled; }
    float InitialHeight() const { return _initialHeight; }
    Vector3 InitialScale() const { return _initialScale; }

    // Scroll layout adjustments of special ingredients.
    float GetRecipeScrollOffsetX() const;
    float GetRecipeScrollExtraHeight() const;

    // A pulse to scale x defaultScale and back; the scale returns to defaultScale however
    // the pulse ends, and `callback` runs when it completes.
    void AnimateIngredientScale(float scale, float duration, std::function<void()> callback = nullptr);

    // Hidden while above the camera's view or below the play view's lower edge; the second
    // renderer only where it may show. With the whole-object flag the object itself goes.
    void UpdateVisibility(bool wholeObject);
    bool IsVisible() const { return _isVisible; }

    // Motions the plate drives.
    void OnDetach(float comboRatePercent, GameSettings::Type sessionType);
    bool MoveToPosition(Vector3 pos, float rot);
    void HoldPosition(Vector3 pos, float rot, float mobility);
    void SetPosition(Vector3 pos, float rot);
    void OnFixOnPlate();
    void OnCrush(float delay, float alpha);
    void Throw(int index);
    void SetComponentsEnabled(bool on);
    void SetTouchdownParticlesColor(const Color& color);
    void SetTouchdownParticlesColor(const std::string& htmlColor);

    // Thrown away: jumps off to the side (downwards and squeezed, or upwards when rolled up by
    // the scroll), showing its true look, and falls until it touches the ground.
    void OnRemove(bool isInversed);
    // Back to the "ingredient" pool (destroyed when there is none).
    void Unspawn();

    // Stops every tween the ingredient runs (motions, pulses, crush, delayed steps).
    void StopAllTweens();
    void OnObjectSpawn() override;

    // The fall event of the skeleton's "fall" animation (public for tests).
    void OnFallEvent();
    void OnTouchdown();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void UpdateAppearence();
    void ScaleMarkBone(Bone* bone, float sx, float sy);
    Bone* MarkBone(bool second) const;
    void OnContact(const Collision2D& c);
    TweenTag HeightTag() const { return TweenTag(GetInstanceID(), "h"); }
    TweenTag StepTag() const { return TweenTag(GetInstanceID(), "s"); }

    std::string _name;
    float _initialHeight = 1;
    Vector3 _initialScale{1, 1, 1};
    float _defaultSpeed = 2.5f;
    AppearenceSwitchingType _appearenceSwitchingType = AppearenceSwitchingType::Hidden;
    std::vector<int> _appearenceSwitchingIngredientIds;
    int _appearenceSwitchingIngredientIdsIndex = 0;
    bool _isAppearenceSwitchingEnabled = false;
    bool _isAppearenceSwitched = false;
    int _appearenceSwitchingRate = 1;
    int _appearenceSwitchingRateCounter = 0;
    bool _isFromLeftToRight = false;
    bool _canExtraMeshRendererBeEnabled = false;
    bool _isVisible = true;
    float _rawRotOffet = 0;
    float _lastEulerZ = 0;
    FireParticles* _currentFire = nullptr;
    int _eventListener = 0;
    int _triggerToken = 0, _collisionToken = 0;
};

}  // namespace sc
