#pragma once
// Recipe positions whose ingredient hides or wears other ingredients' looks on the scroll.
#include <vector>

namespace sc {

struct HiddenAppearenceSwitchingData {
    bool isHidden = false;
    int rate = 0;
    int counter = 0;
};

struct SkinnedAppearenceSwitchingData {
    // The first id is the ingredient's own; the others are the looks it cycles through.
    std::vector<int> ids;
    int rate = 0;
    int counter = 0;
};

}  // namespace sc
