#pragma once
// One place's card on the map: its sky and ring, its bent title, the progress bar (with the
// marker of the progress that opens the next place), the lock or the price, its rabbit and the
// dish of its unlocked ingredients. A tap chooses a bought place; the price button buys one.
#include <utility>
#include <vector>

#include "persistence/location_data.h"
#include "platform/core/game_object.h"
#include "platform/skeleton/interface_skeleton.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace sc {

class MapController;
class ProgressBar;
class PriceButton;
class PointOfViewReactor;
class ScrollRectController;
class CircularTextBender;
class LocationViewRabbit;

class LocationView : public Behaviour {
public:
    Image* skyImage = nullptr;
    Text* titleText = nullptr;
    // Under the name of a place that cannot be bought yet: what opens it (its text and the
    // group that shows it).
    GameObject* unlockHint = nullptr;
    Text* unlockHintText = nullptr;
    CircularTextBender* titleBender = nullptr;
    Image* lockedIcon = nullptr;
    ProgressBar* progressBar = nullptr;
    PriceButton* purchaseButton = nullptr;
    LocationViewRabbit* rabbit = nullptr;
    Transform* rabbitRoot = nullptr;
    // Eleven ingredient skeletons in child order: the first ten are the place's ingredients,
    // the last one a top piece.
    RectTransform* ingredientContainer = nullptr;
    PointOfViewReactor* pointOfViewReactor = nullptr;
    GameObject* particles = nullptr;
    Transform* particleRoot = nullptr;
    Transform* circleRoot = nullptr;
    Transform* labelRoot = nullptr;
    Image* circleLockedIcon = nullptr;
    Image* backCircle = nullptr;
    Sprite backCircleFull;
    Sprite backCircleLocked;
    GameObject* lockedProgressIcon = nullptr;
    GameObject* lockedProgressBar = nullptr;
    ScrollRectController* scrollRectController = nullptr;
    Button* button = nullptr;
    // Canvas units per skeleton unit of the dish.
    float dishScale = 0.5f;
    // The dish container's top edge (its pivot) stands this far above the rabbit's plate; its
    // column starts that far down, on the plate, and pinned graphics are placed from that edge.
    float dishTopAboveSeat = 45;

    void SetData(MapController* mapController, int index, LocationData* data);
    void OnClick();
    // The keyboard or a controller moved the focus here: the map brings the card to the middle.
    void OnFocused();
    void OnPurchaseButtonClick();
    void UpdatePurchaseButton(bool withAnim);
    void SetIngredientSkins();
    void RunBuyAnimation();
    void RunClickAnimation();
    // The map rabbit cheers (at most once every three seconds).
    void RabbitSelectReaction();
    InterfaceSkeleton* rabbitSkeleton() const;

    LocationData* data() const { return _data; }
    int dataIndex() const { return _dataIndex; }
    // How many of the place's ingredients the dish shows.
    int shownIngredientCount() const { return _shownIngredients; }
    int rabbitFatness() const { return _rabbitFatness; }
    // The container's height rule: 30 with up to four ingredients, down to -120 with ten.
    static float ContainerHeightFor(int shownIngredients);
    // The per-place pivots of the dish's graphics: (graphic index, pivot Y).
    static std::vector<std::pair<int, float>> DishPivots(int location);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The dish rides on the rabbit's plate.
    void LateUpdate() override;

private:
    TweenTag Tag() const { return TweenTag(GetInstanceID()); }
    void SetTitle();
    void SetPurchasedLook();
    void SetRabbitLook();
    std::vector<InterfaceSkeleton*> Graphics() const;
    static void SetInColumn(InterfaceSkeleton* sk, bool inColumn);

    MapController* _mapController = nullptr;
    LocationData* _data = nullptr;
    int _dataIndex = -1;
    int _shownIngredients = 0;
    int _rabbitFatness = 0;
    int _clickListener = 0;
    Vector3 _circleRootScale{1, 1, 1}, _labelRootScale{1, 1, 1};
    Vector3 _progressBarPosition, _rabbitRootPosition;
    Vector3 _particleRootScale{1, 1, 1}, _rabbitRootScale{1, 1, 1};
};

}  // namespace sc
