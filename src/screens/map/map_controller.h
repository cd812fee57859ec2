#pragma once
// The map's cards: when the map opens every place's progress is read from the account and the
// places not bought yet learn whether they can be bought; choosing a card takes the player home
// to that place.
#include <vector>

#include "persistence/location_data.h"
#include "platform/core/game_object.h"

namespace sc {

class LocationView;

class MapController : public Behaviour {
public:
    // One card per place, in id order.
    std::vector<LocationView*> locationViews;
    std::vector<LocationData>* data = nullptr;

    void OnLocationClick(int index);
    void OnLocationBuyButtonClick(int index);
    void UpdatePurchaseButtons();
    bool isLeaving() const { return _leaving; }

protected:
    void Awake() override;
    void Start() override;

private:
    bool _leaving = false;
};

}  // namespace sc
