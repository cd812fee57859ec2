#pragma once
// The scenery of one place behind the home and play screens: its animated background, calm or
// in a storm (the boss's weather), its effects, and the pictures of its ingredients by name.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/sprite.h"

namespace sc {

class MeshRenderer;
class SpriteRenderer;
class WorldSkeleton;
struct Mesh;

class Location : public Behaviour {
public:
    WorldSkeleton* skeletonAnimation = nullptr;
    std::vector<Sprite> ingredientIcons;  // named after the ingredients ("ingredients/icons/0_bun")
    std::map<std::string, Sprite> ingredientIconDictionary;
    float idleTimeScaleDefault = 1;
    float idleTimeScaleStormy = 1;
    std::vector<GameObject*> defaultParticles;
    std::vector<GameObject*> stormyParticles;
    bool isStormy = false;
    // The ground carried on past both sides of the place (its front layer mirrored), for views
    // wider than the place; they take the weather's picture.
    std::vector<SpriteRenderer*> sideGrounds;
    Sprite sideGroundCalm, sideGroundStormy;
    std::vector<SpriteRenderer*> farGrounds;  // the same pictures once more beyond them
    // The hills behind the place carried on past both sides the same way.
    std::vector<SpriteRenderer*> sideBacks;
    std::vector<float> sideBackX;  // where each stands while the hills rest; they drift with them
    Sprite sideBackCalm, sideBackStormy;
    // The sky's gradient carried on past the sky picture's edges (above it too, where the view
    // goes when it pans up), so no flat colour shows around the place; one mesh per weather.
    MeshRenderer* skyBackdrop = nullptr;
    std::shared_ptr<Mesh> skyBackdropCalm, skyBackdropStormy;
    // Draw orders of the background and of its front layer (the rain before the rabbits).
    int sortingOrder = -100;
    int frontLayerSortingOrder = 500;

    // The weather: skin, effects and the speed of the idle drift.
    void SetStormy(bool stormy);
    // An ingredient's picture by its name; an empty sprite when the place has none.
    const Sprite& GetIngredientIcon(const std::string& name) const;

    static std::string IconName(const Sprite& sprite);

protected:
    void Awake() override;
    void Start() override;
    // After the animations: no lightning while flashes are off.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void BuildDictionary();
    int _driftHook = 0;
};

}  // namespace sc
