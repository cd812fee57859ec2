#pragma once
// The "new" dot on a home-screen button.
#include "platform/core/game_object.h"

namespace sc {

class UpdateDot : public Behaviour {
public:
    bool isEnabled = false;
    void SetEnabled(bool enabled, bool withAnim);

protected:
    void OnDestroy() override;
};

}  // namespace sc
