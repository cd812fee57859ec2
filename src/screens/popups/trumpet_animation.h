#pragma once
// The fanfare of the popup canvas: three trumpets on each side slide in, grow and play, and
// slide back out when the level-up popup is accepted.
#include <vector>

#include "platform/core/game_object.h"
#include "platform/skeleton/interface_skeleton.h"

namespace sc {

class TrumpetAnimation : public Behaviour {
public:
    // Six trumpets: the first half on the left, the second half on the right.
    std::vector<InterfaceSkeleton*> trumpets;

    void Show(float delay);
    void Hide(float delay);

    // The authored position shifted outwards by _offsetX.
    Vector3 OutPosition(int index) const;
    const std::vector<Vector3>& defaultPositions() const { return _defaultPositions; }

    static constexpr float _minScale = 0.5f;
    // Their size at rest: small enough that three stand apart on each side.
    static constexpr float _restScale = 0.8f;
    static constexpr float _offsetX = 450.0f;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    std::vector<Vector3> _defaultPositions;
};

}  // namespace sc
