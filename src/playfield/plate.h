#pragma once
// The plate a customer rabbit carries, on which the dish grows. It takes each right ingredient
// from the recipe scroll, sizes it by its place in the recipe, lets it drop onto the stack and
// from then on keeps the stack together as a soft tower whose top sways more than its bottom;
// the highest point the stack reached tells the scroll how high to hang. At the end the rabbit
// throws the dish away or walks off with it. Plates come from the "plate" pool.
#include <optional>
#include <vector>

#include "persistence/ingredient_data.h"
#include "platform/physics/physics2d.h"
#include "platform/skeleton/bone_follower.h"
#include "playfield/i_pooled_object.h"
#include "playfield/plate_host.h"
#include "session/dictionary_counter.h"
#include "session/endless_queue.h"
#include "session/game_settings.h"

namespace sc {

class Ingredient;

class Plate : public Behaviour, public IPooledObject {
public:
    static constexpr const char* POOL_TAG = "plate";
    static constexpr float MIN_TIME_BETWEEN_CRUSH = 0.5f;
    static constexpr const char* BONE_NAME = "ingredients_root";
    // Extra lift, by location, of a first layer that is not the location's base ingredient.
    static constexpr float notBaseIngredientExtraPlateOffset[] = {0, 0.1f, 0.27f, 0.21f, 0.23f};

    // Created by the first plate; shared by all.
    // The wave draws the plates share; a day starts them afresh, so it does not lean on the
    // days before it.
    static void ResetSharedDraws();
    static inline std::optional<EndlessQueue<float>> USUAL_WAVE_COUNT_RANDOM;
    static inline std::optional<EndlessQueue<float>> WAVE_OFFSET_RANDOM;

    // Parts and links, set by the template and the crowd.
    BoxCollider2D* collider = nullptr;
    BoneFollower* boneFollower = nullptr;
    PlateHost* rabbitsController = nullptr;

    // Read from the collider when the plate wakes.
    float height = 0, width = 0, offset = 0;
    float Width() const { return width; }

    std::vector<Ingredient*> ingredients;  // bottom first
    float mobilityPow = 1.5f;
    float mobilityMax = 21.54435f;
    std::vector<float> mobility;
    float mobilityScale = 1;
    float overallHeight = 0;
    float lastCrushTime = -1000;
    float usualWaveCount = 1;
    float waveOffset = 0;
    // The current location's ingredients (the first is the base); empty without a catalogue.
    std::vector<IngredientData*> dataList;

    void InitBoneFollower(SkeletonAnimator* skeleton);
    void AddIngredient(Ingredient* ingredient);
    float GetOverallHeight() const { return overallHeight; }
    void OnExitAnimation(float mobilityScale);
    void Throw();
    void Clear();
    void Unspawn();
    DictionaryCounter GetIngredientIdCounter() const;

    // Layer size factor for the layer at `index` of a recipe of `maxCount` ingredients.
    float GetIngredientScale(int index, int maxCount, GameSettings::Type sessionType) const;
    // mobility[i] for a stack of n layers.
    static float MobilityOf(int i, int n, float mobilityMax = 21.54435f, float mobilityPow = 1.5f);
    // The extra lift of the first layer with this id.
    float FirstLayerExtraOffset(int ingredientId) const;

    // The dip that runs down the stack when layer `landed` lands: for each fixed layer below,
    // nearest first, its (layer, delay, alpha); at most five, each 0.1 s later and weaker.
    struct CrushStep {
        int layer;
        float delay, alpha;
        bool operator==(const CrushStep&) const = default;
    };
    static std::vector<CrushStep> CrushPlan(const std::vector<bool>& fixed, int landed);

    // One step of the stacking (LateUpdate calls it, after the plate followed its bone).
    void UpdateStack();

    void OnObjectSpawn() override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void RecomputeMobility();
    void Crush(int fixedIndex);
};

}  // namespace sc
