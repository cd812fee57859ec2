#pragma once
// Keeps a paper panel's skeleton breathing ("idle") while paper animation is on in the settings;
// with it off the paper stays still in its setup pose. Over a day held still (a popup that stops
// its clock) the breathing holds its pose too, so a settled popup lets the frame loop sleep.
#include <memory>

#include "platform/core/game_object.h"
#include "platform/skeleton/interface_skeleton.h"

namespace sc {

class UIPaperSkeletonAnimation : public Behaviour {
public:
    InterfaceSkeleton* skeleton() const { return _skeleton; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    InterfaceSkeleton* _skeleton = nullptr;
    std::shared_ptr<TrackEntry> _idle;
};

}  // namespace sc
